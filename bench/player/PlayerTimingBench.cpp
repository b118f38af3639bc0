// Real-time playback accuracy: a song of dense sixteenth-note chords played by the real player
// and timer into a recording device, beside the machine's timer floor measured at the same time
// (a thread sleeping to absolute deadlines as the timer's does). Each run takes as long as the
// song (60 s by default; set QUILLON_TIMING_SECONDS for another length). The label holds the
// player's line and the floor's; the counters its figures and the floor's in milliseconds: next_tick ones measure
// from the time of the tick after each message's, since a message goes out only once the position
// has passed its own tick; spread is p99 minus median.

#include <midi/PlaybackTiming.h>
#include <midi/cmpMidiData.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

using namespace quillon::midi;

namespace
{

// 120 beats per minute at 192 ticks per quarter, 4/4; four-note chords on every sixteenth,
// strummed with the strings 2 ticks (5.2 ms) apart, so each note of a chord has a moment of its
// own to be sent at.
void BuildDenseChordSong(TMidiData& data, int seconds)
{
    data.New();
    data.SetPPQN(192);
    data.AddTrack(1);
    const std::uint8_t tempo[] = {0x07, 0xA1, 0x20};
    const std::uint8_t signature[] = {4, 2, 24, 8};
    data.Tracks(0)->InsertMetaEvent(0, 0x51, tempo);
    data.Tracks(0)->InsertMetaEvent(0, 0x58, signature);
    TMidiTrackStream& track = *data.Tracks(1);
    const int sixteenths = seconds * 8;
    for (int i = 0; i < sixteenths; ++i)
    {
        const int tick = i * 48;
        const auto root = static_cast<std::uint8_t>(48 + (i * 5) % 12);
        int strum = 0;
        for (const std::uint8_t offset : {0, 4, 7, 12})
        {
            track.InsertEvent(tick + strum, 0x90, static_cast<std::uint8_t>(root + offset), 90);
            track.InsertEvent(tick + 40 + strum, 0x80, static_cast<std::uint8_t>(root + offset), 0);
            strum += 2;
        }
    }
}

int SongSeconds()
{
    const char* text = std::getenv("QUILLON_TIMING_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 60;
}

void BM_PlaybackTiming(benchmark::State& state)
{
    TMidiData data;
    BuildDenseChordSong(data, SongSeconds());
    for (auto _ : state)
    {
        const TimingReport report = MeasureTimingAgainstFloor(
            data, {.TimerResolution = static_cast<int>(state.range(0)),
                   .TimerPeriod = 1,
                   .BoostPriority = state.range(1) != 0});
        const PlaybackTiming& timing = report.Player;
        state.SetLabel(timing.Line() + "  |  " + report.Floor.Line());
        state.counters["median_ms"] = timing.MedianMs;
        state.counters["p99_ms"] = timing.P99Ms;
        state.counters["spread_ms"] = timing.SpreadMs();
        state.counters["max_ms"] = timing.MaxMs;
        state.counters["drift_ms"] = timing.DriftMs;
        state.counters["next_tick_median_ms"] = timing.FromNextTickMedianMs;
        state.counters["next_tick_p99_ms"] = timing.FromNextTickP99Ms;
        state.counters["lost"] = timing.Lost;
        state.counters["extra"] = timing.Extra;
        state.counters["cpu_percent"] = timing.CpuPercent;
        const PlaybackTiming& floor = report.Floor.Lateness;
        state.counters["floor_median_ms"] = floor.MedianMs;
        state.counters["floor_p99_ms"] = floor.P99Ms;
        state.counters["floor_spread_ms"] = floor.SpreadMs();
        state.counters["floor_max_ms"] = floor.MaxMs;
    }
}

} // namespace

// Timer interval 4 ms (the program's) and 1 ms, at normal and at boosted priority (real-time
// where the system permits it, else the same as normal).
BENCHMARK(BM_PlaybackTiming)
    ->ArgNames({"resolution", "boost"})
    ->Args({4, 0})
    ->Args({1, 0})
    ->Args({4, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
