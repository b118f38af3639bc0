#include <platform/Clock.h>
#include <platform/PeriodicTimer.h>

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
            // Joining here would wait for ourselves.
            m_thread.request_stop();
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
        TightenWakeUps();
        if (boostPriority)
            BoostCurrentThread();
        const auto interval = std::chrono::milliseconds(intervalMs);
        std::mutex mutex;
        std::condition_variable_any wake;
        auto next = clock::now() + interval;
        for (;;)
        {
            {
                std::unique_lock lock(mutex);
                // Wakes early only for a stop request; the schedule is absolute.
                wake.wait_until(lock, stop, next, [] { return false; });
            }
            if (stop.stop_requested())
                break;
            try
            {
                callback();
            }
            catch (...)
            {
                // Nothing may unwind through the timer thread; the player never throws here.
            }
            if (stop.stop_requested())
                break;
            next += interval;
            const auto now = clock::now();
            // After a long stall, skip the missed wake-ups instead of firing them in a burst: the
            // callback measures the elapsed time itself and catches up in one step.
            while (next <= now)
                next += interval;
        }
        t_currentTimer = nullptr;
    }

    std::jthread m_thread;
    std::atomic<bool> m_running{false};
};

} // namespace

std::unique_ptr<PeriodicTimer> MakeSteadyTimer()
{
    return std::make_unique<SteadyTimer>();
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
    callback();
    return true;
}

} // namespace quillon::platform
