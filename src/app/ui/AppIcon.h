#pragma once

#include <QIcon>

namespace quillon::app::ui
{

// The program's icon, drawn: a guitar pick with a quaver on it.
QIcon AppIcon();

} // namespace quillon::app::ui
