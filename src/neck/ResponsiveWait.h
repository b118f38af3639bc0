#pragma once

namespace quillon::platform
{
class UiPump;
class Clock;
} // namespace quillon::platform

namespace quillon::neck
{

// Waits ms milliseconds (ms >= 0) by the clock while letting pending window messages run through
// the pump, so the window stays responsive. Returns false when the pump's stop request ended the
// wait early, true when the time ran out.
bool WaitResponsive(platform::UiPump& pump, const platform::Clock& clock, int ms);

} // namespace quillon::neck
