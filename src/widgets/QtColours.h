#pragma once

#include <instrument/Colour.h>

#include <QColor>

class QWidget;

namespace quillon::widgets
{

// A core colour as Qt's.
inline QColor ToQColor(instrument::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A colour code as the settings store it (see instrument::RgbFromColorCode) and back.
inline QColor QColorFromCode(int code)
{
    return ToQColor(instrument::RgbFromColorCode(code));
}

inline int CodeFromQColor(const QColor& color)
{
    return instrument::ColorCodeFromRgb(
        instrument::Rgb{.red = color.red(), .green = color.green(), .blue = color.blue()});
}

// The text of a button or label in colour. The disabled look stays the style's grey, so a locked
// button shows that it is locked.
void SetTextColour(QWidget& widget, const QColor& colour);

} // namespace quillon::widgets
