/*
 * A hook that raises the stop request from inside ProcessEvents must end the caller's loop on that
 * same pass.
 */
#include <platform/UiPump.h>

#include <gtest/gtest.h>

namespace quillon::platform
{
namespace
{

TEST(HookUiPump, TestCanRaiseTheStopRequestMidLoop)
{
    HookUiPump pump(
        [](HookUiPump& p)
        {
            if (p.Calls() == 3)
            {
                p.RequestStop();
            }
        });
    int passes = 0;
    // The cap turns a lost request into a failed count, not a hang.
    while (!pump.StopRequested() && passes < 100)
    {
        ++passes;
        pump.ProcessEvents();
    }
    EXPECT_EQ(passes, 3);
    pump.ClearStop();
    EXPECT_FALSE(pump.StopRequested());
}

} // namespace
} // namespace quillon::platform
