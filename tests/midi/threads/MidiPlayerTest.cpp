#include "PlayerSong.h"

#include <midi/cmpMidiPlayer.h>
#include <platform/Clock.h>
#include <platform/PeriodicTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <midi/PlaybackTiming.h>
#include <string>
#include <utility>
#include <vector>

using namespace quillon;
using namespace quillon::midi;
using namespace quillon::midi::testing;

namespace
{

// The player on a fake timer and clock: every callback is fired by the test after moving the
// clock, so each message's send time is known to the millisecond.
class MidiPlayerTest : public ::testing::Test
{
protected:
    MidiPlayerTest()
    {
        player.OnPlay = [this](TMidiPlayer&) { log += "play "; };
        player.OnStop = [this](TMidiPlayer&) { log += "stop "; };
    }

    void Ready()
    {
        song.Activate();
        player.SetTrackOutputs(&song.outputs);
        log.clear();
    }

    // Runs the timer for ms milliseconds in steps of its interval; returns each message sent with
    // the clock time (from the start of the run) of the callback that sent it.
    std::vector<std::pair<int, std::uint32_t>> Run(int ms)
    {
        std::vector<std::pair<int, std::uint32_t>> sent;
        const int step = timer.IntervalMs() > 0 ? timer.IntervalMs() : 4;
        for (int t = step; t <= ms && timer.Running(); t += step)
        {
            clock.Advance(step);
            timer.Fire();
            for (const std::uint32_t m : song.NewMessages())
                sent.emplace_back(t, m);
        }
        return sent;
    }

    PlayerSong song;
    platform::FakeTimer timer;
    platform::FakeClock clock{1000};
    TMidiPlayer player{timer, clock};
    std::string log;
};

TEST_F(MidiPlayerTest, StateChangesFireTheirEventsOnce)
{
    song.AddNotes({{0, 3840, 60}});
    Ready();
    player.SetTimerResolution(10);
    player.SetBoostPriority(true);

    player.SetPlay(true);
    EXPECT_TRUE(player.Play());
    EXPECT_TRUE(timer.Running());
    EXPECT_EQ(timer.IntervalMs(), 10);
    EXPECT_TRUE(timer.BoostRequested());
    EXPECT_EQ(timer.PeriodsHeld(), 1);

    player.Start(); // already playing: nothing
    player.SetPosition(192);
    EXPECT_TRUE(player.Play()) << "repositioning pauses only for its own duration";
    player.SetPlay(false);
    EXPECT_FALSE(player.Play());
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.PeriodsHeld(), 0);
    player.Stop(); // already stopped: nothing
    player.SetPlay(false);

    player.SetPlay(true);
    player.StopAndRewind();
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(log, "play stop play stop ");
    EXPECT_EQ(timer.StartCount(), 2);
}

TEST_F(MidiPlayerTest, StartingWithoutPlayableOutputsOnlyFiresOnStop)
{
    struct Case
    {
        const char* name;
        bool haveOutputs;
        bool activate;
        bool failPeriod;
        bool failTimer;
    };
    const Case cases[] = {
        {"no outputs", false, false, false, false},
        {"inactive outputs", true, false, false, false},
        {"timer resolution refused", true, true, true, false},
        {"timer refused", true, true, false, true},
    };
    song.AddNotes({{0, 192, 60}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        song.outputs.SetActive(c.activate);
        if (c.activate)
        {
            song.outputs.SetMidiData(&song.data);
        }
        player.SetTrackOutputs(c.haveOutputs ? &song.outputs : nullptr);
        timer.FailBeginPeriod = c.failPeriod;
        timer.FailStart = c.failTimer;
        log.clear();

        player.Start();
        EXPECT_EQ(log, "stop ");
        EXPECT_FALSE(player.Play());
        EXPECT_EQ(player.GetState(), TMidiPlayer::State::Stopped);
        EXPECT_FALSE(timer.Running());
        EXPECT_EQ(timer.PeriodsHeld(), 0);
        EXPECT_EQ(song.OpenNotes(), 0);
    }
}

TEST_F(MidiPlayerTest, EventsAreSentOnTheFirstCallbackPastTheirTimeAtEveryTempoPercent)
{
    struct Case
    {
        const char* name;
        int percent;
        int noteTick;
        int expectedMs; // clock time of the callback that sends the note-on
    };
    // At 120 beats per minute, tick 192 is 500 ms into the song. An event exactly at the
    // position is sent only once the position has moved past it: tick 193 begins at 502.6 ms of
    // song time, which the callbacks every 4 ms reach at these clock times.
    const Case cases[] = {
        {"at the start position", 100, 0, 4},
        {"normal speed", 100, 192, 504},
        {"half speed", 50, 192, 1008},
        {"double speed", 200, 192, 252},
        // A third of 4 ms is 1.32 ms: the fractions are carried, not dropped (which would
        // play at a quarter of the speed and send it at 2012 ms). 502.6 ms of song time take
        // 1523.0 ms.
        {"a third of the speed", 33, 192, 1524},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerSong local;
        local.AddNotes({{c.noteTick, 96, 64}});
        local.Activate();
        platform::FakeTimer fakeTimer;
        platform::FakeClock fakeClock;
        TMidiPlayer p(fakeTimer, fakeClock);
        p.SetTrackOutputs(&local.outputs);
        p.SetTempoPercent(c.percent);
        p.Start();
        EXPECT_EQ(local.NewMessages(), std::vector<std::uint32_t>{}) << "Start sends no note";
        int sentAt = -1;
        for (int t = 4; t <= 4000 && sentAt < 0; t += 4)
        {
            fakeClock.Advance(4);
            fakeTimer.Fire();
            for (const std::uint32_t m : local.NewMessages())
            {
                if (m == Msg(0x90, 64, 100))
                    sentAt = t;
            }
        }
        EXPECT_EQ(sentAt, c.expectedMs);
    }
}

TEST_F(MidiPlayerTest, PlayingToTheEndStopsByItselfAndResumesThere)
{
    song.AddNotes({{0, 192, 60}, {96, 192, 62}});
    Ready();
    player.Start();
    const auto sent = Run(2000);
    EXPECT_FALSE(player.Play());
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.PeriodsHeld(), 0);
    EXPECT_EQ(log, "play stop ");
    EXPECT_EQ(song.OpenNotes(), 0);
    // Each event on the first callback whose position has passed its tick; the player stops on
    // the callback that passes the last event.
    const std::vector<std::pair<int, std::uint32_t>> expected = {
        {4, Msg(0x90, 60, 100)},
        {256, Msg(0x90, 62, 100)},
        {504, Msg(0x80, 60, 0)},
        {756, Msg(0x80, 62, 0)},
    };
    EXPECT_EQ(sent, expected);
    const int end = player.Position();
    EXPECT_EQ(end, 290) << "756 ms into the song";

    log.clear();
    player.Start();
    EXPECT_EQ(player.Position(), end) << "the next Play resumes from the end";
    EXPECT_EQ(Run(100), (std::vector<std::pair<int, std::uint32_t>>{}));
    EXPECT_EQ(log, "play stop ");
}

TEST_F(MidiPlayerTest, StoppingEndsTheSoundingNotesAndStartContinuesFromThere)
{
    song.AddNotes({{0, 384, 60}, {192, 384, 62}, {576, 96, 64}});
    Ready();
    player.Start();
    Run(600); // 62 began at 504 ms, 60 ended at 1004 would be later
    player.Stop();
    EXPECT_EQ(song.NewMessages(), (std::vector<std::uint32_t>{Msg(0x80, 60, 0), Msg(0x80, 62, 0)}));
    const int stoppedAt = player.Position();
    EXPECT_EQ(stoppedAt, 230); // 600 ms at 192 ticks a 500 ms quarter

    player.Start();
    EXPECT_EQ(player.Position(), stoppedAt);
    EXPECT_EQ(song.NewMessages(), (std::vector<std::uint32_t>{})) << "no note is chased";
    const auto sent = Run(1000);
    // Playing resumes at the time of tick 230, 598.96 ms; 60's note-off at tick 384 is passed at
    // 1002.60 ms, 403.65 ms later, on the 101st callback.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), (std::pair<int, std::uint32_t>{404, Msg(0x80, 60, 0)}));
}

TEST_F(MidiPlayerTest, MovingBackWhilePlayingSilencesResetsAndChasesThenPlaysOn)
{
    song.Track().InsertEvent(0, 0xB0, 7, 100);   // volume
    song.Track().InsertEvent(384, 0xB0, 10, 20); // pan, passed before the jump back
    song.AddNotes({{0, 768, 60}, {384, 384, 62}, {600, 96, 64}});
    Ready();
    player.Start();
    Run(1200); // tick 460: 60 and 62 sound, pan is 20
    ASSERT_EQ(song.OpenNotes(), 2);

    player.SetPosition(100);
    EXPECT_TRUE(player.Play());
    EXPECT_EQ(player.Position(), 100);
    EXPECT_EQ(song.NewMessages(),
              (std::vector<std::uint32_t>{
                  Msg(0x80, 60, 0),                     // notes end
                  Msg(0x80, 62, 0), Msg(0xB0, 7, 90),   // changed controllers to their defaults
                  Msg(0xB0, 10, 64), Msg(0xB0, 7, 100), // chased up to tick 100, no notes
              }));
    EXPECT_EQ(log, "play ");

    // Playing on from tick 100 (260 ms): the events at tick 384 are passed at 1002.6 ms, on the
    // 186th callback, and the pan change comes again before the note, as it stands in the track.
    const auto sent = Run(1000);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<int, std::uint32_t>{744, Msg(0xB0, 10, 20)}));
    EXPECT_EQ(sent[1], (std::pair<int, std::uint32_t>{744, Msg(0x90, 62, 100)}));
}

TEST_F(MidiPlayerTest, TheTimeARepositioningTakesIsNotPlayedAfterIt)
{
    song.AddNotes({{0, 3840, 60}});
    Ready();
    player.Start();
    Run(100);
    struct Case
    {
        const char* name;
        std::function<void()> move;
        int expectedTick; // after the move and one 4 ms callback
    };
    // 504 ms is tick 193; had the second counted, the first callback would jump to tick 577.
    const Case cases[] = {
        {"SetPosition", [&] { player.SetPosition(192); }, 193},
        {"SetBarBeatTick", [&] { player.SetBarBeatTick(0, 1, 0); }, 193},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clock.Advance(1000); // the UI thread was busy for a second before the move ended
        c.move();
        clock.Advance(4);
        timer.Fire();
        EXPECT_EQ(player.Position(), c.expectedTick);
    }
}

TEST_F(MidiPlayerTest, BarBeatTickAndEndPositionsFollowTheSong)
{
    const std::uint8_t threeEight[] = {3, 3, 24, 8};
    song.data.Tracks(0)->InsertMetaEvent(768, 0x58, threeEight);
    song.AddNotes({{0, 192, 60}, {1440, 96, 62}});
    Ready();

    player.SetBarBeatTick(1, 2, 10); // 3/8 from bar 1: beats of 96 ticks
    EXPECT_EQ(player.Position(), 768 + 2 * 96 + 10);
    EXPECT_EQ(player.GetBarBeatTick(), (TMidiPlayer::BarBeatTick{1, 2, 10}));
    EXPECT_EQ(player.GetTempoAndSignature(), (TMidiPlayer::TempoAndSignature{500, 3}));

    player.GoToEnd();
    EXPECT_EQ(player.Position(), 1536);
    // Two bars of 288 ticks and two beats after bar 1.
    EXPECT_EQ(player.GetBarBeatTick(), (TMidiPlayer::BarBeatTick{3, 2, 0}));
    EXPECT_EQ(player.Time(), 4000);
    EXPECT_EQ(log, "");
}

TEST_F(MidiPlayerTest, NewOutputsStopAndRewind)
{
    song.AddNotes({{0, 3840, 60}});
    Ready();
    player.Start();
    Run(300);
    TTrackOutputs other;
    player.SetTrackOutputs(&other);
    EXPECT_FALSE(player.Play());
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(song.OpenNotes(), 0);
    EXPECT_EQ(log, "play stop ");
    player.SetTrackOutputs(&other); // unchanged: nothing
    EXPECT_EQ(log, "play stop ");
    player.SetTrackOutputs(nullptr);
}

TEST_F(MidiPlayerTest, TimerSettingsKeepTheirLimits)
{
    EXPECT_EQ(player.TimerPeriod(), timer.MinPeriod());
    EXPECT_EQ(player.TimerResolution(), 4);
    EXPECT_EQ(player.TempoPercent(), 100);
    player.SetTimerPeriod(0);
    EXPECT_EQ(player.TimerPeriod(), timer.MinPeriod());
    player.SetTimerPeriod(5);
    EXPECT_EQ(player.TimerPeriod(), 5);
    player.SetTimerResolution(0);
    EXPECT_EQ(player.TimerResolution(), 1);
    player.SetTempoPercent(0);
    EXPECT_EQ(player.TempoPercent(), 1);
}

} // namespace

TEST(MidiPlayerTiming, ATenMinuteSongSendsEveryMessageOnceWhenDueWithoutDrift)
{
    // Ten minutes of strummed three-note chords, a quarter apart with the strings 3 ticks apart,
    // at 120 beats per minute and from minute five at 100.
    PlayerSong song;
    const std::uint8_t slower[] = {0x09, 0x27, 0xC0};
    song.data.Tracks(0)->InsertMetaEvent(600 * 192 * 2, 0x51, slower);
    const int quarters = 600 * 2 + 300 * 5 / 3;
    for (int q = 0; q < quarters; ++q)
        for (int s = 0; s < 3; ++s)
            song.AddNotes({{q * 192 + 3 * s, 150, static_cast<std::uint8_t>(50 + s * 7 + q % 5)}});
    TMidiPosition end;
    end.SetMidiData(&song.data);
    end.GoToEnd();
    ASSERT_GE(end.Time(), 600000);

    for (const int percent : {100, 33, 250})
    {
        SCOPED_TRACE(percent);
        platform::FakeTimer timer;
        platform::FakeClock clock;
        // Each message with the fake clock's time, without copying a record on every callback.
        std::vector<std::pair<std::int64_t, std::uint32_t>> sent;
        SetMidiOutputDevices(std::make_shared<HookDevice>(
            [&](std::uint32_t message) { sent.emplace_back(clock.NowUs(), message); }));
        TTrackOutputs outputs;
        outputs.SetMidiData(&song.data);
        outputs.SetActive(true);
        TMidiPlayer player(timer, clock);
        player.SetTrackOutputs(&outputs);
        player.SetTempoPercent(percent);
        sent.clear();
        const std::int64_t startUs = clock.NowUs();
        player.Start();
        // The timer wakes the player when it asks, up to half a millisecond late.
        for (std::int64_t k = 0; timer.Running(); ++k)
        {
            clock.AdvanceUs(timer.NextWaitUs() + (k * 7919) % 500);
            timer.Fire();
            ASSERT_LE(timer.NextWaitUs(), 4000);
        }
        player.SetTrackOutputs(nullptr);
        outputs.SetActive(false);

        // Every message once, in the song's order; each after the moment the position passed its
        // tick and at most the timer's lateness after it.
        const std::vector<TimedMessage> ideal = IdealMessageTimes(song.data);
        ASSERT_EQ(sent.size(), ideal.size());
        double first = 0;
        double last = 0;
        for (std::size_t i = 0; i < ideal.size(); ++i)
        {
            ASSERT_EQ(sent[i].second, ideal[i].Message) << i;
            TMidiPosition next;
            next.SetMidiData(&song.data);
            next.SetTick(ideal[i].Tick + 1);
            const double dueUs = static_cast<double>(next.TimeUs()) * 100.0 / percent;
            const double lateUs = static_cast<double>(sent[i].first - startUs) - dueUs;
            ASSERT_GE(lateUs, -2.0) << i;
            ASSERT_LE(lateUs, 502.0) << i;
            (i == 0 ? first : last) = lateUs;
        }
        EXPECT_LE(std::abs(last - first), 1000.0) << "drift over the song";
        SetMidiOutputDevices(song.device);
    }
}
