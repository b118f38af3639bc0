#pragma once

#include <QLabel>

namespace quillon::widgets
{

// The one clickable label of every form: the tempo and time-signature labels, the presets of
// their dialogs, the mixer's labels, the tuning rows and the sounds of the sound dialog.
//
// A click is a left press and release on the label; it is reported on the release. A left double
// click reports the click of its first press and then DoubleClicked; a label that nothing listens
// to DoubleClicked on takes the second press as a second click instead. With Shift clicks on, a
// press with Shift and the left or right button reports ShiftClicked and no click. A press of the
// right button (without Shift clicks) reports RightPressed.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    void SetShiftClicks(bool on) { m_shiftClicks = on; }

signals:
    void Clicked();
    void DoubleClicked();
    void ShiftClicked();
    void RightPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsShiftClick(const QMouseEvent& event) const;

    bool m_shiftClicks = false;
    bool m_pressed = false;
};

// The look of a label that opens or chooses something: navy and underlined, in font.
void ShowAsLink(QLabel& label, QFont font);

} // namespace quillon::widgets
