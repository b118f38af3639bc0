/*
 * A zero timer queues one event that raises the stop request; a single ProcessEvents call must run
 * it, and the request must then last until ClearStop.
 */
#include <platform/qt/QtUiPump.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillon::platform
{
namespace
{

TEST(QtUiPumpTest, RunsPendingEventsAndKeepsTheStopRequest)
{
    int argc = 1;
    char name[] = "quillon_platform_qt_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtUiPump pump;
    bool ran = false;
    // Nothing runs here yet: the timer fires only once events are processed.
    QTimer::singleShot(0,
                       [&]
                       {
                           ran = true;
                           pump.RequestStop();
                       });
    pump.ProcessEvents();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(pump.StopRequested());
    pump.ClearStop();
    EXPECT_FALSE(pump.StopRequested());
}

} // namespace
} // namespace quillon::platform
