/*
 * Checks how the duration controls, the rest button, the duration dialog and the scale labels
 * change the tab text, the document and what the view shows. A chosen duration is held as a code
 * in the document, and the buttons also write it into the selected note lines, or into the caret
 * line without a selection. A one-time choice changes lines but not the code, while a preset or
 * another window's choice changes the code but no lines. Dialog answers are queued in the view
 * before the call that opens the dialog.
 */
#include "NeckTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::neck
{
namespace
{

using Lines = std::vector<std::string>;
using notation::PromptAnswer;
using notation::PromptKind;

class NoteValuesTest : public ::testing::Test
{
protected:
    void SelectAll() { editor.Select(0, editor.TextLength()); }

    // The references below point into program, so it has to be declared first.
    NeckProgram program;
    NeckPresenter& neck = program.neck;
    notation::MemoryEditor& editor = program.editor;
};

const Lines kSong = {"C , x, 3, 2, 0, 1, 0,Q", "*Tempo 90", "G , 3, 2, 0, 0, 0, 3, Q",
                     "bad line",                "",          " , x, x, x, x, x, x, Q",
                     "Am, x, 0, 2, 2, 1, 0, H"};

TEST_F(NoteValuesTest, ADurationButtonRewritesTheSelectedNoteLinesOnly)
{
    editor.SetLines(kSong);
    SelectAll();
    // The values run from 1 for W through H, Q and E to 5 for S.
    neck.NoteValueClicked(1); // F5, whole note
    EXPECT_EQ(editor.Lines(),
              (Lines{"C , x, 3, 2, 0, 1, 0, W", "*Tempo 90", "G , 3, 2, 0, 0, 0, 3, W", "bad line",
                     "", " , x, x, x, x, x, x, Q", "Am, x, 0, 2, 2, 1, 0, W"}));
    EXPECT_EQ(program.document.DurationCode(), " W");
    EXPECT_EQ(program.view.shown.restLetter, 'W');
    EXPECT_EQ(program.view.shown.noteValues.pressed, 1);
    // The lines stay selected, the editor is updated once and the tab is modified.
    EXPECT_EQ(editor.SelectionStart(), 0);
    // The first line grew by one character when "0,Q" became "0, W", so the selection's end has to
    // be worked out again after the rewrite.
    EXPECT_EQ(editor.SelectionEnd(), editor.TextLength());
    // A depth of 0 means that each begin of an update was matched by an end.
    EXPECT_EQ(editor.UpdateDepth(), 0);
    EXPECT_TRUE(program.document.Current().modified);
    EXPECT_EQ(program.view.cursor, (std::vector<bool>{true, false}));
}

TEST_F(NoteValuesTest, ASelectionOfWholeLinesEndsBeforeTheNextLine)
{
    editor.SetLines(kSong);
    editor.Select(editor.LineStart(1), editor.LineStart(3));
    neck.NoteValueClicked(5);
    EXPECT_EQ(editor.Line(0), kSong[0]);
    EXPECT_EQ(editor.Line(2), "G , 3, 2, 0, 0, 0, 3, S");
    EXPECT_EQ(editor.Line(6), kSong[6]);
}

TEST_F(NoteValuesTest, WithoutASelectionTheCaretLineIsRewrittenAndSelected)
{
    editor.SetLines(kSong);
    program.MoveCaretTo(2);
    neck.NoteValueClicked(4);
    EXPECT_EQ(editor.Line(2), "G , 3, 2, 0, 0, 0, 3, E");
    EXPECT_EQ(editor.Line(0), kSong[0]);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(2));
    // 3 characters for "G ,", 6 times 3 for the frets and 2 for " E" make 23, so the line break
    // stays outside the selection.
    EXPECT_EQ(editor.SelectionEnd(), editor.LineStart(2) + 23);
}

TEST_F(NoteValuesTest, AStopRequestAsksWhetherToStop)
{
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No})
    {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "Yes" : "No");
        // Messages from the first round would otherwise still be in front when the second round
        // looks at the first message.
        program.prompter.Clear();
        editor.SetLines(kSong);
        SelectAll();
        // Every pass of the pump asks for a stop again, so a single No is not enough and the No
        // round queues five more.
        program.rig.onPump = [](platform::HookUiPump& pump) { pump.RequestStop(); };
        program.prompter.Answer(answer);
        if (answer == PromptAnswer::No)
        {
            for (int i = 0; i < 5; ++i)
            {
                program.prompter.Answer(PromptAnswer::No);
            }
        }
        neck.NoteValueClicked(2);
        EXPECT_EQ(program.prompter.Messages().front(),
                  (notation::ScriptedPrompter::Shown{PromptKind::YesNo,
                                                     "Process not completed. Stop anyways?"}));
        const bool stopped = answer == PromptAnswer::Yes;
        // The first line is rewritten before the question comes up, and answering Yes does not
        // take that change back.
        EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, H");
        EXPECT_EQ(editor.Line(2), stopped ? kSong[2] : "G , 3, 2, 0, 0, 0, 3, H");
        EXPECT_EQ(editor.Line(6), stopped ? kSong[6] : "Am, x, 0, 2, 2, 1, 0, H");
        // Stopping early must also end the editor's update.
        EXPECT_EQ(editor.UpdateDepth(), 0);
    }
}

TEST_F(NoteValuesTest, DottedAndTripletExcludeEachOther)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    neck.DottedClicked(true);
    EXPECT_EQ(program.document.DurationCode(), " .E");
    // The control's full code replaces the line's duration, so Q becomes .E and not .Q.
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, .E");
    neck.TripletClicked(true);
    EXPECT_FALSE(program.view.shown.noteValues.dotted);
    EXPECT_TRUE(program.view.shown.noteValues.triplet);
    EXPECT_EQ(program.document.DurationCode(), " /E");
    // The rest letter leaves out the dot or slash in front of the code.
    EXPECT_EQ(program.view.shown.restLetter, 'E');
    neck.TripletClicked(false);
    EXPECT_EQ(program.document.DurationCode(), " E");
}

TEST_F(NoteValuesTest, PresetTabDurationSetsTheControlsAndTheCode)
{
    struct Case
    {
        int selection;
        NoteValueState state;
        std::string_view code;
    };
    // A selection is the note value plus 100 if dotted or 1000 if triplet, so 105 is a dotted S
    // and 1004 a triplet E. The 9 matches no note value and falls back to the quarter note.
    const Case cases[] = {
        {2, {2, false, false}, " H"},
        {105, {5, true, false}, " .S"},
        {1004, {4, false, true}, " /E"},
        {9, {kQuarterNote, false, false}, " Q"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selection);
        neck.PresetTabDuration(c.selection);
        EXPECT_EQ(program.view.shown.noteValues, c.state);
        EXPECT_EQ(program.document.DurationCode(), c.code);
        neck.StoreTabDuration();
        // Storing writes the number of the state shown, so the 9 is replaced by the quarter note's
        // own number.
        EXPECT_EQ(program.document.Current().durationSelection, c.state.Selection());
    }
    EXPECT_TRUE(editor.Lines().empty()); // a preset writes no line
}

TEST_F(NoteValuesTest, RestGoesBelowANonEmptyLineNeverOverIt)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    neck.InsertRest();
    EXPECT_EQ(editor.Lines(), (Lines{"C , x, 3, 2, 0, 1, 0,Q", "Rest , x, x, x, x, x, x, E", ""}));
    EXPECT_EQ(editor.CaretLine(), 2);
    // On the empty caret line it goes into that line.
    neck.InsertRest();
    EXPECT_EQ(editor.LineCount(), 4);
    EXPECT_EQ(editor.Line(2), "Rest , x, x, x, x, x, x, E");
    // A selection shrinks to its first line first.
    editor.Select(0, editor.TextLength());
    neck.InsertRest();
    EXPECT_EQ(editor.Line(1), "Rest , x, x, x, x, x, x, E");
    EXPECT_EQ(editor.LineCount(), 6);
    EXPECT_TRUE(program.document.Current().modified);
}

TEST_F(NoteValuesTest, TheDialogMakesItsChoiceCurrentOrUsesItOnce)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    // Each opened dialog takes one answer from the front, and nullopt stands for Cancel.
    program.view.noteChoices = {NoteChoice{kDottedRow, 2}, NoteChoice{kTripletRow, 1},
                                std::nullopt};
    neck.NoteDurationSelectorClicked();
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, .H");
    EXPECT_EQ(program.document.DurationCode(), " .H");
    EXPECT_EQ(program.view.shown.noteValues, (NoteValueState{2, true, false}));

    neck.TemporaryDurationClicked();
    // The one-time choice reaches the line only. The current code and the rest letter keep the
    // dotted half note.
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, /W");
    EXPECT_EQ(program.document.DurationCode(), " .H");
    EXPECT_EQ(program.view.shown.restLetter, 'H');

    // Cancel changes nothing; Ctrl+left on the neck opens the mode last used.
    neck.NeckClick({.slot = 0, .fret = 0}, NeckButton::Left, true);
    EXPECT_EQ(program.view.noteDialogs,
              (std::vector<NoteSelectMode>{NoteSelectMode::MakeCurrent, NoteSelectMode::OneTime,
                                           NoteSelectMode::OneTime}));
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, /W");
}

TEST_F(NoteValuesTest, AnotherWindowsDurationChoiceBecomesCurrentWithoutRewritingLines)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    program.view.noteChoices = {NoteChoice{kTripletRow, 3}, std::nullopt};
    EXPECT_EQ(neck.SelectCurrentDuration(), " /Q");
    EXPECT_EQ(program.view.noteDialogs, (std::vector<NoteSelectMode>{NoteSelectMode::MakeCurrent}));
    EXPECT_EQ(program.document.DurationCode(), " /Q");
    EXPECT_EQ(program.view.shown.noteValues, (NoteValueState{3, false, true}));
    EXPECT_EQ(program.view.shown.restLetter, 'Q');
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0,Q");
    // Choosing a duration for another window edits no text, so the tab must not count as modified.
    EXPECT_FALSE(program.document.Current().modified);
    // Cancel keeps the current duration.
    EXPECT_EQ(neck.SelectCurrentDuration(), std::nullopt);
    EXPECT_EQ(program.document.DurationCode(), " /Q");
}

TEST_F(NoteValuesTest, TemporaryDurationOnAnEmptyEditorAsksForMusicFirst)
{
    neck.TemporaryDurationClicked();
    // The check for an empty editor comes before the dialog, so the user is not asked for a
    // duration that has no line to go to.
    EXPECT_TRUE(program.view.noteDialogs.empty());
    EXPECT_EQ(program.prompter.Messages(),
              (std::vector<notation::ScriptedPrompter::Shown>{
                  {PromptKind::Information, "First, please click on the instrument neck and "
                                            "enter at least one line of music"}}));
}

TEST_F(NoteValuesTest, KeyAndTypeLabelsShowTheScaleAndTheTabRemembersIt)
{
    program.view.keyChoices = {1};
    neck.KeyLabelClicked();
    EXPECT_EQ(program.view.shown.keyLabel, "   A   ");
    EXPECT_TRUE(neck.Board().ScaleShown());
    // Slot 4 at fret 0 is key 45, an A.
    EXPECT_EQ(neck.Board().Scale(4, 0).degree, 1); // A major: the open A string is the root

    program.view.scaleChoices = {
        ScaleTypeChoice{ScaleTypeOutcome::Chosen, "Pentatonic (Minor)          =MWWMW"},
        ScaleTypeChoice{ScaleTypeOutcome::Cleared, {}}};
    neck.TypeLabelClicked();
    // The label shows just the name, while the document keeps the full entry with its padding and
    // step pattern.
    EXPECT_EQ(program.view.shown.typeLabel, "Pentatonic (Minor)");
    // The steps 3, 2, 2 and 3 semitones lead from A over C, D and E to G, the fifth note of the
    // scale.
    EXPECT_EQ(neck.Board().Scale(5, 3).degree, 5); // G
    EXPECT_EQ(program.document.Current().scaleKey, "A");
    EXPECT_EQ(program.document.Current().scaleType, "Pentatonic (Minor)          =MWWMW");

    neck.TypeLabelClicked(); // "Clear Scale"
    EXPECT_FALSE(neck.Board().ScaleShown());
    EXPECT_FALSE(neck.Board().Scale(5, 3).shown);

    // A tuning change clears the display; a new song resets the labels.
    neck.ScaleLabelClicked();
    EXPECT_TRUE(neck.Board().ScaleShown());
    neck.TuningChanged();
    EXPECT_FALSE(neck.Board().ScaleShown());
    neck.ResetScaleDisplay("C", "Major");
    EXPECT_EQ(program.view.shown.keyLabel, "   C   ");
    EXPECT_EQ(program.view.shown.typeLabel, "Major");
    // The short name given to the reset is what the label shows, but ScaleText returns the full
    // entry for it.
    EXPECT_EQ(neck.ScaleText(), "Major (Ionian)              =WWHWWWH");
}

} // namespace
} // namespace quillon::neck
