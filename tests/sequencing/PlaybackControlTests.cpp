/*
 * Drives the playback controller through whole runs of MIDI and animated playback in simulated
 * time. Each call the controller's loop makes to the pump moves a fake clock, fires the fake timer
 * and then runs the test's own action, so button presses, interrupts and failures happen inside
 * the running loop. What sounded is read back from the short messages the recording device
 * received, and what the user would see from the view, editor and prompter. Many tests end with
 * one shared check that playback has stopped and the window is unlocked again.
 */
#include "SequencingTestSupport.h"

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/PeriodicTimer.h>
#include <platform/RecordingDevice.h>
#include <sequencing/PlaybackControl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace quillon::sequencing
{
namespace
{

using testing::RecordingView;

// Open high E on string 1 at a fret: key 64 + fret.
std::string OpenE(int fret, std::string_view duration = "Q")
{
    return "E , x, x, x, x, x, " + std::to_string(fret) + "," + std::string(duration);
}

// Holds the whole status byte, so a comparison covers both the kind of message and its channel;
// velocity is left out. The stream operator lets a failed expectation print readable notes.
struct Note
{
    int status;
    int key;
    bool operator==(const Note&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Note& n)
    {
        return out << "{0x" << std::hex << n.status << std::dec << ", " << n.key << "}";
    }
};

class PlaybackTest : public ::testing::Test
{
protected:
    // The recording device is installed before the port is activated, so that the port works on
    // the recorder from the start.
    PlaybackTest()
    {
        midi::SetMidiOutputDevices(device);
        port.SetActive(true);
        // Time moves only in this hook. The clock advances before the timer fires, so the player
        // sees the new time, and the action runs last, so it sees what this step has sent.
        pump.SetHook(
            [this](platform::HookUiPump&)
            {
                clock.Advance(stepMs);
                timer.Fire();
                if (action)
                {
                    action();
                }
            });
    }
    // Undoes the constructor in reverse: the port is closed while its device is still installed,
    // and the device setting, which outlives the fixture, is reset for the next test.
    ~PlaybackTest() override
    {
        port.SetActive(false);
        midi::SetMidiOutputDevices(nullptr);
    }

    // Puts the same text in the stored tab and in the editor, so the two agree whichever one the
    // controller reads.
    void SetLines(std::vector<std::string> lines)
    {
        song.tabs[0].lines = lines;
        editor.SetLines(std::move(lines));
    }

    // Note-ons and note-offs sent to the device, in order.
    std::vector<Note> Notes() const
    {
        std::vector<Note> notes;
        for (const std::uint32_t m : device->ShortMessages())
        {
            // The lowest byte is the status: its high half is the kind, its low half the channel.
            // The next byte is the key, so 0x644090 reads as status 0x90, key 64.
            const int kind = m & 0xF0;
            if (kind == 0x80 || kind == 0x90)
            {
                notes.push_back(
                    Note{static_cast<int>(m & 0xFF), static_cast<int>((m >> 8) & 0x7F)});
            }
        }
        return notes;
    }
    // Filters Notes() by kind with the channel masked off, so note-ons of all channels count, in
    // sending order.
    std::vector<int> NoteOnKeys() const
    {
        std::vector<int> keys;
        for (const Note& n : Notes())
        {
            if ((n.status & 0xF0) == 0x90)
            {
                keys.push_back(n.key);
            }
        }
        return keys;
    }
    int Count(std::string_view entry) const
    {
        return static_cast<int>(std::count(view.log.begin(), view.log.end(), entry));
    }
    // Locks are compared with unlocks and not with a fixed number, so the check also holds after
    // several runs in one test.
    void ExpectIdleAndUnlocked()
    {
        EXPECT_FALSE(controller.Playing());
        EXPECT_FALSE(player.Play());
        EXPECT_EQ(view.locks, view.unlocks);
        EXPECT_FALSE(editor.ReadOnly());
        EXPECT_EQ(view.playMidiCaption, "Play MIDI");
        EXPECT_EQ(view.animateCaption, "Play");
        EXPECT_FALSE(view.panelShown);
    }

    std::shared_ptr<platform::RecordingDevice> device =
        std::make_shared<platform::RecordingDevice>();
    notation::MemoryEditor editor;
    MemorySong song{editor};
    midi::TMidiData data;
    midi::TTrackOutputs outputs;
    platform::FakeTimer timer;
    platform::FakeClock clock;
    midi::TMidiPlayer player{timer, clock};
    midi::TMidiOutputPort port;
    notation::ScriptedPrompter prompter;
    platform::HookUiPump pump;
    RecordingView view;
    // Declared after all the services it is wired to, so they are constructed before it and
    // destroyed after it.
    PlaybackController controller{PlaybackServices{.song = song,
                                                   .midiData = data,
                                                   .trackOutputs = outputs,
                                                   .player = player,
                                                   .outputPort = port,
                                                   .prompter = prompter,
                                                   .pump = pump,
                                                   .clock = clock,
                                                   .view = view}};
    // Milliseconds that pass per pump call. A wait can end only on a step, so tests that measure
    // time choose small values.
    int stepMs = 10;
    // Runs at the end of every pump call, not once, so an action that must act a single time needs
    // its own condition. An empty one is skipped.
    std::function<void()> action;
};

TEST_F(PlaybackTest, PlayMidi_PlaysTheWholeSongAndUnlocks)
{
    SetLines({"C , x, 3, 2, 0, 1, 0,Q", OpenE(2)});
    song.tabs[0].modified = true;

    controller.PlayMidi();

    // The chord sounds from the high string down: 64, 60, 55, 52, 48, with the x string silent.
    // Fret 2 then gives 66. Six note-ons with their note-offs make the 12 messages.
    EXPECT_EQ(NoteOnKeys(), (std::vector<int>{64, 60, 55, 52, 48, 66}));
    EXPECT_EQ(Notes().size(), 12u);
    EXPECT_EQ(view.locks, 1);
    ExpectIdleAndUnlocked();
    EXPECT_EQ(Count("midi button Stop"), 1);
    EXPECT_EQ(view.lastBar, 1);
    // The modified flag set before playing must survive it, both in the tab and in the mark shown.
    EXPECT_TRUE(song.tabs[0].modified);
    EXPECT_EQ(view.modifiedMark, "*");
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(PlaybackTest, PlayMidi_LoopRepeatsUntilStopIsPressed)
{
    SetLines({OpenE(0), OpenE(1)});
    view.loop = true;
    action = [this]
    {
        const auto keys = NoteOnKeys();
        // Key 64 opens each pass, so its third note-on means the third pass has begun. The count
        // stays at 3 on later steps; without the MidiPlaying check another press could start a new
        // playback instead of stopping one.
        if (std::count(keys.begin(), keys.end(), 64) == 3 && controller.MidiPlaying())
        {
            controller.PlayMidi(); // the button reads "Stop"
        }
    };

    controller.PlayMidi();

    const auto keys = NoteOnKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 64), 3);
    EXPECT_EQ(view.locks, 1);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, PlayMidi_EscapeEndsTheLoop)
{
    SetLines({OpenE(0), OpenE(1)});
    view.loop = true;
    action = [this]
    {
        const auto keys = NoteOnKeys();
        // Key 65 is the last line of a pass, so the interrupt comes during the end of the second
        // pass, and a third must not start.
        if (std::count(keys.begin(), keys.end(), 65) == 2)
        {
            controller.Interrupt();
        }
    };

    controller.PlayMidi();

    EXPECT_TRUE(controller.InterruptSet());
    const auto keys = NoteOnKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 65), 2);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, PlayMidi_ABuildDuringThePlaybackEndsItFirst)
{
    // "Save &Midi File..." from inside the playback loop: the player must be stopped before the
    // data it reads is cleared.
    SetLines({OpenE(0, "W"), OpenE(1, "W")});
    view.loop = true;
    bool built = false;
    bool playingAfterBuild = true;
    action = [&]
    {
        // Waits for the first note so that the build really falls inside a running playback, and
        // builds once only.
        if (!built && !NoteOnKeys().empty())
        {
            built = true;
            EXPECT_EQ(controller.BuildSongTracks(), kBuildSucceeded);
            playingAfterBuild = player.Play();
        }
        if (pump.Calls() > 10000)
        {
            controller.Interrupt(); // a playback left running would never end by itself
        }
    };

    controller.PlayMidi();

    EXPECT_TRUE(built);
    EXPECT_FALSE(playingAfterBuild);
    // The second line never sounds, and the last message is the note-off of the first: ending the
    // playback also ends its sounding note.
    EXPECT_EQ(NoteOnKeys(), std::vector<int>{64});
    EXPECT_EQ(Notes().back(), (Note{0x80, 64}));
    EXPECT_EQ(data.TrackCount(), 2);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, PlayMidi_SelectionPlaysFromFirstToAfterLastSelectedLine)
{
    struct Case
    {
        std::string name;
        int firstLine;
        int lastLine;
        std::vector<int> keys;
        bool countIn = false;
    };
    const Case cases[] = {
        {"MiddleLines", 1, 2, {65, 66}},
        {"ToTheLastLine", 2, 3, {66, 67}},
        {"OneLinePlaysAll", 1, 1, {64, 65, 66, 67}},
        // The lines start after the count-in bar, and so does the range.
        {"AfterTheCountIn", 1, 2, {65, 66}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so notes of the case before would otherwise be counted
        // again.
        device->ClearEvents();
        controller.Settings().countIn = c.countIn;
        SetLines({OpenE(0), OpenE(1), OpenE(2), OpenE(3)});
        // Both ends lie inside their lines, not on a line start, so the range has to be widened to
        // whole lines.
        editor.Select(editor.LineStart(c.firstLine) + 1, editor.LineStart(c.lastLine) + 2);

        controller.PlayMidi(true);

        EXPECT_EQ(NoteOnKeys(), c.keys);
        ExpectIdleAndUnlocked();
    }
}

TEST_F(PlaybackTest, PlayMidi_FailingLineStopsBeforeAnythingSounds)
{
    // The second line has six commas where a full line has seven.
    SetLines({OpenE(0), "Bad , x, x, x, x, x,Q"});

    controller.PlayMidi();

    EXPECT_TRUE(NoteOnKeys().empty());
    EXPECT_EQ(prompter.Messages().back(),
              (notation::ScriptedPrompter::Shown{
                  notation::PromptKind::Error,
                  "Error in Guitar on line 2\r\rFix the error or delete the line.",
                  "Guitar: Error in line: Not enough commas in the line"}));
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(1));
    EXPECT_EQ(data.TrackCount(), 0);
    EXPECT_EQ(data.PPQN(), 192);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, PlayMidi_DeviceThatCannotOpenIsReported)
{
    SetLines({OpenE(0)});
    // The output port keeps device 0 open; the default device has to be opened.
    outputs.SetDefaultOutputPort(-1);
    device->SetRefuseOpen(true);

    controller.PlayMidi();

    EXPECT_EQ(prompter.LastText(), "Unable to open port");
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, ALostSoundOutputStopsEitherPlaybackSaysSoAndPlaysAgainOnceBack)
{
    SetLines({OpenE(0, "W"), OpenE(1, "W"), OpenE(2, "W")});
    struct Case
    {
        const char* name;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"MIDI", [&] { controller.PlayMidi(); }},
        {"animated", [&] { controller.PlayAnimated(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->ClearEvents();
        prompter.Clear();
        // The sound server goes away while the first note sounds.
        action = [&]
        {
            if (!NoteOnKeys().empty())
            {
                device->LoseOutput();
            }
        };
        c.play();
        EXPECT_EQ(prompter.Messages(),
                  (std::vector<notation::ScriptedPrompter::Shown>{
                      {notation::PromptKind::Error, std::string(kSoundOutputLost)}}));
        EXPECT_EQ(NoteOnKeys(), std::vector<int>{64}) << "nothing plays on into the silence";
        // The port keeps its own count of sounding notes, and it must return to zero although the
        // output is gone.
        EXPECT_EQ(port.OpenNotes(0, 64), 0);
        ExpectIdleAndUnlocked();

        // While it stays away nothing starts.
        action = nullptr;
        device->ClearEvents();
        prompter.Clear();
        c.play();
        EXPECT_EQ(prompter.Messages(),
                  (std::vector<notation::ScriptedPrompter::Shown>{
                      {notation::PromptKind::Error, std::string(kSoundOutputUnavailable)}}));
        EXPECT_TRUE(NoteOnKeys().empty());
        ExpectIdleAndUnlocked();

        // Back: the next press reopens it and the whole song plays.
        device->RestoreOutput();
        // Taken as a baseline, because the device and its count carry over from one case to the
        // next.
        const int reopens = device->ReopenCount();
        prompter.Clear();
        c.play();
        EXPECT_TRUE(prompter.Messages().empty());
        EXPECT_EQ(NoteOnKeys(), (std::vector<int>{64, 65, 66}));
        EXPECT_GT(device->ReopenCount(), reopens);
        ExpectIdleAndUnlocked();
    }
}

TEST_F(PlaybackTest, PlayMidi_ExceptionInsideTheLoopStillUnlocksAndSilences)
{
    SetLines({OpenE(0, "W")});
    action = [this]
    {
        if (!NoteOnKeys().empty())
        {
            throw std::runtime_error("window went away");
        }
    };

    // The exception must reach the caller, with the cleanup done on the way out. A whole note
    // lasts 2000 ms at tempo 120 and the throw comes as soon as it sounds, so the note-off checked
    // below is sent by the cleanup.
    EXPECT_THROW(controller.PlayMidi(), std::runtime_error);

    ExpectIdleAndUnlocked();
    const auto notes = Notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes.back(), (Note{0x80, 64}));
}

TEST_F(PlaybackTest, StopPlayback_EndsNotesOfTheOutputPort)
{
    port.NoteOn(3, 70, 100);
    port.Send(0xB3, 7, 20);

    controller.StopPlayback();

    const auto messages = device->ShortMessages();
    ASSERT_GE(messages.size(), 4u);
    // Entries 0 and 1 are the test's own two messages, so the cleanup starts at 2: a note-off for
    // key 70 on channel 3, then controller 7, the channel volume, back from 20 to 90.
    EXPECT_EQ(messages[2], platform::PackShortMessage(0x83, 70, 0));
    EXPECT_EQ(messages[3], platform::PackShortMessage(0xB3, 7, 90));
    EXPECT_EQ(port.OpenNotes(3, 70), 0);
}

TEST(PlayerDisplayTest, CountInBarsShowAsZero)
{
    struct Case
    {
        int bar;
        int beat;
        int countInBars;
        int shownBar;
        instrument::Rgb beatColour;
    };
    // Bars and beats come in counted from 0. A bar below the count-in shows 0; after that the
    // shown bar is bar - countInBars + 1, so bar 2 after two count-in bars shows 1. The first beat
    // is yellow, the others silver.
    const Case cases[] = {{0, 0, 2, 0, kYellow},
                          {1, 3, 2, 0, kSilver},
                          {2, 0, 2, 1, kYellow},
                          {5, 1, 0, 6, kSilver},
                          {0, 0, 0, 1, kYellow}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bar) + "/" + std::to_string(c.countInBars));
        const PlayerDisplay d =
            PlaybackController::DisplayFor(c.bar, c.beat, 7, 3723450, c.countInBars);
        EXPECT_EQ(d.bar, c.shownBar);
        EXPECT_EQ(d.largeBar, c.shownBar);
        EXPECT_EQ(d.beat, c.beat + 1);
        EXPECT_EQ(d.largeBeat, c.beat + 1);
        EXPECT_EQ(d.largeBeatColour, c.beatColour);
        EXPECT_EQ(d.tick, 7);
        EXPECT_EQ(d.timeText, "01:02:03.45");
    }
}

TEST_F(PlaybackTest, PositionDisplayFollowsThePlayerDuringCountIn)
{
    SetLines({OpenE(0)});
    controller.Settings().countIn = true;
    controller.Settings().countInBars = "2";
    action = [this] { controller.UpdatePositionDisplay(); };

    controller.PlayMidi();

    ASSERT_FALSE(view.displays.empty());
    EXPECT_EQ(view.displays.front().largeBar, 0);
    EXPECT_EQ(view.displays.back().largeBar, 1);
    // The label counts the song's own bars only: one quarter note after two count-in bars gives 1,
    // not 3.
    EXPECT_EQ(view.lastBar, 1);
    // Two bars of 4/4 clicks, then the note.
    const auto keys = NoteOnKeys();
    EXPECT_EQ(keys.size(), 9u);
    EXPECT_EQ(keys.back(), 64);
}

// The last-bar label counts as the bar label does, and a song that ends on a bar line ends in
// the bar before it: the bar shown never passes the last bar.
TEST_F(PlaybackTest, PositionDisplayNeverPassesTheLastBar)
{
    // Seven quarters end inside bar 2, eight exactly on its closing bar line, and nine reach into
    // bar 3.
    for (const int quarters : {7, 8, 9})
    {
        SCOPED_TRACE(quarters);
        SetLines(std::vector<std::string>(static_cast<std::size_t>(quarters), OpenE(0)));
        view.displays.clear();
        action = [this] { controller.UpdatePositionDisplay(); };

        controller.PlayMidi();

        EXPECT_EQ(view.lastBar, quarters > 8 ? 3 : 2);
        ASSERT_FALSE(view.displays.empty());
        EXPECT_EQ(view.displays.back().largeBar, view.lastBar);
        for (const PlayerDisplay& display : view.displays)
        {
            EXPECT_LE(display.largeBar, view.lastBar);
        }
    }
}

TEST_F(PlaybackTest, PlayAnimated_WaitsEachLineAndRestoresTheTempo)
{
    SetLines({OpenE(0), "*Tempo 60", OpenE(1), "", "*** Bar 2 ***"});
    stepMs = 1;
    editor.Select(3, 5);
    const std::int64_t start = clock.NowMs();

    controller.PlayAnimated();

    // A quarter lasts 500 ms at tempo 120 and 1000 ms at 60. The tempo line, the empty line and
    // the bar heading take no time.
    EXPECT_EQ(clock.NowMs() - start, 500 + 1000);
    EXPECT_EQ(Notes(), (std::vector<Note>{{0x90, 64}, {0x80, 64}, {0x90, 65}, {0x80, 65}}));
    // The tempo line changes the tempo for the pass only, so the song and its label must be back
    // at 120 afterwards.
    EXPECT_EQ(song.tempo, 120);
    EXPECT_EQ(view.tempoLabel, "Tempo: 120");
    // Each line as it sounds, then the caret line once more at the end.
    EXPECT_EQ(view.neckChords.size(), 3u);
    EXPECT_EQ(editor.SelectionStart(), 3);
    EXPECT_EQ(editor.SelectionEnd(), 5);
    EXPECT_EQ(view.animateFont, kGreen);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, PlayAnimated_SoundsTheSameKeysAsTheBuiltTracks)
{
    song.tabs[0].source.transpose = 1;
    song.tabs[0].source.tuning = "252424242424";
    song.songKey = -2;
    SetLines({OpenE(0), "*Transpose 2", OpenE(1), "C , x, 3, 2, 0, 1, 0,E"});
    stepMs = 50;

    controller.PlayAnimated();
    // Read before the build below, whose keys come from the track data and not from the device.
    const auto animated = NoteOnKeys();

    ASSERT_EQ(controller.BuildSongTracks(), kBuildSucceeded);
    std::vector<int> built;
    for (const auto& e : testing::ChannelEvents(data, 1, 0x90))
    {
        built.push_back(e.data1);
    }
    EXPECT_EQ(animated, built);
    // Fret 0 starts at 64; transpose adds 1, the tuning 1 and the song key takes 2 off, giving 64
    // again. The Transpose line comes later and has no part in the first key.
    EXPECT_EQ(animated.front(), 64 + 1 + 1 - 2);
}

TEST_F(PlaybackTest, PlayAnimated_ReportsAFailingLineAndPlaysNothing)
{
    SetLines({OpenE(0), OpenE(25)});

    controller.PlayAnimated();

    EXPECT_EQ(prompter.Messages().back(),
              (notation::ScriptedPrompter::Shown{
                  notation::PromptKind::Error, "Error in line 2",
                  "Fret number ( 25 ) can be no higher than 24  Please fix errors before "
                  "proceeding."}));
    // The first line is valid but stays silent too: the text is checked before anything sounds,
    // and before the window is locked.
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(view.locks, 0);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(1));
}

TEST_F(PlaybackTest, PlayAnimated_StopPressEndsTheSoundingLine)
{
    SetLines({OpenE(0, "W"), OpenE(1)});
    view.loop = true;
    action = [this]
    {
        // Twenty steps of 10 ms are 200 ms, well within the 2000 ms of the whole note. Testing for
        // the exact call makes the press happen once.
        if (!Notes().empty() && controller.AnimatedPlaying() && pump.Calls() == 20)
        {
            controller.PlayAnimated(); // the button reads "Stop"
        }
    };

    controller.PlayAnimated();

    EXPECT_EQ(Notes(), (std::vector<Note>{{0x90, 64}, {0x80, 64}}));
    // The stop request must be used up, or it would end the next playback as well. The loop
    // setting, in contrast, stays as the user left it.
    EXPECT_FALSE(pump.StopRequested());
    EXPECT_TRUE(view.loop);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, PlayAnimated_FromTheCaretLine)
{
    SetLines({OpenE(0), OpenE(1), OpenE(2)});
    // With a caret and no selection, animated playback runs from that line to the end of the text.
    editor.SetCaretPosition(editor.LineStart(1));

    controller.PlayAnimated(true);

    EXPECT_EQ(NoteOnKeys(), (std::vector<int>{65, 66}));
}

TEST_F(PlaybackTest, PlayAnimated_LoopRepeatsUntilEscape)
{
    SetLines({OpenE(0), "*Channel 4", OpenE(1)});
    view.loop = true;
    action = [this]
    {
        // Each pass has two notes, so the fifth note-on is the first of the third pass.
        if (NoteOnKeys().size() == 5)
        {
            controller.Interrupt();
        }
    };

    controller.PlayAnimated();

    EXPECT_EQ(NoteOnKeys(), (std::vector<int>{64, 65, 64, 65, 64}));
    // The channel command holds for the rest of a pass only.
    const auto notes = Notes();
    // Note-ons and note-offs alternate, so the even entries are note-ons. Channel 4 in the text is
    // 3 in the status byte, hence 0x93, and the next pass starts on 0x90 again.
    EXPECT_EQ(notes[0].status, 0x90);
    EXPECT_EQ(notes[2].status, 0x93);
    EXPECT_EQ(notes[4].status, 0x90);
    ExpectIdleAndUnlocked();
}

TEST_F(PlaybackTest, Wait_EndsEarlyOnTheStopRequest)
{
    stepMs = 5;
    action = [this]
    {
        if (pump.Calls() == 4)
        {
            pump.RequestStop();
        }
    };
    const std::int64_t start = clock.NowMs();
    EXPECT_FALSE(controller.Wait(1000));
    // The clock moves before the action runs, so the fourth step still counts: 4 x 5 ms = 20 ms of
    // the 1000 asked for.
    EXPECT_EQ(clock.NowMs() - start, 20);
    // The request stays set until cleared; the wait below needs it gone to run its full 30 ms and
    // return true.
    pump.ClearStop();
    action = nullptr;
    EXPECT_TRUE(controller.Wait(30));
}

} // namespace
} // namespace quillon::sequencing
