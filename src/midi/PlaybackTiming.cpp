/*
 * Plays a song through a real TMidiPlayer into a recording device and turns the recorded send
 * times into lateness figures. IdealMessageTimes fixes where each channel message belongs;
 * MeasurePlaybackTiming installs the device, waits for the stop handler, pairs recorded messages
 * with ideal ones by their bytes and hands the differences in song order to SummarizeTiming.
 * StartMarkClock supplies the zero point of the song's time and the CPU figures.
 * MeasureTimingAgainstFloor runs all this while another thread measures the bare timer, whose
 * latenesses pass through the same statistics.
 */
#include <midi/PlaybackTiming.h>

#include <midi/cmpMidiIterator.h>
#include <midi/cmpMidiOutput.h>
#include <midi/cmpMidiPlayer.h>
#include <midi/cmpTrackOutputs.h>
#include <platform/Clock.h>
#include <platform/PeriodicTimer.h>
#include <platform/RecordingDevice.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace quillon::midi
{

std::vector<TimedMessage> IdealMessageTimes(const TMidiData& data)
{
    std::vector<TimedMessage> messages;
    for (int t = 0; t < data.TrackCount(); ++t)
    {
        const TMidiTrackStream* track = data.Tracks(t);
        for (int i = 0; i < track->EventCount(); ++i)
        {
            const TMidiEvent* e = track->EventAt(i);
            if (e->IsChannelMessage())
            {
                messages.push_back(
                    {.TimeMs = 0,
                     .Tick = e->Time,
                     .Track = t,
                     .Message = platform::PackShortMessage(e->Status, e->Data1(), e->Data2())});
            }
        }
    }
    // Stability keeps messages of equal tick in track order, then in their order within the track.
    // The rising ticks also let the position below walk forward once instead of starting again for
    // each message.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.Tick < b.Tick; });
    TMidiPosition position;
    position.SetMidiData(&data);
    for (TimedMessage& m : messages)
    {
        // The position only supplies the tempo in force at the tick. Its own Time() is cut to
        // whole milliseconds, so the time is formed again in doubles: with 180 ticks per quarter
        // and a tempo of 600 ms, tick 1 lies at 3.33 ms where Time() gives 3.
        position.SetTick(m.Tick);
        m.TimeMs = position.TempoTime() + static_cast<double>(m.Tick - position.TempoTick()) *
                                              position.Tempo() / position.PPQN();
    }
    return messages;
}

std::string PlaybackTiming::Line() const
{
    char line[200];
    std::snprintf(
        line, sizeof line,
        "messages %d  median %.2f ms  p99 %.2f ms  max %.2f ms  drift %.2f ms  lost %d  extra %d",
        Messages, MedianMs, P99Ms, MaxMs, DriftMs, Lost, Extra);
    // Copied out before the buffer is used again for the second part.
    std::string text = line;
    if (FromNextTickMeasured)
    {
        std::snprintf(line, sizeof line,
                      "  from the next tick: median %.2f ms  p99 %.2f ms  max %.2f ms",
                      FromNextTickMedianMs, FromNextTickP99Ms, FromNextTickMaxMs);
        text += line;
    }
    return text;
}

namespace
{

// The value at quantile q (0..1) of sorted values, by nearest rank.
double Quantile(const std::vector<double>& sorted, double q)
{
    // Without this the clamp below would get an upper bound of 0 under its lower bound of 1.
    if (sorted.empty())
        return 0;
    // The rank counts from 1 and no values are averaged: q 0.5 of 5 values gives ceil(2.5) = 3,
    // index 2; of 4 values it gives rank 2, the lower of the middle pair. For 10 values q 0.99
    // gives rank 10, the maximum.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Takes its values by copy, so sorting them leaves the caller's song order intact.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return Quantile(values, 0.5);
}

// The steady clock, remembering its first reading (the moment the player started measuring the
// song's time) and, from the readings the timer's thread makes on every callback, the CPU time
// that thread used while playing.
class StartMarkClock final : public platform::Clock
{
public:
    std::int64_t NowUs() const override
    {
        const std::int64_t now = m_steady.NowUs();
        std::int64_t unset = -1;
        // The exchange succeeds only while the mark is still -1, so later readings from whichever
        // thread leave the first one in place.
        m_firstUs.compare_exchange_strong(unset, now);
        // Every thread but the one that constructed the clock counts as the timer's thread, so the
        // clock has to be constructed on the measuring thread.
        if (std::this_thread::get_id() != m_owner)
        {
            // Only the timer's thread comes here while playing; it is the only writer.
            const std::int64_t cpu = platform::ThreadCpuUs();
            if (m_timerFirstUs.load(std::memory_order_relaxed) < 0)
            {
                m_timerFirstUs.store(now, std::memory_order_relaxed);
                m_timerFirstCpuUs.store(cpu, std::memory_order_relaxed);
            }
            m_timerLastUs.store(now, std::memory_order_relaxed);
            m_timerLastCpuUs.store(cpu, std::memory_order_relaxed);
        }
        return now;
    }
    std::int64_t FirstUs() const { return m_firstUs.load(); }
    // Percent of one core between the timer thread's first and last callback.
    double TimerCpuPercent() const
    {
        const std::int64_t wall = m_timerLastUs.load() - m_timerFirstUs.load();
        // Zero when no other thread read the clock, or when it read it only once and the span is
        // empty. Otherwise 20,000 us of CPU time over a span of 1,000,000 us gives 2 percent.
        if (m_timerFirstUs.load() < 0 || wall <= 0)
            return 0;
        return 100.0 * static_cast<double>(m_timerLastCpuUs.load() - m_timerFirstCpuUs.load()) /
               static_cast<double>(wall);
    }

private:
    platform::SteadyClock m_steady;
    std::thread::id m_owner = std::this_thread::get_id();
    mutable std::atomic<std::int64_t> m_firstUs{-1};
    mutable std::atomic<std::int64_t> m_timerFirstUs{-1};
    mutable std::atomic<std::int64_t> m_timerFirstCpuUs{0};
    mutable std::atomic<std::int64_t> m_timerLastUs{0};
    mutable std::atomic<std::int64_t> m_timerLastCpuUs{0};
};

} // namespace

TimerFloor SummarizeFloor(const std::vector<double>& latenessUs)
{
    std::vector<double> latenessMs;
    latenessMs.reserve(latenessUs.size());
    for (const double us : latenessUs)
        latenessMs.push_back(us / 1000.0);
    const int count = static_cast<int>(latenessMs.size());
    return {.WakeUps = count, .Lateness = SummarizeTiming(latenessMs, count, 0, 0)};
}

std::string TimerFloor::Line() const
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "timer floor: wake-ups %d  median %.2f ms  p99 %.2f ms  max %.2f ms", WakeUps,
                  Lateness.MedianMs, Lateness.P99Ms, Lateness.MaxMs);
    return line;
}

std::string TimingReport::Text() const
{
    char line[240];
    std::snprintf(line, sizeof line,
                  "against the floor: spread (p99 - median) %.2f ms, floor's %.2f ms; p99 from "
                  "the next tick %.2f ms, floor's %.2f ms; cpu %.1f %% of one core",
                  Player.SpreadMs(), Floor.Lateness.SpreadMs(), Player.FromNextTickP99Ms,
                  Floor.Lateness.P99Ms,
                  Player.CpuPercent);
    return Player.Line() + "\n" + Floor.Line() + "\n" + line + "\n";
}

PlaybackTiming SummarizeTiming(const std::vector<double>& latenessMs, int messages, int lost,
                               int extra, const std::vector<double>& fromNextTickMs)
{
    PlaybackTiming timing{.Messages = messages, .Lost = lost, .Extra = extra};
    // With nothing matched only the counts are filled in; the other figures keep their zeros, and
    // fromNextTickMs is not looked at.
    if (latenessMs.empty())
        return timing;
    // A copy is sorted because the drift and LastMs below depend on latenessMs staying in song
    // order.
    std::vector<double> sorted = latenessMs;
    std::sort(sorted.begin(), sorted.end());
    timing.MedianMs = Quantile(sorted, 0.5);
    timing.P99Ms = Quantile(sorted, 0.99);
    timing.MaxMs = sorted.back();
    timing.MinMs = sorted.front();
    // Whole division with a floor of one: 25 messages compare 2 against 2, 5 messages compare 1
    // against 1. A single message is compared with itself and drifts by 0.
    const std::size_t tenth = std::max<std::size_t>(1, latenessMs.size() / 10);
    // Positive when the end of the song runs later than its beginning: medians of 5 ms at the end
    // and 2 ms at the start give 3 ms.
    timing.DriftMs =
        Median({latenessMs.end() - static_cast<std::ptrdiff_t>(tenth), latenessMs.end()}) -
        Median({latenessMs.begin(), latenessMs.begin() + static_cast<std::ptrdiff_t>(tenth)});
    timing.LastMs = latenessMs.back();
    if (!fromNextTickMs.empty())
    {
        std::vector<double> next = fromNextTickMs;
        std::sort(next.begin(), next.end());
        timing.FromNextTickMeasured = true;
        timing.FromNextTickMedianMs = Quantile(next, 0.5);
        timing.FromNextTickP99Ms = Quantile(next, 0.99);
        timing.FromNextTickMaxMs = next.back();
        timing.FromNextTickMinMs = next.front();
    }
    return timing;
}

PlaybackTiming MeasurePlaybackTiming(const TMidiData& data, const PlaybackTimingOptions& options)
{
    // An index into this list identifies a message throughout the function; lateness and matched
    // below run parallel to it.
    const std::vector<TimedMessage> ideal = IdealMessageTimes(data);

    // Kept so that both ways out, the failed opening and the normal end, can put the provider
    // back.
    const auto previous = CurrentMidiOutputDevices();
    const auto device = std::make_shared<platform::RecordingDevice>(
        std::vector<std::string>{"Timing"}, ideal.size() * 2 + 4096);
    SetMidiOutputDevices(device);

    // Constructed here so that this thread becomes the clock's owner and its readings stay out of
    // the timer thread's CPU figures.
    StartMarkClock clock;
    const auto timer = platform::MakeSteadyTimer();
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    // What is sent after the song stopped (the rewind re-sends its programs) is not playing.
    std::int64_t stopUs = 0;
    {
        TTrackOutputs outputs;
        outputs.SetDefaultOutputPort(0);
        outputs.SetMidiData(&data);
        try
        {
            outputs.SetActive(true);
        }
        catch (const EMidiOutputPort&)
        {
            SetMidiOutputDevices(previous);
            // Nothing could be played, so the whole song counts as lost: 10 messages give Messages
            // 10 and Lost 10.
            return {.Messages = static_cast<int>(ideal.size()),
                    .Lost = static_cast<int>(ideal.size())};
        }
        TMidiPlayer player(*timer, clock);
        player.SetTimerResolution(options.TimerResolution);
        player.SetTimerPeriod(options.TimerPeriod);
        player.SetBoostPriority(options.BoostPriority);
        player.SetTrackOutputs(&outputs);
        // Set before Start, so that even a very short song finds its handler. It captures locals
        // by reference, which holds because this function waits for it and stops the timer before
        // they go out of scope.
        player.OnStop = [&](TMidiPlayer&)
        {
            // Read from a separate SteadyClock, which leaves the marks in clock untouched.
            const std::int64_t now = platform::SteadyClock{}.NowUs();
            std::lock_guard lock(mutex);
            stopUs = now;
            done = true;
            stopped.notify_all();
        };
        player.Start();
        {
            std::unique_lock lock(mutex);
            // The predicate covers a stop that came before the wait began as well as spurious
            // wake-ups.
            stopped.wait(lock, [&] { return done; });
        }
        // The handler may still be returning on the timer thread: let that thread finish before
        // the handler is replaced.
        timer->Stop();
        player.OnStop = nullptr;
        // The player lets go of the outputs before they are deactivated, and being declared after
        // them it is also destroyed first.
        player.SetTrackOutputs(nullptr);
        outputs.SetActive(false);
    }
    SetMidiOutputDevices(previous);

    // Pair each message sent after the start with the earliest unmatched song message of the
    // same bytes; the chase before the start (programs) is not part of the song's timing.
    std::unordered_map<std::uint32_t, std::deque<std::size_t>> pending;
    // Each queue holds its indices in ascending order, hence in song order. If the same bytes
    // occur at indices 3 and 9, the first one sent takes 3, the second takes 9 and a third counts
    // as extra.
    for (std::size_t i = 0; i < ideal.size(); ++i)
        pending[ideal[i].Message].push_back(i);
    const std::int64_t startUs = clock.FirstUs();
    std::vector<double> lateness(ideal.size(), 0.0);
    std::vector<bool> matched(ideal.size(), false);
    int extra = 0;
    for (const platform::RecordedEvent& e : device->Events())
    {
        if (e.kind != platform::RecordedEvent::Kind::Short)
            continue;
        const std::int64_t sentUs =
            std::chrono::duration_cast<std::chrono::microseconds>(e.time.time_since_epoch())
                .count();
        // Both ends of the window are inclusive. The comparison needs the device's event times to
        // share the epoch of the clock's readings.
        if (sentUs < startUs || sentUs > stopUs)
            continue;
        auto found = pending.find(e.message);
        if (found == pending.end() || found->second.empty())
        {
            ++extra;
            continue;
        }
        const std::size_t index = found->second.front();
        found->second.pop_front();
        matched[index] = true;
        // For example, a start at 1,000,000 us, a send at 1,305,000 us and an ideal time of 300 ms
        // give a lateness of 5 ms.
        lateness[index] = static_cast<double>(sentUs - startUs) / 1000.0 - ideal[index].TimeMs;
    }
    // The time of the tick after each message's, by the same arithmetic as its ideal time.
    TMidiPosition position;
    position.SetMidiData(&data);
    const auto timeOfTick = [&](int tick)
    {
        position.SetTick(tick);
        return position.TempoTime() + static_cast<double>(tick - position.TempoTick()) *
                                          position.Tempo() / position.PPQN();
    };
    std::vector<double> inOrder;
    std::vector<double> fromNextTick;
    inOrder.reserve(ideal.size());
    fromNextTick.reserve(ideal.size());
    int lost = 0;
    // Walks the song's order, not the order of sending, because SummarizeTiming takes its first
    // and last tenth by position. Rising ticks also keep timeOfTick moving forward.
    for (std::size_t i = 0; i < ideal.size(); ++i)
    {
        if (!matched[i])
        {
            ++lost;
            continue;
        }
        inOrder.push_back(lateness[i]);
        // Adding the ideal time restores the send time since the start. At 180 ticks per quarter
        // and 600 ms, a message due at tick 90 (300 ms) and sent 5 ms late is 305 - 303.33 = 1.67
        // ms after tick 91.
        fromNextTick.push_back(lateness[i] + ideal[i].TimeMs - timeOfTick(ideal[i].Tick + 1));
    }
    PlaybackTiming timing =
        SummarizeTiming(inOrder, static_cast<int>(ideal.size()), lost, extra, fromNextTick);
    timing.CpuPercent = clock.TimerCpuPercent();
    return timing;
}

TimingReport MeasureTimingAgainstFloor(const TMidiData& data, const PlaybackTimingOptions& options)
{
    TMidiPosition end;
    end.SetMidiData(&data);
    end.GoToEnd();
    // The floor is measured beside the playback, on a thread of its own, so that both see the
    // same load on the machine; each wakes for a few microseconds at a time.
    const auto timer = platform::MakeSteadyTimer();
    // The period asked for is never shorter than the timer's minimum. The same value has to go to
    // EndPeriod, and only when BeginPeriod succeeded.
    const int period = std::max(options.TimerPeriod, timer->MinPeriod());
    const bool periodHeld = timer->BeginPeriod(period);
    // The async policy matters: a deferred task would not run until get(), after the playback had
    // ended. The lambda only reads end, which nothing moves any more.
    auto floor = std::async(std::launch::async,
                            [&]
                            {
                                return SummarizeFloor(platform::MeasureTimerFloor(
                                    std::max(end.Time(), 1000),
                                    std::max(1, options.TimerResolution) * 1000,
                                    options.BoostPriority));
                            });
    PlaybackTiming player = MeasurePlaybackTiming(data, options);
    // get() waits for the floor's thread, so the timer period is held until both measurements are
    // done.
    TimingReport report{.Player = std::move(player), .Floor = floor.get()};
    if (periodHeld)
        timer->EndPeriod(period);
    return report;
}

} // namespace quillon::midi
