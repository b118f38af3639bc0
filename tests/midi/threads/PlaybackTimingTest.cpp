#include "PlayerSong.h"

#include <midi/PlaybackTiming.h>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::midi;
using namespace quillon::midi::testing;

TEST(IdealMessageTimes, FollowTheTempoMapAcrossTracksInTickOrder)
{
    PlayerSong song;
    // From tick 384 on, 100 beats per minute: 600 ms a quarter.
    const std::uint8_t slower[] = {0x09, 0x27, 0xC0};
    song.data.Tracks(0)->InsertMetaEvent(384, 0x51, slower);
    song.AddNotes({{0, 96, 60}, {480, 96, 62}});
    song.data.AddTrack(0);
    song.data.Tracks(2)->InsertEvent(48, 0xC1, 24);

    const auto times = IdealMessageTimes(song.data);
    const std::vector<TimedMessage> expected = {
        {0.0, 0, 1, Msg(0x90, 60, 100)},
        {125.0, 48, 2, Msg(0xC1, 24, 0)},
        {250.0, 96, 1, Msg(0x80, 60, 0)},
        {1000.0 + 300.0, 480, 1, Msg(0x90, 62, 100)},
        {1000.0 + 600.0, 576, 1, Msg(0x80, 62, 0)},
    };
    EXPECT_EQ(times, expected);
}

TEST(SummarizeTiming, QuantilesDriftAndLine)
{
    // 20 messages: the first tenth 1 ms late, the last tenth 3 ms, one outlier.
    std::vector<double> lateness(20, 2.0);
    lateness[0] = lateness[1] = 1.0;
    lateness[18] = lateness[19] = 3.0;
    lateness[7] = 9.5;
    const PlaybackTiming timing = SummarizeTiming(lateness, 21, 1, 2);
    EXPECT_DOUBLE_EQ(timing.MedianMs, 2.0);
    EXPECT_DOUBLE_EQ(timing.P99Ms, 9.5);
    EXPECT_DOUBLE_EQ(timing.MaxMs, 9.5);
    EXPECT_DOUBLE_EQ(timing.MinMs, 1.0);
    EXPECT_DOUBLE_EQ(timing.DriftMs, 2.0);
    EXPECT_DOUBLE_EQ(timing.LastMs, 3.0);
    EXPECT_EQ(timing.Line(),
              "messages 21  median 2.00 ms  p99 9.50 ms  max 9.50 ms  drift 2.00 ms  lost 1  extra 2");
    const PlaybackTiming both = SummarizeTiming(lateness, 21, 1, 2, {0.5, 0.25, 2.0});
    EXPECT_TRUE(both.FromNextTickMeasured);
    EXPECT_DOUBLE_EQ(both.FromNextTickMinMs, 0.25);
    EXPECT_EQ(both.Line(),
              "messages 21  median 2.00 ms  p99 9.50 ms  max 9.50 ms  drift 2.00 ms  lost 1  extra 2"
              "  from the next tick: median 0.50 ms  p99 2.00 ms  max 2.00 ms");
    EXPECT_EQ(SummarizeTiming({}, 3, 3, 0).Line(),
              "messages 3  median 0.00 ms  p99 0.00 ms  max 0.00 ms  drift 0.00 ms  lost 3  extra 0");
}

TEST(MeasurePlaybackTiming, EveryMessageArrivesOnceAndNeverEarly)
{
    PlayerSong song;
    for (int tick = 0; tick < 384; tick += 48)
        song.AddNotes({{tick, 48, 60}, {tick, 48, 64}, {tick, 48, 67}});
    const auto previous = CurrentMidiOutputDevices();

    const PlaybackTiming timing = MeasurePlaybackTiming(song.data, {.TimerResolution = 1});
    EXPECT_EQ(timing.Messages, 48);
    EXPECT_EQ(timing.Lost, 0);
    EXPECT_EQ(timing.Extra, 0);
    // A message goes out once the position has passed its tick, never before its time.
    EXPECT_GT(timing.MinMs, 0.0);
    // Nor before the time of the next tick, which the position must reach to pass it.
    EXPECT_TRUE(timing.FromNextTickMeasured);
    EXPECT_GE(timing.FromNextTickMinMs, 0.0);
    EXPECT_LT(timing.FromNextTickMinMs, timing.MinMs);
    EXPECT_EQ(CurrentMidiOutputDevices(), previous) << "the program's devices come back";
}

TEST(MeasurePlaybackTiming, ProgramsAndControllersOfTheSongCountOnceNotAgainWhenRewound)
{
    // What a built song starts with: program, volume and pan at tick 0, then the notes.
    PlayerSong song;
    song.Track().InsertEvent(0, 0xC0, 24, 0);
    song.Track().InsertEvent(0, 0xB0, 7, 100);
    song.Track().InsertEvent(0, 0xB0, 10, 64);
    song.AddNotes({{0, 48, 60}, {48, 48, 62}});

    const PlaybackTiming timing = MeasurePlaybackTiming(song.data, {.TimerResolution = 1});
    EXPECT_EQ(timing.Messages, 7);
    EXPECT_EQ(timing.Lost, 0);
    EXPECT_EQ(timing.Extra, 0);
}
