#pragma once

#include <app/core/ProgramSettings.h>
#include <notation/TextEditor.h>

#include <QColor>

namespace quillon::app::ui
{

// A core colour, 0xRRGGBB, as Qt's.
inline QColor ToQColor(notation::Rgb rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A colour code as the settings store it (see RgbFromColorCode) and back.
inline QColor QColorFromCode(int code)
{
    const Rgb rgb = RgbFromColorCode(code);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

inline int CodeFromQColor(const QColor& color)
{
    return ColorCodeFromRgb(Rgb{.red = color.red(), .green = color.green(), .blue = color.blue()});
}

} // namespace quillon::app::ui
