#pragma once

#include <QWidget>

#include <string>
#include <vector>

namespace quillon::testing
{

// The object names of the widgets the Tab key visits in window, in order: the shown, enabled
// ones that take focus by Tab (a spin box's own edit is left out: it is part of its box).
inline std::vector<std::string> TabOrder(QWidget& window)
{
    std::vector<std::string> names;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
    {
        if (w->window() == &window && w->isVisibleTo(&window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && w->objectName() != "qt_spinbox_lineedit")
        {
            names.push_back(w->objectName().toStdString());
        }
    }
    return names;
}

} // namespace quillon::testing
