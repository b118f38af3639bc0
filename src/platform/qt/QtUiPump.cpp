/*
 * Runs the Qt events that are waiting, then returns.
 */
#include <platform/qt/QtUiPump.h>

#include <QCoreApplication>

namespace quillon::platform
{

void QtUiPump::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace quillon::platform
