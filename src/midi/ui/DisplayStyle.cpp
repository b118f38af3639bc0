/*
 * Pixel arithmetic and drawing for frames and text, kept free of state: callers pass the rectangle
 * and palette each time.
 */
#include <midi/ui/DisplayStyle.h>

#include <QPainter>

namespace quillon::midi::ui
{

QRect InsideBorder(const QRect& rect, BorderStyle style)
{
    return style == BorderStyle::Single ? rect.adjusted(1, 1, -1, -1) : rect;
}

QRect DrawBorder(QPainter& painter, const QRect& rect, BorderStyle style, const QPalette& palette)
{
    if (style == BorderStyle::Single)
    {
        painter.setPen(palette.color(QPalette::WindowText));
        // With a one-pixel pen, drawRect covers one column and one row more than the rectangle's
        // size, hence the shrinking.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    return InsideBorder(rect, style);
}

void DrawBevel(QPainter& painter, const QRect& rect, Bevel bevel, const QPalette& palette)
{
    if (bevel == Bevel::None || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor highlight = palette.color(QPalette::Light);
    const QColor topLeft = bevel == Bevel::Lowered ? shadow : highlight;
    const QColor bottomRight = bevel == Bevel::Lowered ? highlight : shadow;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the bottom left and top right corners take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

int AlignedTextX(const QRect& box, int textWidth, TextAlignment alignment)
{
    switch (alignment)
    {
    case TextAlignment::Left:
        return box.left() + 1;
    case TextAlignment::Right:
        // QRect::right() is the last column inside: for a box at 0 of width 30 and a text of 10, x
        // is 19 and column 29 stays free.
        return box.right() - 1 - textWidth + 1;
    case TextAlignment::Center:
        break;
    }
    return box.left() + (box.width() - textWidth) / 2;
}

} // namespace quillon::midi::ui
