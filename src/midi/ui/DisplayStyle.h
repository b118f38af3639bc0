#pragma once

// The frame and text placement shared by the position and time displays.

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;

namespace quillon::midi::ui
{

// A lowered bevel draws its left and top edges in the button-shadow colour and its right and
// bottom edges in the button-highlight colour; a raised bevel the reverse.
enum class Bevel
{
    None,
    Lowered,
    Raised,
};

enum class BorderStyle
{
    None,
    Single,
};

// Left: one pixel from the left edge; right: one pixel from the right edge; centre.
enum class TextAlignment
{
    Left,
    Right,
    Center,
};

// The part of rect inside a border of style (a single border is one pixel wide).
QRect InsideBorder(const QRect& rect, BorderStyle style);
// Draws a border of style on the edges of rect; returns the part inside it.
QRect DrawBorder(QPainter& painter, const QRect& rect, BorderStyle style, const QPalette& palette);

// Draws a one-pixel bevel on the edges of rect.
void DrawBevel(QPainter& painter, const QRect& rect, Bevel bevel, const QPalette& palette);

// The x of a text of textWidth pixels placed in box by alignment.
int AlignedTextX(const QRect& box, int textWidth, TextAlignment alignment);

} // namespace quillon::midi::ui
