/*
 * Turns a millisecond count into clock text and paints it inside an optional border and two nested
 * bevels. The setters store a value and ask for a repaint only when it differs. Painting reads the
 * stored properties afresh, so the text is formatted during the paint and not kept.
 */
#include <midi/ui/cmpTimeDisplay.h>

#include <QPainter>

#include <cstdio>

namespace quillon::midi::ui
{

std::string TimeDisplayText(int timeMs)
{
    const int t = std::max(0, timeMs);
    char text[32];
    // Integer division cuts the hundredths instead of rounding: 3723456 ms gives 1, 2, 3 and 456 /
    // 10 = 45, shown as "01:02:03.45".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t / 3600000, t / 60000 % 60,
                  t / 1000 % 60, t % 1000 / 10);
    return text;
}

TTimeDisplay::TTimeDisplay(QWidget* parent) : QWidget(parent)
{
    resize(100, 20);
}

void TTimeDisplay::SetTime(int timeMs)
{
    // Clamped before the comparison, so a second negative time in a row equals the stored 0 and
    // causes no repaint.
    timeMs = std::max(0, timeMs);
    if (timeMs == m_time)
        return;
    m_time = timeMs;
    update();
}

QString TTimeDisplay::Text() const
{
    return QString::fromStdString(TimeDisplayText(m_time));
}

void TTimeDisplay::SetBevelInner(Bevel bevel)
{
    if (bevel == m_bevelInner)
        return;
    m_bevelInner = bevel;
    update();
}

void TTimeDisplay::SetBevelOuter(Bevel bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    update();
}

void TTimeDisplay::SetBorderStyle(ui::BorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    update();
}

void TTimeDisplay::SetAlignment(TextAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TTimeDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect area = DrawBorder(painter, rect(), m_borderStyle, palette());
    DrawBevel(painter, area, m_bevelOuter, palette());
    // A visible bevel takes one pixel from each side, so what is drawn next stays inside it.
    if (m_bevelOuter != Bevel::None)
        area.adjust(1, 1, -1, -1);
    DrawBevel(painter, area, m_bevelInner, palette());
    if (m_bevelInner != Bevel::None)
        area.adjust(1, 1, -1, -1);
    const QString text = Text();
    const QFontMetrics metrics(font());
    const int x = AlignedTextX(area, metrics.horizontalAdvance(text), m_alignment);
    // One pixel from the top.
    const int y = area.top() + 1 + metrics.ascent();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(area);
    painter.drawText(x, y, text);
}

} // namespace quillon::midi::ui
