#pragma once

#include <QSlider>
#include <QSpinBox>

namespace quillon::mixer::ui
{

// A number box with spin buttons that tells entering (taking the focus) apart from turning the
// spin buttons (arrow clicks, arrow keys, the wheel), because the two mark a tab differently.
// The number box and its spin buttons are one widget here, so a click on the buttons of a box
// without the focus gives it the focus: that is turning, not entering.
class MixerSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit MixerSpinBox(QWidget* parent = nullptr);

    void stepBy(int steps) override;

signals:
    void Entered();
    void Turned();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_pressOnButtons = false;
};

// The balance track bar; entering it marks the tab modified.
class MixerTrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit MixerTrackBar(QWidget* parent = nullptr);

signals:
    void Entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace quillon::mixer::ui
