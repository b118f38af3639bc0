#pragma once

// Shows a playing position as three boxes: bar, beat and tick. Bar and beat are counted from 1
// on screen, the tick from 0. Clicking a box reports it, and holding the button repeats the
// report, faster the longer it is held, so the user can step through positions.

#include <midi/ui/DisplayStyle.h>

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QTimer;

namespace quillon::midi::ui
{

// The three numbers as shown for a position counted from 0: "1", "1", "0" for bar 0, beat 0,
// tick 0.
std::array<std::string, 3> PosDisplayTexts(int bar, int beat, int tick);

// The three boxes in a client area: width (clientWidth - 2 * spacing) / 3 - 1 each, spacing
// apart, full height.
std::array<QRect, 3> PosDisplayBoxes(int clientWidth, int clientHeight, int spacing);

// Milliseconds before the repeat that follows the n-th report of a held button (n from 0: the
// click itself): 300, 200, 100, then 50 from then on.
int BoxRepeatDelay(int n);

class TPosDisplay : public QWidget
{
    Q_OBJECT

public:
    // sender, mouse button, modifier keys, box index 0 (bar) to 2 (tick).
    using BoxClickedEvent =
        std::function<void(TPosDisplay& sender, Qt::MouseButton, Qt::KeyboardModifiers, int box)>;

    // 100 x 20 pixels.
    explicit TPosDisplay(QWidget* parent = nullptr);

    // Counted from 0; shown as Bar + 1, Beat + 1, Tick.
    int Bar() const { return m_bar; }
    int Beat() const { return m_beat; }
    int Tick() const { return m_tick; }
    void SetBar(int bar) { SetPosition(bar, m_beat, m_tick); }
    void SetBeat(int beat) { SetPosition(m_bar, beat, m_tick); }
    void SetTick(int tick) { SetPosition(m_bar, m_beat, tick); }
    // All three at once; repaints only the numbers, and only when something changed.
    void SetPosition(int bar, int beat, int tick);

    // Pixels between the boxes (2 by default).
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);
    Bevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(Bevel bevel);
    Bevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(Bevel bevel);
    ui::BorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(ui::BorderStyle style);
    QColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& color);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);

    // Box under a point of the client area, -1 when none.
    int BoxAt(const QPoint& point) const;
    std::array<QRect, 3> Boxes() const;
    // While a held button repeats: the box it repeats for, else -1.
    int RepeatingBox() const { return m_repeatBox; }

    BoxClickedEvent OnBoxClicked;

    QSize sizeHint() const override { return {100, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    // The repeat timer's step: reports the held box again and schedules the next repeat.
    void RepeatTimerTimeout();

private:
    void StopRepeat();
    // The part of a box the numbers are drawn in (inside both bevels).
    QRect TextArea(int box) const;

    int m_bar = 0;
    int m_beat = 0;
    int m_tick = 0;
    int m_spacing = 2;
    Bevel m_bevelInner = Bevel::None;
    Bevel m_bevelOuter = Bevel::Lowered;
    ui::BorderStyle m_borderStyle = ui::BorderStyle::None;
    QColor m_backgroundColor = Qt::white;
    TextAlignment m_alignment = TextAlignment::Center;

    QTimer* m_repeatTimer = nullptr;
    int m_repeatBox = -1;
    int m_repeatCount = 0;
    Qt::MouseButton m_repeatButton = Qt::NoButton;
    Qt::KeyboardModifiers m_repeatModifiers;
};

} // namespace quillon::midi::ui
