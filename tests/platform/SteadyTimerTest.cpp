#include <platform/Clock.h>
#include <platform/PeriodicTimer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <thread>
#endif

using namespace quillon::platform;

namespace
{

// Collects the steady-clock time of each callback and lets the test wait for a count of them.
// Waits have no deadline: a slow machine makes the test slower, never failing.
class CallbackLog
{
public:
    void Record()
    {
        std::lock_guard lock(m_mutex);
        m_timesUs.push_back(SteadyClock{}.NowUs());
        m_changed.notify_all();
    }
    void WaitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_timesUs.size() >= count; });
    }
    std::vector<std::int64_t> Times()
    {
        std::lock_guard lock(m_mutex);
        return m_timesUs;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::int64_t> m_timesUs;
};

} // namespace

TEST(SteadyTimer, CallbacksFollowAnAbsoluteScheduleNeverEarly)
{
    for (const bool boost : {false, true})
    {
        SCOPED_TRACE(boost ? "boosted" : "normal priority");
        auto timer = MakeSteadyTimer();
        CallbackLog log;
        const std::int64_t startUs = SteadyClock{}.NowUs();
        ASSERT_TRUE(timer->Start(
            2,
            [&]
            {
                log.Record();
                return PeriodicTimer::kInterval;
            },
            boost));
        EXPECT_TRUE(timer->Running());
        log.WaitFor(10);
        timer->Stop();
        EXPECT_FALSE(timer->Running());

        // The first call comes at once, the k-th is due at start + k intervals; a late one never
        // pushes the rest back, so no callback may come before its slot.
        const auto times = log.Times();
        for (std::size_t k = 0; k < times.size(); ++k)
            EXPECT_GE(times[k] - startUs, static_cast<std::int64_t>(k) * 2000)
                << "callback " << k;
    }
}

TEST(SteadyTimer, ACallbackThatAsksForLessThanTheIntervalIsCalledThenNeverSooner)
{
    auto timer = MakeSteadyTimer();
    CallbackLog log;
    ASSERT_TRUE(timer->Start(
        10000,
        [&]
        {
            log.Record();
            return std::int64_t{1500};
        },
        false));
    log.WaitFor(11);
    timer->Stop();
    const auto times = log.Times();
    // Each call asked for 1.5 ms from the moment it began; the interval of ten seconds would
    // have come much later. The wait counts from a moment just before each call records its
    // time, so a call held up between the two may seem to follow the next one closer: most gaps
    // show the whole wait.
    int fullWaits = 0;
    for (std::size_t k = 1; k < times.size(); ++k)
    {
        EXPECT_LT(times[k] - times[k - 1], 10000000) << "call " << k;
        fullWaits += times[k] - times[k - 1] >= 1500 ? 1 : 0;
    }
    EXPECT_GE(fullWaits, 5);
}

TEST(SteadyTimer, CallsThatCameSoonerDoNotPushTheScheduleAhead)
{
    // Thirty calls a millisecond apart, then calls that wait for the schedule: the first of
    // those is due on the schedule's next point, within an interval of the last early call, not
    // thirty intervals on.
    auto timer = MakeSteadyTimer();
    CallbackLog log;
    std::atomic<int> calls{0};
    ASSERT_TRUE(timer->Start(
        100,
        [&]
        {
            log.Record();
            return ++calls <= 30 ? std::int64_t{1000} : PeriodicTimer::kInterval;
        },
        false));
    log.WaitFor(32);
    timer->Stop();
    const auto times = log.Times();
    EXPECT_LT(times[30] - times[29], 2000000) << "3 s would mean the schedule ran ahead";
}

TEST(FakeTimer, RemembersTheWaitTheCallbackAskedForWithinTheInterval)
{
    FakeTimer timer;
    std::int64_t ask = 0;
    ASSERT_TRUE(timer.Start(
        4, [&] { return ask; }, false));
    EXPECT_EQ(timer.NextWaitUs(), 0) << "the first call comes at once";
    for (const auto& [asked, kept] : {std::pair<std::int64_t, std::int64_t>{1234, 1234},
                                      {-5, 0},
                                      {9000, 4000},
                                      {PeriodicTimer::kInterval, 4000}})
    {
        ask = asked;
        timer.Fire();
        EXPECT_EQ(timer.NextWaitUs(), kept) << asked;
    }
}

TEST(TimerFloor, MeasuresEveryDeadlineNeverEarly)
{
    const std::vector<double> lateness = MeasureTimerFloor(50, 2000, false);
    // 25 deadlines; a stall longer than a deadline's distance skips the ones it missed.
    EXPECT_GE(lateness.size(), 1u);
    EXPECT_LE(lateness.size(), 25u);
    for (const double us : lateness)
        EXPECT_GE(us, 0.0);
    // The loop's thread did the sleeping; this one has used some CPU and goes on counting it (the
    // loop ends only once its time has grown).
    const std::int64_t before = ThreadCpuUs();
    EXPECT_GT(before, 0);
    while (ThreadCpuUs() <= before)
    {
    }
}

TEST(SteadyTimer, StopFromOutsideWaitsForTheRunningCallback)
{
    auto timer = MakeSteadyTimer();
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    std::mutex mutex;
    std::condition_variable entered;
    ASSERT_TRUE(timer->Start(
        1,
        [&]
        {
            if (inside.exchange(true))
                return PeriodicTimer::kInterval;
            entered.notify_all();
            // Stay inside long enough that an early return from Stop shows.
            const std::int64_t until = SteadyClock{}.NowUs() + 20000;
            while (SteadyClock{}.NowUs() < until)
            {
            }
            finished.store(true);
            return PeriodicTimer::kInterval;
        },
        false));
    {
        std::unique_lock lock(mutex);
        entered.wait(lock, [&] { return inside.load(); });
    }
    timer->Stop();
    EXPECT_TRUE(finished.load());
}

TEST(SteadyTimer, StopFromWithinTheCallbackEndsTheCallbacks)
{
    auto timer = MakeSteadyTimer();
    CallbackLog log;
    std::atomic<int> calls{0};
    ASSERT_TRUE(timer->Start(
        1,
        [&]
        {
            if (++calls == 3)
                timer->Stop();
            log.Record();
            return PeriodicTimer::kInterval;
        },
        false));
    log.WaitFor(3);
    EXPECT_FALSE(timer->Running());
    // Restarting joins the finished thread and runs a fresh schedule.
    ASSERT_TRUE(timer->Start(
        1,
        [&]
        {
            log.Record();
            return PeriodicTimer::kInterval;
        },
        false));
    log.WaitFor(5);
    timer->Stop();
    EXPECT_EQ(calls.load(), 3);
}

TEST(SteadyTimer, ThrowingCallbackDoesNotEndTheProgramOrTheTimer)
{
    auto timer = MakeSteadyTimer();
    CallbackLog log;
    ASSERT_TRUE(timer->Start(
        1,
        [&]
        {
            log.Record();
            throw std::runtime_error("from the callback");
            return PeriodicTimer::kInterval;
        },
        false));
    log.WaitFor(3);
    timer->Stop();
}

TEST(SteadyTimer, RejectsAnIntervalBelowOneAndGrantsResolutionRequests)
{
    auto timer = MakeSteadyTimer();
    EXPECT_FALSE(timer->Start(
        0, [] { return PeriodicTimer::kInterval; }, false));
    EXPECT_FALSE(timer->Running());
    EXPECT_GE(timer->MinPeriod(), 1);
    EXPECT_TRUE(timer->BeginPeriod(timer->MinPeriod()));
    timer->EndPeriod(timer->MinPeriod());
}

TEST(SteadyTimer, WakesWithoutTheSystemsDefaultSlack)
{
#if defined(__linux__)
    auto timer = MakeSteadyTimer();
    CallbackLog log;
    std::atomic<int> slackNs{-1};
    ASSERT_TRUE(timer->Start(
        1,
        [&]
        {
            slackNs.store(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL));
            log.Record();
            return PeriodicTimer::kInterval;
        },
        false));
    log.WaitFor(1);
    timer->Stop();
    EXPECT_EQ(slackNs.load(), 1) << "the callbacks' thread may be woken up to its slack late";
#else
    GTEST_SKIP() << "timer slack is Linux's";
#endif
}

TEST(SteadyTimer, BoostRaisesTheCallbackThreadToRealTimeWherePermitted)
{
#if defined(__linux__)
    // Whether this process may use real-time scheduling at all (root, CAP_SYS_NICE or an
    // RLIMIT_RTPRIO), tried on a thread of its own.
    bool permitted = false;
    std::thread probe(
        [&]
        {
            sched_param param{};
            param.sched_priority = sched_get_priority_min(SCHED_FIFO);
            permitted = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
        });
    probe.join();

    for (const bool boost : {false, true})
    {
        SCOPED_TRACE(boost ? "boosted" : "normal priority");
        auto timer = MakeSteadyTimer();
        CallbackLog log;
        std::atomic<int> policy{-1};
        ASSERT_TRUE(timer->Start(
            1,
            [&]
            {
                sched_param param{};
                int current = -1;
                if (pthread_getschedparam(pthread_self(), &current, &param) == 0)
                    policy.store(current);
                log.Record();
                return PeriodicTimer::kInterval;
            },
            boost));
        log.WaitFor(1);
        timer->Stop();
        EXPECT_EQ(policy.load(), boost && permitted ? SCHED_FIFO : SCHED_OTHER);
    }
#else
    GTEST_SKIP() << "scheduling policies checked on Linux";
#endif
}
