/*
 * Drives a NeckPresenter with clicks, mouse moves and line changes, and checks the tab text, the
 * board's marks, the status text and the MIDI messages that result. The editor is in memory, and
 * the MIDI device and the view record what reaches them. The caret line decides what a click
 * edits, so tests place the caret with MoveCaretTo, which also tells the presenter about it.
 * Messages and clock time add up within a test, so a test interested in a later click clears the
 * messages or notes the time first.
 */
#include "NeckTestSupport.h"

#include <midi/cmpMidiData.h>
#include <sequencing/DocumentSong.h>
#include <sequencing/TrackGeneration.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon::neck
{
namespace
{

using Lines = std::vector<std::string>;

constexpr int kGuitarChannel = 5; // the first guitar tab's channel
// A MIDI status byte holds the message kind in its high four bits and the channel in its low four,
// so a note-on for channel 5 is 0x95.
constexpr int kNoteOn = 0x90 | kGuitarChannel;
constexpr int kNoteOff = 0x80 | kGuitarChannel;
constexpr int kProgram = 0xC0 | kGuitarChannel;

// The note-on keys among messages.
std::vector<int> NoteOnKeys(const std::vector<Message>& messages)
{
    std::vector<int> keys;
    for (const Message& m : messages)
    {
        // Masking off the channel accepts a note-on from any tab. MIDI treats a note-on with
        // velocity 0 as a note-off, so those are left out.
        if ((m.status & 0xF0) == 0x90 && m.data2 > 0)
        {
            keys.push_back(m.data1);
        }
    }
    // Sorting makes chord checks independent of the order in which the strings are sounded.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// GoogleTest builds a new fixture for each test, so every test starts with a new program. The two
// references point into program, which must therefore stay declared before them.
class NeckClickTest : public ::testing::Test
{
protected:
    NeckProgram program;
    NeckPresenter& neck = program.neck;
    notation::MemoryEditor& editor = program.editor;
};

TEST_F(NeckClickTest, LeftClickWritesTheLineSoundsItAndLeavesTheCaretBelow)
{
    // The code includes the space that follows the last comma, which is why a line ends in ", E".
    ASSERT_EQ(program.document.DurationCode(), " E");
    // Slot 5 is string 6, whose fret comes first after the name, while slot 0 comes last. Its open
    // key is 40, so fret 3 sounds 43.
    neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);

    EXPECT_EQ(editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, x, E", ""}));
    EXPECT_EQ(editor.CaretLine(), 1);
    EXPECT_EQ(editor.CaretPosition(), editor.LineStart(1));
    // The tab's sound, then MIDI 43 for 100 ms (the pump moves the clock 40 ms a pass).
    EXPECT_EQ(program.rig.Sent(), (std::vector<Message>{{kProgram, 24, 0},
                                                         {kNoteOn, 43, 100},
                                                         {kNoteOff, 43, 0}}));
    // The clock ends at 120 and not at 100 because time moves in whole passes: 40 and 80 are too
    // short, and 120 is the first value past the limit.
    EXPECT_EQ(program.rig.clock.NowMs(), 120);
    // The caret now stands on the empty line, so no position may stay marked, not even the one
    // just clicked.
    for (int slot = 0; slot < 6; ++slot)
    {
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            EXPECT_FALSE(neck.Board().NoteMarked(slot, fret));
        }
    }
    EXPECT_TRUE(program.document.Current().modified);
    EXPECT_EQ(program.songView.statusPanels[1], "*");

    // The next click enters the next note of the melody on the fresh line.
    neck.NeckClick({.slot = 4, .fret = 2}, NeckButton::Left, false);
    EXPECT_EQ(editor.Lines(),
              (Lines{"Guitar, 3, x, x, x, x, x, E", "Guitar, x, 2, x, x, x, x, E", ""}));
}

TEST_F(NeckClickTest, ALeftClickOnAFretTheCaretLineShowsWritesThatNoteOnTheNewLine)
{
    // The caret line marks the open A string; a left click there repeats the note below it.
    editor.SetLines({"Am , x, 0, 2, 2, 1, 0, Q"});
    program.MoveCaretTo(0);
    ASSERT_TRUE(neck.Board().NoteMarked(4, 0));
    // A left click does not toggle: the marked string is written again on a line of its own, and
    // the caret line keeps its text.
    neck.NeckClick({.slot = 4, .fret = 0}, NeckButton::Left, false);
    EXPECT_EQ(editor.Lines(),
              (Lines{"Am , x, 0, 2, 2, 1, 0, Q", "Guitar, x, 0, x, x, x, x, E", ""}));
}

TEST(NeckEmptyEditorTest, TheFirstClickAndTheFirstRestWriteIntoAnEmptyWindowEditor)
{
    BasicNeckProgram<WindowLikeEditor> program;
    program.neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);
    EXPECT_EQ(program.editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, x, E", ""}));
    // Emptying the editor again gives the rest the same start as the click had, a text without a
    // single line, where inserting an empty line has no effect.
    program.editor.SetLines({});
    program.neck.InsertRest();
    EXPECT_EQ(program.editor.Lines(), (Lines{"Rest , x, x, x, x, x, x, E", ""}));
    EXPECT_EQ(program.editor.CaretLine(), 1);
}

TEST_F(NeckClickTest, RightClickAddsTheStringAndSoundsTheChordAndASecondRemovesIt)
{
    neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);
    program.MoveCaretTo(0);
    EXPECT_TRUE(neck.Board().NoteMarked(5, 3));
    // Without this the notes of the left click above would be counted with the chord.
    program.rig.device->ClearEvents();
    const std::int64_t before = program.rig.clock.NowMs();

    neck.NeckClick({.slot = 0, .fret = 0}, NeckButton::Right, false);
    EXPECT_EQ(editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, 0, E", ""}));
    // The whole line sounds, not just the added string: 40 + 3 = 43 for string 6 and 64 for the
    // open string 1.
    EXPECT_EQ(NoteOnKeys(program.rig.Sent()), (std::vector<int>{43, 64}));
    EXPECT_GE(program.rig.clock.NowMs() - before, kClickChordMs);
    EXPECT_TRUE(neck.Board().NoteMarked(0, 0));
    // The caret stays on the edited line, unlike after a left click, so the next right click on
    // the same position finds its own note and turns it back into x.
    EXPECT_EQ(editor.CaretLine(), 0);

    neck.NeckClick({.slot = 0, .fret = 0}, NeckButton::Right, false);
    EXPECT_EQ(editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, x, E", ""}));
    EXPECT_FALSE(neck.Board().NoteMarked(0, 0));
}

TEST_F(NeckClickTest, MiddleClickBuildsTheChordLikeTheRightButton)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    program.MoveCaretTo(0);
    neck.NeckClick({.slot = 5, .fret = 0}, NeckButton::Middle, false);
    // Editing a string rewrites the line with even spacing, so "C ," becomes "C," and "0,Q"
    // becomes "0, Q". No empty line is added below.
    EXPECT_EQ(editor.Lines(), (Lines{"C, 0, 3, 2, 0, 1, 0, Q"}));
    // From string 6 to string 1 the keys are 40 + 0, 45 + 3, 50 + 2, 55 + 0, 59 + 1 and 64 + 0.
    EXPECT_EQ(NoteOnKeys(program.rig.Sent()), (std::vector<int>{40, 48, 52, 55, 60, 64}));
}

TEST_F(NeckClickTest, ALineThatIsNoNoteLineGetsATemplateThatTakesTheClick)
{
    // One line is a command and the other has too few fields. Both are kept and pushed down below
    // the new line and the empty line that holds the caret.
    for (const std::string bad : {"*Tempo 90", "C , x, 3"})
    {
        SCOPED_TRACE(bad);
        editor.SetLines({bad});
        neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);
        EXPECT_EQ(editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, x, E", "", bad}));
        EXPECT_EQ(editor.CaretLine(), 1);
    }
}

TEST_F(NeckClickTest, ClicksDoNothingWhilePlaying)
{
    neck.SetBusy(true);
    EXPECT_FALSE(program.view.shown.enabled);
    neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);
    neck.InsertRest();
    EXPECT_TRUE(editor.Lines().empty());
    EXPECT_TRUE(program.rig.Sent().empty());
    neck.SetBusy(false);
    // The same click that was ignored now writes its line and the empty one below, so the busy
    // state leaves nothing behind.
    neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);
    EXPECT_EQ(editor.LineCount(), 2);
}

TEST_F(NeckClickTest, CtrlLeftClickOpensTheNoteDurationDialogOnly)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    // Value 2 in the plain row is the half note, written as H.
    program.view.noteChoices.push_back(NoteChoice{.row = kPlainRow, .value = 2});
    neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, true);
    EXPECT_EQ(program.view.noteDialogs, (std::vector<NoteSelectMode>{NoteSelectMode::MakeCurrent}));
    // Only the duration at the end changes. The clicked position, string 6 at fret 3, does not
    // enter the line.
    EXPECT_EQ(editor.Lines(), (Lines{"C , x, 3, 2, 0, 1, 0, H"}));
    EXPECT_TRUE(program.rig.Sent().empty());
}

TEST_F(NeckClickTest, ScaleRestrictorAcceptsOnlyScaleMarkersWhileAScaleIsShown)
{
    const PaintArea area{1000, 240, 1021};
    const NeckGeometry g = neck.Geometry(area);
    const auto centre = [](const NeckRect& r)
    { return std::pair{r.x + r.width / 2, r.y + r.height / 2}; };

    neck.ScaleLabelClicked(); // C major after a new song
    ASSERT_TRUE(neck.Board().ScaleShown());
    // String 6 at fret 2 is key 42, an F#. It has no scale marker, so the click hits a plain note
    // position and is refused.
    const auto [fx, fy] = centre(g.NoteMarker(5, 2)); // F#, not in C major
    neck.MouseDown(area, fx, fy, NeckButton::Left, false);
    EXPECT_TRUE(editor.Lines().empty());

    const auto [gx, gy] = centre(g.ScaleMarker(5, 3)); // G
    neck.MouseDown(area, gx, gy, NeckButton::Left, false);
    EXPECT_EQ(editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, x, E", ""}));

    // Clearing the scale (right button on "Scale:") lifts the restriction.
    neck.ScaleLabelRightPressed();
    neck.MouseDown(area, fx, fy, NeckButton::Left, false);
    // The same point that was refused before now writes a line, at index 1 because the caret was
    // left below the G.
    EXPECT_EQ(editor.Line(1), "Guitar, 2, x, x, x, x, x, E");

    // With the option off a shown scale restricts nothing.
    neck.ScaleLabelClicked();
    neck.SetOptions({.scaleRestrictor = false});
    neck.MouseDown(area, fx, fy, NeckButton::Left, false);
    // Three note lines and the empty caret line make four.
    EXPECT_EQ(editor.LineCount(), 4);
}

TEST_F(NeckClickTest, AClickedNoteSoundsTheKeyPlayMidiSendsForItsLine)
{
    song::TTabStorage& tab = program.document.Current();
    tab.transpose = 3;
    // Each pair of digits belongs to one slot, starting with slot 0, and 24 means no change. The
    // final 22 therefore lowers slot 5 by two semitones.
    tab.tuning = "242424242422"; // string 6 down to D
    program.document.SetSongKey(2);
    neck.NeckClick({.slot = 5, .fret = 3}, NeckButton::Left, false);
    const std::vector<int> clicked = NoteOnKeys(program.rig.Sent());

    // The same document is built into MIDI tracks as for playing, so a click and playback must
    // agree on tuning, transposition and song key.
    sequencing::DocumentSong song(program.document);
    midi::TMidiData data;
    sequencing::NullSequencingView view;
    sequencing::TrackBuildContext context{
        .song = song, .midiData = data, .prompter = program.prompter, .view = view, .settings = {}};
    ASSERT_EQ(sequencing::BuildSongTracks(context), sequencing::kBuildSucceeded);
    std::vector<int> played;
    const midi::TMidiTrackStream* track = data.Tracks(1);
    ASSERT_NE(track, nullptr);
    for (int i = 0; i < track->EventCount(); ++i)
    {
        if (track->EventAt(i)->IsNoteOn())
        {
            played.push_back(track->EventAt(i)->Data1());
        }
    }
    // 43 less 2 for the tuning, plus 3 for the tab's transposition and 2 for the song key, gives
    // 46.
    EXPECT_EQ(clicked, (std::vector<int>{43 - 2 + 3 + 2}));
    EXPECT_EQ(played, clicked);
}

TEST(SoundKeysTest, UnusedSlotsAndOutOfRangeKeysStaySilent)
{
    // A highest index of 3 means four strings, which occupy slots 2 to 5. Their pairs are 12, an
    // octave below 24, so 55 becomes 43 and 40 becomes 28.
    song::TTabStorage bass;
    bass.highestStringIndex = 3;
    bass.tuning = "242412121212";
    // Slots 0 and 1 are not on a bass; slot 2 (G string) at fret 0 sounds 43.
    EXPECT_EQ(SoundKeys({64, 59, 55, 50, 45, 40}, bass, 0), (SlotNotes{-1, -1, 43, 38, 33, 28}));
    bass.transpose = -30; // below key 0
    // Slot 2 gives 55 - 12 - 30 = 13, which sounds. Slot 4 gives 255 - 12 - 30 = 213, above MIDI's
    // highest key 127, so it turns into -1.
    EXPECT_EQ(SoundKeys({-1, -1, 55, -1, 255, -1}, bass, 0), (SlotNotes{-1, -1, 13, -1, -1, -1}));
    // 30 - 12 - 30 = -12 lies below key 0.
    EXPECT_EQ(SoundKeys({-1, -1, -1, -1, 30, -1}, bass, 0), (SlotNotes{-1, -1, -1, -1, -1, -1}));
    bass.transpose = 250; // beyond 255: nothing sounds at all
    EXPECT_EQ(SoundKeys({-1, -1, 55, -1, 1, -1}, bass, 0), (SlotNotes{-1, -1, -1, -1, -1, -1}));
}

TEST_F(NeckClickTest, SoundNotesUsesTheTabsChannelAndVolumeAndStopsOnRequest)
{
    song::TTabStorage& tab = program.document.Current();
    tab.volume = 90;
    // The stop is requested in the first pass, so the 1000 ms end after one step. The note-off
    // must still be sent, or the note would hang.
    program.rig.onPump = [](platform::HookUiPump& pump) { pump.RequestStop(); };
    const bool ranOut = SoundNotes({program.rig.port, program.rig.pump, program.rig.clock}, tab, 0,
                                   {-1, -1, -1, -1, -1, 40}, -1, -1, true, 1000);
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(program.rig.Sent(),
              (std::vector<Message>{{kNoteOn, 40, 90}, {kNoteOff, 40, 0}}));
    EXPECT_EQ(program.rig.clock.NowMs(), SoundRig::kStepMs);
}

TEST_F(NeckClickTest, SoundNotesAsksALostSoundOutputBackFirst)
{
    program.rig.device->LoseOutput();
    program.rig.device->RestoreOutput();
    // The port still counts as lost although the device is back, because nothing has reopened it
    // yet. SoundNotes has to do that before it sends.
    ASSERT_TRUE(program.rig.port.DeviceLost());
    SoundNotes({program.rig.port, program.rig.pump, program.rig.clock}, program.document.Current(),
               0, {-1, -1, -1, -1, -1, 40}, -1, -1, true, 40);
    EXPECT_EQ(program.rig.device->ReopenCount(), 1);
    EXPECT_FALSE(program.rig.port.DeviceLost());
    EXPECT_EQ(NoteOnKeys(program.rig.Sent()), (std::vector<int>{40}));
}

TEST_F(NeckClickTest, ShowLineOnNeckShowsGoodLinesAndClearsForEveryOther)
{
    // After the good line come a comment line, an empty line, a line with a fret past the neck's
    // end and a line with an empty name. Index 5 lies behind the last line.
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q", "*** Bar 1 ***", "", "C , x, 33, 2, 0, 1, 0,Q",
                     " , x, 3, 2, 0, 1, 0,Q"});
    EXPECT_TRUE(neck.ShowLineOnNeck(0));
    EXPECT_TRUE(neck.Board().NoteMarked(4, 3));
    EXPECT_TRUE(neck.Board().NoteMarked(0, 0));
    EXPECT_FALSE(neck.Board().NoteMarked(5, 0));
    for (int line = 1; line <= 5; ++line)
    {
        // Showing the good line again puts its marks back, so each bad line has something to
        // clear.
        EXPECT_TRUE(neck.ShowLineOnNeck(0));
        EXPECT_FALSE(neck.ShowLineOnNeck(line)) << line;
        EXPECT_FALSE(neck.Board().NoteMarked(4, 3)) << line;
    }
}

TEST_F(NeckClickTest, SetLineFretKeepsAnExtendedLineExtended)
{
    editor.SetLines({"C, x, 3|E|100|T, 2, 0, 1, 0, Q", "*Tempo 90", "Rest, x, x, x, x, x, x,"});
    // The arguments are line, slot and fret. Changing slot 0 must leave the extra fields of string
    // 5 as they are.
    neck.SetLineFret(0, 0, 3);
    EXPECT_EQ(editor.Line(0), "C, x, 3|E|100|T, 2, 0, 1, 3, Q");
    // A fret of -1 writes x, and the string's extra fields go with the note.
    neck.SetLineFret(0, 4, -1);
    EXPECT_EQ(editor.Line(0), "C, x, x, 2, 0, 1, 3, Q");
    // A command line and a line with nothing after its last comma are left unchanged.
    neck.SetLineFret(1, 0, 3);
    neck.SetLineFret(2, 0, 3);
    EXPECT_EQ(editor.Line(1), "*Tempo 90");
    EXPECT_EQ(editor.Line(2), "Rest, x, x, x, x, x, x,");
}

TEST_F(NeckClickTest, HoverShowsTheNoteInTheStatusBarAndThePositionHint)
{
    const PaintArea area{1000, 240, 1021};
    const NeckRect r = neck.Geometry(area).NoteMarker(0, 2);
    neck.MouseMove(area, r.x + 5, r.y + 5);
    // Slot 0 at fret 2 is key 64 + 2 = 66. The hint counts strings from 1, so slot 0 reads as
    // String 1.
    EXPECT_EQ(program.view.statusText, "Gb/F#");
    EXPECT_EQ(neck.LastHover().hint, "Gb/F# (String: 1 Fret: 2)");
    EXPECT_EQ(neck.HintAt(area, r.x + 5, r.y + 5), "Gb/F# (String: 1 Fret: 2)");
    EXPECT_EQ(neck.HintAt(area, 1, 1), "");

    // The panel was emptied while the mouse was away (over the editor, say): coming back to the
    // same position names the note again.
    program.view.statusText.clear();
    neck.MouseMove(area, r.x + 6, r.y + 6);
    EXPECT_EQ(program.view.statusText, "Gb/F#");
}

} // namespace
} // namespace quillon::neck
