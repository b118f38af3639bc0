#pragma once

// How well the player keeps time: play a song in real time into a recording device and compare
// every message's send time with its time in the song's tempo map, beside the machine's own
// timer floor measured at the same time.

#include <midi/cmpMidiData.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillon::midi
{

// One channel message of a song with its time in milliseconds from the start, as the song's
// tempo map (track 0) places its tick.
struct TimedMessage
{
    double TimeMs = 0;
    int Tick = 0;
    int Track = 0;
    // Packed: status in the lowest byte, then data 1, then data 2.
    std::uint32_t Message = 0;
    bool operator==(const TimedMessage&) const = default;
};

// Every channel message (status 0x80-0xEF) of every track, ordered by tick, then track, then
// position in the track. Times follow the engine's own tempo arithmetic (whole milliseconds per
// quarter note), to the fraction of a millisecond. Also the input for offline rendering.
std::vector<TimedMessage> IdealMessageTimes(const TMidiData& data);

struct PlaybackTimingOptions
{
    // The player's TimerResolution and TimerPeriod, milliseconds >= 1.
    int TimerResolution = 4;
    int TimerPeriod = 1;
    bool BoostPriority = false;
};

struct PlaybackTiming
{
    // Messages expected from the song.
    int Messages = 0;
    // Expected messages never sent, and sent messages not in the song (or sent twice).
    int Lost = 0;
    int Extra = 0;
    // Send time minus ideal time over the matched messages, milliseconds.
    double MedianMs = 0;
    double P99Ms = 0;
    double MaxMs = 0;
    double MinMs = 0;
    // Median lateness of the last tenth of the messages minus that of the first tenth: how far
    // the schedule slid over the song.
    double DriftMs = 0;
    // Lateness of the song's last message.
    double LastMs = 0;
    // The player sends a message once the position has passed its tick, so every message is at
    // least one tick late by design; these figures measure from the time of the next tick
    // instead (the timer's and the system's share of the lateness).
    bool FromNextTickMeasured = false;
    double FromNextTickMedianMs = 0;
    double FromNextTickP99Ms = 0;
    double FromNextTickMaxMs = 0;
    double FromNextTickMinMs = 0;
    // CPU time of the player's timer thread while it played, in percent of one core.
    double CpuPercent = 0;

    // How far the latenesses spread: p99 minus median.
    double SpreadMs() const { return P99Ms - MedianMs; }
    // "messages 1920  median 1.92 ms  p99 4.10 ms  max 4.61 ms  drift 0.30 ms  lost 0  extra 0",
    // followed by "  from the next tick: median 0.40 ms  p99 1.50 ms  max 2.00 ms" when
    // measured.
    std::string Line() const;
    bool operator==(const PlaybackTiming&) const = default;
};

// The machine's timer floor: how late a thread sleeping to absolute deadlines wakes up.
struct TimerFloor
{
    int WakeUps = 0;
    // Median, 99th percentile and maximum lateness, milliseconds.
    PlaybackTiming Lateness;

    // "timer floor: wake-ups 2500  median 0.06 ms  p99 0.21 ms  max 0.80 ms".
    std::string Line() const;
};

// The statistics of the floor's latenesses in microseconds.
TimerFloor SummarizeFloor(const std::vector<double>& latenessUs);

// The player's figures and the floor's, from one run.
struct TimingReport
{
    PlaybackTiming Player;
    TimerFloor Floor;

    // The player's line, the floor's line, and a line setting the player's spread and its p99
    // from the next tick beside the floor's, with the CPU share.
    std::string Text() const;
};

// Plays the data from the start in real time with the real player and timer into a recording
// device and measures every message. Takes as long as the song. While it runs, the process-wide
// output device provider is a recording device; the previous provider is restored afterwards.
// The data must not change meanwhile. Never throws for a song that can be played.
PlaybackTiming MeasurePlaybackTiming(const TMidiData& data,
                                     const PlaybackTimingOptions& options = {});

// Plays the song as MeasurePlaybackTiming does while a thread beside it measures the timer floor
// with deadlines TimerResolution ms apart, for as long as the song lasts (at least a second).
TimingReport MeasureTimingAgainstFloor(const TMidiData& data,
                                       const PlaybackTimingOptions& options = {});

// The statistics of a set of latenesses (send minus ideal, ms, in song order), with the counts
// of lost and extra messages, and optionally the same messages' latenesses from the time of the
// tick after theirs. MeasurePlaybackTiming's arithmetic, apart for testing.
PlaybackTiming SummarizeTiming(const std::vector<double>& latenessMs, int messages, int lost,
                               int extra, const std::vector<double>& fromNextTickMs = {});

} // namespace quillon::midi
