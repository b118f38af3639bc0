/*
 * Recolours a widget's text through a changed copy of its palette.
 */
#include <widgets/QtColours.h>

#include <QPalette>
#include <QWidget>

namespace quillon::widgets
{

void SetTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    {
        // Buttons draw their text with ButtonText, labels with WindowText.
        palette.setColor(group, QPalette::ButtonText, colour);
        palette.setColor(group, QPalette::WindowText, colour);
    }
    widget.setPalette(palette);
}

} // namespace quillon::widgets
