#include <neck/ResponsiveWait.h>

#include <platform/Clock.h>
#include <platform/UiPump.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace quillon::neck
{

bool WaitResponsive(platform::UiPump& pump, const platform::Clock& clock, int ms)
{
    const std::int64_t end = clock.NowMs() + ms;
    for (;;)
    {
        pump.ProcessEvents();
        if (pump.StopRequested())
        {
            return false;
        }
        if (clock.NowMs() >= end)
        {
            return true;
        }
        // Pending messages are handled on every pass; the short sleep keeps the loop from
        // spinning a core while nothing happens.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace quillon::neck
