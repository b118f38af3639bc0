#pragma once

#include <app/core/ProgramSettings.h>
#include <notation/TextEditor.h>

#include <QColor>

namespace quillon::app::ui
{

// A core colour as Qt's.
inline QColor ToQColor(instrument::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A colour code as the settings store it (see RgbFromColorCode) and back.
inline QColor QColorFromCode(int code)
{
    return ToQColor(RgbFromColorCode(code));
}

inline int CodeFromQColor(const QColor& color)
{
    return ColorCodeFromRgb(
        instrument::Rgb{.red = color.red(), .green = color.green(), .blue = color.blue()});
}

} // namespace quillon::app::ui
