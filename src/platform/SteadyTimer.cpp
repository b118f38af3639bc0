#include <platform/Clock.h>
#include <platform/PeriodicTimer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <mmsystem.h>
#include <windows.h>
#ifdef _MSC_VER
#pragma comment(lib, "winmm.lib")
#endif
#else
#include <pthread.h>
#include <sched.h>
#include <time.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#endif

namespace quillon::platform
{

std::int64_t SteadyClock::NowUs() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace
{

// Raises the calling thread to a real-time priority when the system lets us; an unprivileged
// process simply keeps its normal priority.
void BoostCurrentThread()
{
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
#else
    sched_param param{};
    const int low = sched_get_priority_min(SCHED_FIFO);
    const int high = sched_get_priority_max(SCHED_FIFO);
    param.sched_priority = low + (high - low) / 2;
    (void)pthread_setschedparam(pthread_self(), SCHED_FIFO, &param); // EPERM is fine
#endif
}

// Linux lets a sleeping thread wake up to 50 microseconds after its time so that wake-ups can be
// merged; the timer thread asks to be woken on time instead.
void TightenWakeUps()
{
#if defined(__linux__)
    (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

using SteadyTime = std::chrono::steady_clock::time_point;

// Sets up the calling thread as a timer thread: woken on time, and boosted when asked.
void PrepareTimerThread(bool boostPriority)
{
    TightenWakeUps();
    if (boostPriority)
        BoostCurrentThread();
}

// Sleeps until the deadline, or until a stop is requested; the one way both the timer and the
// floor measurement sleep, so the floor measures what the timer gets.
void SleepUntil(std::stop_token stop, SteadyTime deadline)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_until(lock, stop, deadline, [] { return false; });
}

class SteadyTimer;
// The timer whose thread is the current one, so Stop can tell a call from its own callback.
thread_local const SteadyTimer* t_currentTimer = nullptr;

class SteadyTimer final : public PeriodicTimer
{
public:
    ~SteadyTimer() override { Stop(); }

    int MinPeriod() const override
    {
#ifdef _WIN32
        TIMECAPS caps{};
        if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR && caps.wPeriodMin > 0)
            return static_cast<int>(caps.wPeriodMin);
#endif
        return 1;
    }

    bool BeginPeriod(int periodMs) override
    {
#ifdef _WIN32
        return timeBeginPeriod(static_cast<UINT>(periodMs)) == TIMERR_NOERROR;
#else
        (void)periodMs; // steady_clock sleeps are already as fine as the system allows
        return true;
#endif
    }

    void EndPeriod(int periodMs) override
    {
#ifdef _WIN32
        timeEndPeriod(static_cast<UINT>(periodMs));
#else
        (void)periodMs;
#endif
    }

    bool Start(int intervalMs, Callback callback, bool boostPriority) override
    {
        Stop();
        if (intervalMs < 1 || !callback)
            return false;
        try
        {
            m_running.store(true);
            m_stopFromCallback.store(false);
            m_thread = std::jthread(
                [this, intervalMs, cb = std::move(callback), boostPriority](std::stop_token stop)
                { Run(stop, intervalMs, cb, boostPriority); });
        }
        catch (const std::system_error&)
        {
            m_running.store(false);
            return false;
        }
        return true;
    }

    void Stop() override
    {
        m_running.store(false);
        if (t_currentTimer == this)
        {
            // Called from our own callback: the loop sees the request when the callback returns.
            // Joining here would wait for ourselves, and m_thread itself may still be being
            // assigned by Start on the owner's thread, so only the flag is touched.
            m_stopFromCallback.store(true);
            return;
        }
        if (m_thread.joinable())
        {
            m_thread.request_stop();
            m_thread.join();
        }
    }

    bool Running() const override
    {
        return m_running.load();
    }

private:
    void Run(std::stop_token stop, int intervalMs, const Callback& callback, bool boostPriority)
    {
        using clock = std::chrono::steady_clock;
        t_currentTimer = this;
        PrepareTimerThread(boostPriority);
        const auto interval = std::chrono::milliseconds(intervalMs);
        // The point of the absolute schedule each call was due at, and the deadline of the next;
        // the first call comes at once.
        auto scheduled = clock::now();
        auto next = scheduled;
        for (;;)
        {
            SleepUntil(stop, next);
            if (stop.stop_requested())
                break;
            const auto began = clock::now();
            std::int64_t waitUs = kInterval;
            try
            {
                waitUs = callback();
            }
            catch (...)
            {
                // Nothing may unwind through the timer thread; the player never throws here.
            }
            if (stop.stop_requested() || m_stopFromCallback.load())
                break;
            // The schedule's next point is the first one still ahead: after a call that was due
            // on it, the next interval; after one that asked to come sooner, the same point.
            // After a long stall the missed points are skipped instead of fired in a burst: the
            // callback measures the elapsed time itself and catches up in one step. A call that
            // asks for less than the interval comes sooner, never later than that point.
            const auto now = clock::now();
            while (scheduled <= now)
                scheduled += interval;
            next = scheduled;
            if (waitUs < std::chrono::duration_cast<std::chrono::microseconds>(interval).count())
                next = std::min(scheduled, began + std::chrono::microseconds(std::max<std::int64_t>(
                                                       waitUs, 0)));
        }
        t_currentTimer = nullptr;
    }

    std::jthread m_thread;
    std::atomic<bool> m_running{false};
    // Set by Stop from within the callback.
    std::atomic<bool> m_stopFromCallback{false};
};

} // namespace

std::unique_ptr<PeriodicTimer> MakeSteadyTimer()
{
    return std::make_unique<SteadyTimer>();
}

std::vector<double> MeasureTimerFloor(int durationMs, int intervalUs, bool boostPriority)
{
    using clock = std::chrono::steady_clock;
    const auto interval = std::chrono::microseconds(std::max(1, intervalUs));
    std::vector<double> latenessUs;
    latenessUs.reserve(static_cast<std::size_t>(std::max(0, durationMs)) * 1000 /
                           static_cast<std::size_t>(interval.count()) +
                       1);
    // A thread of its own, so the calling thread's priority and slack stay as they were.
    std::jthread loop(
        [&](std::stop_token stop)
        {
            PrepareTimerThread(boostPriority);
            const auto start = clock::now();
            const auto end = start + std::chrono::milliseconds(durationMs);
            for (auto deadline = start + interval; deadline <= end; deadline += interval)
            {
                SleepUntil(stop, deadline);
                const auto woke = clock::now();
                latenessUs.push_back(
                    std::chrono::duration<double, std::micro>(woke - deadline).count());
                // A wake-up later than the next deadline (a stall) does not fire a burst.
                while (deadline + interval <= woke)
                    deadline += interval;
            }
        });
    loop.join();
    return latenessUs;
}

std::int64_t ThreadCpuUs()
{
#ifdef _WIN32
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& t)
    { return (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10; // 100-nanosecond units
#else
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0;
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
#endif
}

bool FakeTimer::BeginPeriod(int periodMs)
{
    if (FailBeginPeriod)
        return false;
    ++m_periodsHeld;
    return true;
}

void FakeTimer::EndPeriod(int periodMs)
{
    --m_periodsHeld;
}

bool FakeTimer::Start(int intervalMs, Callback callback, bool boostPriority)
{
    Stop();
    if (FailStart || intervalMs < 1 || !callback)
        return false;
    m_callback = std::move(callback);
    m_intervalMs = intervalMs;
    m_nextWaitUs = 0; // the first call comes at once
    m_boost = boostPriority;
    m_running = true;
    ++m_starts;
    return true;
}

void FakeTimer::Stop()
{
    // The callback object stays alive: Stop may be called from within it.
    m_running = false;
}

bool FakeTimer::Fire()
{
    if (!m_running)
        return false;
    const Callback callback = m_callback; // the callback may restart the timer
    const std::int64_t waitUs = callback();
    m_nextWaitUs = std::clamp<std::int64_t>(waitUs, 0, std::int64_t{m_intervalMs} * 1000);
    return true;
}

} // namespace quillon::platform
