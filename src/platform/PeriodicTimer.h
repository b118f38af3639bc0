#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace quillon::platform
{

// A callback on a thread of its own, called at least every interval and sooner when the callback
// asks for it, and the system timer resolution requests that go with it. The player starts one
// while it plays and stops it when it stops, and asks to be woken when its next event is due.
//
// Threads: Start, Stop, BeginPeriod and EndPeriod are called from the thread that owns the timer,
// except that Stop may also be called from within the callback (the player stops itself at the end
// of the song); it then only asks the thread to finish and returns at once.
class PeriodicTimer
{
public:
    // Returns how long to wait before the next call, in microseconds from the moment this call
    // began (0 or less: at once). A wait of kInterval or longer waits for the next point of the
    // interval's absolute schedule.
    using Callback = std::function<std::int64_t()>;
    static constexpr std::int64_t kInterval = std::numeric_limits<std::int64_t>::max();

    virtual ~PeriodicTimer() = default;

    // The finest system timer resolution that can be requested, in milliseconds (>= 1).
    virtual int MinPeriod() const = 0;
    // Requests a system timer resolution of periodMs for as long as playback runs. Returns false
    // when it cannot be granted. Platforms without such a request grant it and do nothing.
    virtual bool BeginPeriod(int periodMs) = 0;
    // Releases a request made by BeginPeriod with the same value.
    virtual void EndPeriod(int periodMs) = 0;

    // Starts calling callback on the timer's thread, first at once, then as each call asks, and
    // never more than intervalMs (>= 1) after the previous call was due. Calls that ask
    // for kInterval follow an absolute schedule: a late wake-up does not shift the ones after it.
    // boostPriority asks for a real-time priority of the timer thread where the system permits
    // it; where it does not, the timer runs at normal priority. Returns false when the timer
    // cannot be started. A timer that is running is stopped first.
    virtual bool Start(int intervalMs, Callback callback, bool boostPriority) = 0;
    // Stops the callbacks. From any thread but the timer's own, returns only after a running
    // callback has returned; from within the callback, no further callback starts.
    virtual void Stop() = 0;
    // True between a successful Start and the next Stop.
    virtual bool Running() const = 0;
};

// The standard timer: a std::jthread sleeping until the next absolute point of steady_clock.
std::unique_ptr<PeriodicTimer> MakeSteadyTimer();

// The machine's own timer floor: a thread set up as the standard timer's (the same wake-up slack
// and priority) sleeping to absolute deadlines intervalUs (>= 1) apart for durationMs. Returns
// how late each wake-up came after its deadline, in microseconds, in order. Blocks for the
// duration.
std::vector<double> MeasureTimerFloor(int durationMs, int intervalUs, bool boostPriority);

// CPU time used so far by the calling thread (user and system), microseconds; 0 where the
// system cannot tell.
std::int64_t ThreadCpuUs();

// A timer with no thread: Fire() runs the callback on the caller's thread, so tests decide exactly
// when each callback happens. Not thread-safe.
class FakeTimer final : public PeriodicTimer
{
public:
    int MinPeriod() const override { return 1; }
    bool BeginPeriod(int periodMs) override;
    void EndPeriod(int periodMs) override;
    bool Start(int intervalMs, Callback callback, bool boostPriority) override;
    void Stop() override;
    bool Running() const override { return m_running; }

    // Runs the callback once if the timer is running; returns whether it ran.
    bool Fire();
    // What the last call asked for: the wait in microseconds, at most the interval (kInterval
    // asked for counts as the interval); 0 before the first call, which comes at once.
    std::int64_t NextWaitUs() const { return m_nextWaitUs; }

    // What the last Start asked for, and the resolution requests still held.
    int IntervalMs() const { return m_intervalMs; }
    bool BoostRequested() const { return m_boost; }
    int PeriodsHeld() const { return m_periodsHeld; }
    int StartCount() const { return m_starts; }

    // Make the next BeginPeriod or Start fail, as a system without the resource would.
    bool FailBeginPeriod = false;
    bool FailStart = false;

private:
    Callback m_callback;
    bool m_running = false;
    int m_intervalMs = 0;
    bool m_boost = false;
    int m_periodsHeld = 0;
    int m_starts = 0;
    std::int64_t m_nextWaitUs = 0;
};

} // namespace quillon::platform
