/*
 * Shows bar, beat and tick in three boxes and reports mouse presses on them, repeating faster
 * while the button is held. Painting and hit testing share Boxes, so what is drawn and what reacts
 * to the mouse agree. A press starts a single-shot timer that each timeout starts again with a
 * shorter delay, until release, leaving the widget or moving off the boxes calls StopRepeat.
 */
#include <midi/ui/cmpPosDisplay.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace quillon::midi::ui
{

std::array<std::string, 3> PosDisplayTexts(int bar, int beat, int tick)
{
    // Bar and beat count from 0 inside and from 1 on screen, the tick from 0 in both: 0, 0, 0
    // reads 1, 1, 0.
    return {std::to_string(bar + 1), std::to_string(beat + 1), std::to_string(tick)};
}

std::array<QRect, 3> PosDisplayBoxes(int clientWidth, int clientHeight, int spacing)
{
    // A width of 100 with spacing 2 gives 96 / 3 - 1 = 31, so the boxes start at 0, 33 and 66 and
    // columns 97 to 99 stay empty. A widget too narrow for the gaps gets boxes of width 0.
    const int width = std::max(0, (clientWidth - 2 * spacing) / 3 - 1);
    std::array<QRect, 3> boxes;
    for (int i = 0; i < 3; ++i)
        boxes[static_cast<std::size_t>(i)] = QRect(i * (width + spacing), 0, width, clientHeight);
    return boxes;
}

int BoxRepeatDelay(int n)
{
    constexpr int delays[] = {300, 200, 100};
    return n >= 0 && n < 3 ? delays[n] : 50;
}

TPosDisplay::TPosDisplay(QWidget* parent) : QWidget(parent), m_repeatTimer(new QTimer(this))
{
    resize(100, 20);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(false);
    m_repeatTimer->setSingleShot(true);
    connect(m_repeatTimer, &QTimer::timeout, this, &TPosDisplay::RepeatTimerTimeout);
}

void TPosDisplay::SetPosition(int bar, int beat, int tick)
{
    if (bar == m_bar && beat == m_beat && tick == m_tick)
        return;
    m_bar = bar;
    m_beat = beat;
    m_tick = tick;
    // Only the number areas change, so the bevels and the border are left out of the update.
    for (int i = 0; i < 3; ++i)
        update(TextArea(i));
}

void TPosDisplay::SetSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = std::max(0, spacing);
    update();
}

void TPosDisplay::SetBevelInner(Bevel bevel)
{
    if (bevel == m_bevelInner)
        return;
    m_bevelInner = bevel;
    update();
}

void TPosDisplay::SetBevelOuter(Bevel bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    update();
}

void TPosDisplay::SetBorderStyle(ui::BorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void TPosDisplay::SetBackgroundColor(const QColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    update();
}

void TPosDisplay::SetAlignment(TextAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

std::array<QRect, 3> TPosDisplay::Boxes() const
{
    const QRect client = InsideBorder(contentsRect(), m_borderStyle);
    auto boxes = PosDisplayBoxes(client.width(), client.height(), m_spacing);
    for (QRect& box : boxes)
        box.translate(client.topLeft());
    return boxes;
}

// Returns -1 for the border, the gaps and the leftover columns at the right.
int TPosDisplay::BoxAt(const QPoint& point) const
{
    const auto boxes = Boxes();
    for (int i = 0; i < 3; ++i)
    {
        if (boxes[static_cast<std::size_t>(i)].contains(point))
            return i;
    }
    return -1;
}

QRect TPosDisplay::TextArea(int box) const
{
    // Each bevel takes one pixel per side: with both on, a box of 31 by 20 leaves 27 by 16 for the
    // number.
    int inset = 0;
    if (m_bevelOuter != Bevel::None)
        inset += 1;
    if (m_bevelInner != Bevel::None)
        inset += 1;
    return Boxes()[static_cast<std::size_t>(box)].adjusted(inset, inset, -inset, -inset);
}

void TPosDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBorder(painter, rect(), m_borderStyle, palette());
    const auto texts = PosDisplayTexts(m_bar, m_beat, m_tick);
    const QFontMetrics metrics(font());
    const auto boxes = Boxes();
    for (int i = 0; i < 3; ++i)
    {
        const QRect box = boxes[static_cast<std::size_t>(i)];
        DrawBevel(painter, box, m_bevelOuter, palette());
        DrawBevel(painter, box.adjusted(1, 1, -1, -1), m_bevelInner, palette());
        const QRect area = TextArea(i);
        painter.fillRect(area, m_backgroundColor);
        const QString text = QString::fromStdString(texts[static_cast<std::size_t>(i)]);
        const int x = AlignedTextX(area, metrics.horizontalAdvance(text), m_alignment);
        // Centred vertically by the height of "0", so every number sits on the same line.
        const QRect zero = metrics.tightBoundingRect(QStringLiteral("0"));
        // drawText wants the baseline, and zero.top() is negative above it. With area top 2,
        // height 16 and a digit 8 high with top -8, y is 2 + 4 + 8 = 14.
        const int y = area.top() + (area.height() - zero.height()) / 2 - zero.top();
        painter.setPen(palette().color(QPalette::WindowText));
        // Keeps a number wider than its area off the bevels and the next box; the clip is lifted
        // again so that the next bevels can be drawn.
        painter.setClipRect(area);
        painter.drawText(x, y, text);
        painter.setClipping(false);
    }
}

void TPosDisplay::mousePressEvent(QMouseEvent* event)
{
    const int box = BoxAt(event->position().toPoint());
    if (box < 0)
        return;
    m_repeatBox = box;
    m_repeatCount = 0;
    // Kept for the repeats, since a timeout carries no button or modifiers.
    m_repeatButton = event->button();
    m_repeatModifiers = event->modifiers();
    // Started before the handler runs, so a StopRepeat that happens during the handler is not
    // undone afterwards.
    m_repeatTimer->start(BoxRepeatDelay(0));
    if (OnBoxClicked)
        OnBoxClicked(*this, m_repeatButton, m_repeatModifiers, box);
}

void TPosDisplay::RepeatTimerTimeout()
{
    if (m_repeatBox < 0)
        return;
    ++m_repeatCount;
    // The count is raised first, so a held button clicks at about 0, 300, 500 and 600 ms, then
    // every 50 ms.
    m_repeatTimer->start(BoxRepeatDelay(m_repeatCount));
    if (OnBoxClicked)
        OnBoxClicked(*this, m_repeatButton, m_repeatModifiers, m_repeatBox);
}

void TPosDisplay::StopRepeat()
{
    m_repeatTimer->stop();
    m_repeatBox = -1;
}

void TPosDisplay::mouseReleaseEvent(QMouseEvent*)
{
    StopRepeat();
}

void TPosDisplay::mouseMoveEvent(QMouseEvent* event)
{
    // Sliding onto another box goes on repeating the pressed one. Once stopped, coming back does
    // not resume it; that takes a new press.
    if (m_repeatBox >= 0 && BoxAt(event->position().toPoint()) < 0)
        StopRepeat();
}

void TPosDisplay::leaveEvent(QEvent*)
{
    StopRepeat();
}

} // namespace quillon::midi::ui
