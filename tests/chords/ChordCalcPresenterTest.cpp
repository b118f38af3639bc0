/*
 * Drives the chord calculator's presenter as a user would and compares what reaches a recording
 * view with searches run directly. Open takes a session of pointers into the fixture, Shown or
 * CalculateClicked searches, and closing writes the settings and key lines back through those
 * pointers, so a second Open sees what the first one left. Pickers answer from queues, and the
 * prompter, editor, clock and sound port are test doubles. The last test covers the chord type
 * picker on its own.
 */
#include <chords/ChordCalcPresenter.h>
#include <chords/PlayableShapes.h>
#include <chords/SelectChordTypePresenter.h>

#include <neck/DialogTestSupport.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/TabStorage.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <deque>

namespace quillon::chords
{
namespace
{

using notation::PromptKind;

// Keeps the latest screen and remembers passing states separately. A search ends with an Update
// that hides the progress display, so the final screen alone could not show that it had appeared.
class RecordingView : public ChordCalcView
{
public:
    void Update(const ChordCalcScreen& screen) override
    {
        shown = screen;
        ++updates;
        if (screen.progressShown)
        {
            sawProgress = true;
            // Latches once a progress screen arrives with its controls disabled; later updates
            // cannot reset it.
            progressDisabledControls = progressDisabledControls || !screen.controlsEnabled;
        }
    }
    void CopyChartPicture(const TCurrChordBox& chart) override { copied.push_back(chart); }
    void Close(DialogResult result) override { closed.push_back(result); }

    ChordCalcScreen shown;
    int updates = 0;
    bool sawProgress = false;
    bool progressDisabledControls = false;
    std::vector<TCurrChordBox> copied;
    std::vector<DialogResult> closed;
};

// Answers each dialog from a queue; an empty queue answers "Close".
template <typename T> class QueuedChooser
{
public:
    // A test loads this before the click that opens the picker. Each question takes one answer
    // from the front, so leftovers would reach the next question.
    std::deque<std::optional<T>> answers;
    int asked = 0;

protected:
    std::optional<T> Next()
    {
        ++asked;
        // Reading the front of an empty deque is undefined, so the empty case returns first. Tests
        // use it to play a cancelled picker.
        if (answers.empty())
        {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class Keys : public KeyChooser, public QueuedChooser<int>
{
public:
    std::optional<int> ChooseKey() override { return Next(); }
};
class Types : public ChordTypeChooser, public QueuedChooser<int>
{
public:
    std::optional<int> ChooseChordType() override { return Next(); }
};
class Durations : public DurationChooser, public QueuedChooser<std::string>
{
public:
    std::optional<std::string> ChooseCurrentDuration() override { return Next(); }
};

// Holds one guitar tab, an editor and a presenter wired to them. Tests change tab or state before
// Open, because that is when the presenter takes them over.
class ChordCalcPresenterTest : public ::testing::Test
{
protected:
    ChordCalcPresenterTest()
    {
        tab.kindName = "Guitar";
        // A zero-based index, so 5 means six strings, matching the six two-digit groups in the
        // tuning, which the window shows as "E A D G B E".
        tab.highestStringIndex = 5;
        tab.patch = 24;
        tab.channel = 5;
        tab.tuning = "242424242424";
        for (int i = 0; i < 15; ++i)
        {
            editor.InsertLine(i, "line " + std::to_string(i));
        }
        editor.SetCaretPosition(editor.LineStart(10));
    }

    // Hands out pointers to the fixture's members rather than copies, so a test can check what the
    // presenter stored by looking at tab, state, dotType and duration. The callback counts how
    // often the song was reported as changed.
    ChordCalcSession Session()
    {
        return {.tab = &tab,
                .state = &state,
                .dotType = &dotType,
                .durationCode = &duration,
                .songKey = 0,
                .editor = &editor,
                .markModified = [this] { ++modified; }};
    }

    neck::SoundRig rig;
    notation::ScriptedPrompter prompter;
    Keys keys;
    Types types;
    Durations durations;
    RecordingView view;
    song::TTabStorage tab;
    ChordCalcTabState state;
    int dotType = 0;
    // The stored code has a leading space, while the label shows "(Q)" and a voicing line ends in
    // ", Q".
    std::string duration = " Q";
    notation::MemoryEditor editor;
    int modified = 0;
    // Members are constructed in declaration order, so the doubles have to stand before the seams,
    // and the view and seams before the presenter that is built from them.
    ChordCalcSeams seams{prompter, rig.pump, rig.clock, rig.port, keys, types, durations};
    ChordCalcPresenter presenter{view, seams, BuildFormulaList()};

    const ChordCalcScreen& Screen() const { return presenter.Screen(); }
    // Runs the search without the presenter, leaving reach, position and the rest at the request's
    // defaults. It matches the presenter only while the tab state keeps its defaults too. The root
    // is the plain name, such as "C#", not the label "C#/Db".
    ChordSearchResult Expected(const std::string& root, const std::string& type,
                               const std::string& code = " Q")
    {
        ChordSearchRequest request;
        request.Root = root;
        request.ChordType = type;
        return SearchChords(request, BuildFormulaList(), tab.tuning, code);
    }
};

TEST_F(ChordCalcPresenterTest, ShowingWithNoStoredVoicingsSearchesAtOnce)
{
    presenter.Open(Session());
    // Open fills in captions and labels but shows no chart; the search waits for Shown.
    EXPECT_FALSE(view.shown.chartShown);
    EXPECT_EQ(view.shown.tuningCaption, "E A D G B E");
    EXPECT_EQ(view.shown.durationLabel, "Set note duration for chords (Q)");
    EXPECT_EQ(view.shown.standardMelody.caption, "Find \"C Major\" with:");
    EXPECT_EQ(view.shown.userMelody.caption, "Find \"C 1-3-5\" with:");
    presenter.Shown();

    const ChordSearchResult expected = Expected("C", "Major");
    // The recorded flags prove that progress was displayed with the controls locked, and the next
    // two checks that both were undone at the end.
    EXPECT_TRUE(view.sawProgress);
    EXPECT_TRUE(view.progressDisabledControls);
    EXPECT_FALSE(view.shown.progressShown);
    EXPECT_TRUE(view.shown.controlsEnabled);
    EXPECT_EQ(view.shown.voicingLines, expected.voicingLines);
    EXPECT_EQ(presenter.KeyLines(), expected.keyLines);
    EXPECT_EQ(view.shown.countLabel,
              std::to_string(expected.keyLines.size()) + " chords calculated");
    ASSERT_FALSE(view.shown.selected.empty());
    EXPECT_TRUE(view.shown.selected[0]);
    EXPECT_EQ(view.shown.currentLine, 0);
    EXPECT_TRUE(view.shown.chartShown);
    EXPECT_EQ(view.shown.chart.ChordName, "C Major");
    EXPECT_TRUE(prompter.Messages().empty());
    // The search has to call the pump while it runs, since that is how a click on Stop can get
    // through.
    EXPECT_GT(rig.pump.Calls(), 0);

    // The lines end with the duration letter alone, as they do when the window comes back.
    EXPECT_EQ(view.shown.voicingLines.front().substr(view.shown.voicingLines.front().size() - 3),
              ", Q");
    const std::vector<std::string> searched = view.shown.voicingLines;
    // Closing and opening again goes through the stored tab and state, so the text must survive
    // the round trip unchanged.
    presenter.CloseClicked();
    presenter.Open(Session());
    EXPECT_EQ(view.shown.voicingLines, searched);
}

TEST_F(ChordCalcPresenterTest, StoredVoicingsComeBackAndCloseStoresEverything)
{
    // A key line holds the name, six frets, six notes and six degrees, each group from the lowest
    // string up. Here the second string is at fret 6, which gives D# and degree 1; the -1 strings
    // have empty notes and degrees.
    tab.chordList = {"Eb Maj7, -1, 6, 5, 7, 8, -1, , D#, G, D, G, , , 1, 3, 7, 3, "};
    // The visible lines are left empty on purpose, so the line expected below can come only from
    // the key line. The indexes differ from zero to show that they are restored.
    state = {.rootLabel = "D#/Eb",
             .chordTypeLabel = "Maj7",
             .reachIndex = 4,
             .positionIndex = 7,
             .voicingLines = {}};
    dotType = 2;
    presenter.Open(Session());
    presenter.Shown();
    EXPECT_EQ(view.shown.voicingLines,
              std::vector<std::string>{"Eb Maj7, x,  6,  5,  7,  8,  x, Q"});
    // The chart record is already filled from the stored voicing, yet the chart stays hidden.
    EXPECT_FALSE(view.shown.chartShown);
    EXPECT_EQ(view.shown.chart.ChordName, "Eb Maj7");
    EXPECT_EQ(view.shown.chart.DotType, 2);
    EXPECT_EQ(view.shown.rootLabel, "D#/Eb");
    EXPECT_EQ(view.shown.reachIndex, 4);
    EXPECT_EQ(view.shown.positionIndex, 7);
    EXPECT_FALSE(view.sawProgress); // the stored list is kept; no search

    presenter.ReachChanged(2);
    presenter.PositionChanged(1);
    presenter.DotTypeChanged(0);
    presenter.CloseClicked();
    EXPECT_EQ(view.closed, std::vector<DialogResult>{DialogResult::Ok});
    // Closing writes back the changed reach and position along with the labels and the visible
    // lines, while the dot type goes to its own variable.
    EXPECT_EQ(state, (ChordCalcTabState{"D#/Eb", "Maj7", 2, 1, view.shown.voicingLines}));
    EXPECT_EQ(dotType, 0);
    // Still the one stored voicing: changing the reach, position or dot type did not start a
    // search.
    EXPECT_EQ(tab.chordList.size(), 1u);
}

TEST_F(ChordCalcPresenterTest, PickingARootOrAChordTypeSearchesAgain)
{
    presenter.Open(Session());
    keys.answers = {5}; // C#/Db
    presenter.RootLabelClicked();
    EXPECT_EQ(view.shown.rootLabel, "C#/Db");
    EXPECT_EQ(view.shown.standardMelody.caption, "Find \"C#/Db Major\" with:");
    // The label names both spellings, but the search gets the part before the slash.
    EXPECT_EQ(presenter.KeyLines(), Expected("C#", "Major").keyLines);

    types.answers = {20}; // "Minor 7"
    presenter.ChordTypeLabelClicked();
    EXPECT_EQ(view.shown.chordTypeLabel, "minor 7");
    EXPECT_EQ(view.shown.voicingLines, Expected("C#", "minor 7").voicingLines);
    ASSERT_FALSE(view.shown.voicingLines.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The line carries the short name "m7" while the label says "minor 7".
    EXPECT_EQ(view.shown.voicingLines[0].rfind("C# m7,", 0), 0u);

    // "Close" in either picker changes nothing.
    const auto before = presenter.KeyLines();
    presenter.RootLabelClicked();
    presenter.ChordTypeLabelClicked();
    EXPECT_EQ(view.shown.rootLabel, "C#/Db");
    EXPECT_EQ(presenter.KeyLines(), before);
}

TEST_F(ChordCalcPresenterTest, MelodyOptionMovesToAllAndBack)
{
    // Set before Open so that there is a position to give up and get back: index 4 stands for "3"
    // in the request and index 0 for "ALL".
    state.positionIndex = 4;
    presenter.Open(Session());
    types.answers = {20};
    presenter.ChordTypeLabelClicked();
    presenter.MelodyChecked(ChordCalcMode::Standard, true);
    const MelodyChoice& melody = view.shown.standardMelody;
    EXPECT_TRUE(melody.enabled);
    // The tones of C minor 7 in formula order, 1, b3, 5 and b7, with the flats spelled as sharps.
    EXPECT_EQ(melody.notes, (std::vector<std::string>{"C", "D#", "G", "A#"}));
    EXPECT_EQ(melody.noteIndex, 0);
    EXPECT_EQ(melody.strings, (std::vector<std::string>{"1", "2", "3", "4"}));
    // Ticking the melody option moves the position to "ALL"; the earlier choice has to be
    // remembered for when it is unticked.
    EXPECT_EQ(view.shown.positionIndex, 0);
    // Both arguments are list indexes: 3 picks "A#" from the notes, and 1 in the next call picks
    // string "2", which the request holds as the number 2.
    presenter.MelodyNoteChanged(ChordCalcMode::Standard, 3);
    presenter.MelodyStringChanged(ChordCalcMode::Standard, 1);
    const ChordSearchRequest request = presenter.Request();
    EXPECT_EQ(request.MelodyNote, "A#");
    EXPECT_EQ(request.MelodyString, 2);
    EXPECT_EQ(request.Position, "ALL");

    presenter.MelodyChecked(ChordCalcMode::Standard, false);
    EXPECT_FALSE(view.shown.standardMelody.enabled);
    EXPECT_TRUE(view.shown.standardMelody.notes.empty());
    // Index 4 is back, and the request no longer names a melody note.
    EXPECT_EQ(view.shown.positionIndex, 4);
    EXPECT_EQ(presenter.Request().MelodyNote, "");
    EXPECT_EQ(presenter.Request().Position, "3");
}

TEST_F(ChordCalcPresenterTest, UserDefinedChordsAndTheTooManyDegreesWarning)
{
    presenter.Open(Session());
    presenter.ModeChanged(ChordCalcMode::UserDefined);
    presenter.UserRootChanged(4);         // Eb
    presenter.DegreeBoxChanged(10, true); // b7
    // Unticking the root is refused, so the box is still ticked in the screen that follows.
    presenter.DegreeBoxChanged(0, false); // Root stays
    EXPECT_TRUE(view.shown.degreeChecks[0]);
    EXPECT_EQ(view.shown.userMelody.caption, "Find \"Eb 1-3-5\" with:");
    presenter.MelodyChecked(ChordCalcMode::UserDefined, true);
    // Four notes for 1-3-5-b7 on Eb show that the newly ticked degree counts. They are spelled
    // with sharps, as are the voicing lines checked below.
    EXPECT_EQ(view.shown.userMelody.notes, (std::vector<std::string>{"D#", "G", "A#", "C#"}));
    presenter.MelodyChecked(ChordCalcMode::UserDefined, false);

    presenter.CalculateClicked();
    ChordSearchRequest request;
    request.Root = "Eb";
    request.UserDefined = true;
    // A user-defined search takes the degree text as its chord type as well, which is why the
    // lines begin with "D# 1-3-5-b7,".
    request.UserDegreeText = request.ChordType = "1-3-5-b7";
    const auto expected = SearchChords(request, BuildFormulaList(), tab.tuning, " Q");
    EXPECT_EQ(view.shown.voicingLines, expected.voicingLines);
    ASSERT_FALSE(expected.voicingLines.empty());
    EXPECT_EQ(expected.voicingLines[0].rfind("D# 1-3-5-b7,", 0), 0u);

    // Degrees 3, 5 and b7 are ticked already, so these two make five besides the root, the most
    // that is accepted.
    for (int box : {1, 2})
    {
        presenter.DegreeBoxChanged(box, true); // five besides the root: accepted
    }
    EXPECT_TRUE(prompter.Messages().empty());
    presenter.DegreeBoxChanged(19, true); // six besides the root
    EXPECT_EQ(prompter.LastText(), "No more than 5 scale degrees may be selected for Guitar");
    // The warning so far came from ticking the box. Clearing it shows that Calculate gives the
    // same warning again by itself.
    prompter.Clear();
    presenter.CalculateClicked();
    // A refused calculation empties the list instead of leaving the previous chord's voicings
    // under the new settings.
    EXPECT_TRUE(view.shown.voicingLines.empty());
    EXPECT_EQ(view.shown.countLabel, "0 chords calculated");
    EXPECT_FALSE(view.shown.chartShown);
    EXPECT_EQ(
        prompter.Messages(),
        (std::vector<notation::ScriptedPrompter::Shown>{
            {PromptKind::Warning, "No more than 5 scale degrees may be selected for Guitar"}}));
}

TEST_F(ChordCalcPresenterTest, SevenTonesWarnAndUnknownDegreesAreReported)
{
    // A second presenter on the same view and seams, with its own formulas and one note about the
    // formula file. "Seven" has seven tones, one more than the guitar has strings.
    ChordCalcPresenter custom{
        view,
        seams,
        BuildFormulaList(std::vector<std::string>{"Seven, 7t, 1-3-5-b7-9-11-13", "Odd, o, 1-3-B7"}),
        {"User_Chord_Formulas.txt, line 3: a note"}};
    state.chordTypeLabel = "Seven";
    custom.Open(Session());
    custom.Shown();
    ASSERT_EQ(prompter.Messages().size(), 2u);
    // The note about the file comes before the warning from the search, and both come from the
    // single Shown call.
    EXPECT_EQ(prompter.Messages()[0].text, "User_Chord_Formulas.txt, line 3: a note");
    EXPECT_EQ(prompter.Messages()[1].text.rfind("Can not calculate this chord", 0), 0u);
    EXPECT_NE(prompter.Messages()[1].text.find("Don't use a root"), std::string::npos);

    prompter.Clear();
    custom.Shown(); // the notes are shown once; the list is empty, so it searches again
    ASSERT_EQ(prompter.Messages().size(), 1u);

    prompter.Clear();
    types.answers = {}; // no picker entry names "Odd": set the label the way a stored tab would
    state.chordTypeLabel = "Odd";
    custom.Open(Session());
    custom.CalculateClicked();
    // Degree names are case-sensitive: the formula's "B7" is not taken for "b7" and is reported by
    // name.
    EXPECT_EQ(prompter.Messages().front().text, "Failed getting subscript: deg := B7");
}

TEST_F(ChordCalcPresenterTest, StopKeepsWhatWasFound)
{
    state.chordTypeLabel = "13";
    presenter.Open(Session());
    // Stop is clicked from inside the pump on its 3000th call, which is how a click arrives during
    // a search. The hook has to be set before Calculate, because that call returns only when the
    // search is over.
    rig.onPump = [this](platform::HookUiPump& pump)
    {
        if (pump.Calls() == 3000)
        {
            presenter.StopClicked();
        }
    };
    presenter.CalculateClicked();
    const auto full = Expected("C", "13");
    const auto& found = presenter.KeyLines();
    ASSERT_FALSE(found.empty());
    // Strictly fewer lines prove that the search was cut short. It also keeps the comparison below
    // in range, since std::equal reads as many elements from the full list as were found.
    EXPECT_LT(found.size(), full.keyLines.size());
    EXPECT_TRUE(std::equal(found.begin(), found.end(), full.keyLines.begin()));
    EXPECT_FALSE(view.shown.progressShown);
    EXPECT_TRUE(view.shown.controlsEnabled);
    // The request has to be cleared after the search, or the next one would start out already
    // stopped.
    EXPECT_FALSE(rig.pump.StopRequested());
    // std::stoi reads the leading number of "N chords calculated". The label may lag behind the
    // lines that were kept, so it is only required not to exceed them.
    const int shown = std::stoi(view.shown.countLabel);
    EXPECT_LE(shown, static_cast<int>(found.size()));
    EXPECT_TRUE(prompter.Messages().empty());
    // A stop outside a search does nothing.
    presenter.StopClicked();
    EXPECT_FALSE(rig.pump.StopRequested());
}

TEST_F(ChordCalcPresenterTest, ChangingTheDurationToERewritesTheVisibleLines)
{
    // A flat root and a short name unlike the long one: the lines keep the names the search gave.
    state.rootLabel = "Eb";
    state.chordTypeLabel = "minor 7";
    presenter.Open(Session());
    presenter.CalculateClicked();
    const auto keys = presenter.KeyLines();
    durations.answers = {" E"};
    presenter.SetDurationClicked();
    EXPECT_EQ(duration, " E");
    EXPECT_EQ(view.shown.durationLabel, "Set note duration for chords (E)");
    // The key lines carry no duration, so a new one changes just the visible text.
    EXPECT_EQ(presenter.KeyLines(), keys);
    const ChordSearchResult expected = Expected("Eb", "minor 7", " E");
    ASSERT_FALSE(expected.voicingLines.empty());
    EXPECT_EQ(expected.voicingLines[0].rfind("D# m7,", 0), 0u);
    // Rewriting the lines must give the same text as a fresh search with " E", including the name
    // "D# m7" where the labels say "Eb" and "minor 7".
    EXPECT_EQ(view.shown.voicingLines, expected.voicingLines);
    // Cancelled: nothing changes.
    presenter.SetDurationClicked();
    EXPECT_EQ(duration, " E");
    // The window comes back with the same lines.
    presenter.CloseClicked();
    presenter.Open(Session());
    EXPECT_EQ(view.shown.voicingLines, expected.voicingLines);
}

TEST_F(ChordCalcPresenterTest, UseSelectedChordsCopiesThemAtTheCaret)
{
    presenter.Open(Session());
    presenter.CalculateClicked();
    const auto lines = view.shown.voicingLines;
    ASSERT_GE(lines.size(), 4u);
    std::vector<bool> selected(lines.size(), false);
    selected[0] = selected[2] = selected[3] = true;
    presenter.SelectionChanged(selected, 3);
    presenter.UseSelectedClicked();
    EXPECT_EQ(editor.Line(10), lines[0]);
    EXPECT_EQ(editor.Line(11), lines[2]);
    EXPECT_EQ(editor.Line(12), lines[3]);
    EXPECT_EQ(editor.Line(13), "line 10");
    // One report for the whole copy, not one for each of the three lines.
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(view.closed.empty());

    presenter.SelectNoneClicked();
    // The window closes only if something was copied, so with nothing selected it warns and stays
    // open.
    presenter.CloseAndUseClicked();
    EXPECT_EQ(prompter.LastText(), "No chords selected");
    EXPECT_TRUE(view.closed.empty()); // the user can still pick one

    presenter.SelectAllClicked();
    EXPECT_EQ(view.shown.selected, std::vector<bool>(lines.size(), true));
    presenter.ListDoubleClicked();
    EXPECT_EQ(editor.Line(13), lines[0]);
    EXPECT_EQ(editor.Line(14), "line 10");
    EXPECT_EQ(view.closed, std::vector<DialogResult>{DialogResult::Ok});
    // Closing by this route stores the key lines in the tab, as the Close button does.
    EXPECT_EQ(tab.chordList, presenter.KeyLines());
}

TEST_F(ChordCalcPresenterTest, ClickingAVoicingDrawsAndSoundsIt)
{
    presenter.Open(Session());
    presenter.CalculateClicked();
    ASSERT_GE(presenter.KeyLines().size(), 3u);
    std::vector<bool> selected(presenter.KeyLines().size(), false);
    selected[2] = true;
    // The selection has to be passed on before the click, since a click on an unselected line is
    // ignored.
    presenter.SelectionChanged(selected, 2);
    // Drops earlier sound events so that those found below come from this click.
    rig.device->ClearEvents();
    presenter.VoicingClicked(2);
    // The chart must equal the clicked key line read for six strings, a reach of 4 and dot type 0.
    EXPECT_EQ(view.shown.chart, ReadKeyLine(presenter.KeyLines()[2], tab.tuning, 6, 4, 0));
    EXPECT_TRUE(view.shown.chartShown);
    const auto sent = rig.Sent();
    // Status 0x95 is a MIDI note-on, 0x90, combined with the tab's channel value 5.
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const neck::Message& m) { return m.status == 0x95; }));

    // A click on a line that is not selected draws nothing.
    presenter.VoicingClicked(1);
    EXPECT_EQ(view.shown.currentLine, 2);

    presenter.DotTypeChanged(1);
    EXPECT_EQ(view.shown.chart.DotType, 1);
    // Changing the dot type redraws the chart in place; the chord on it stays the same.
    EXPECT_EQ(view.shown.chart.ChordName, "C Major");

    rig.device->ClearEvents();
    presenter.ChartClicked();
    EXPECT_FALSE(rig.Sent().empty());

    presenter.CopyClicked();
    ASSERT_EQ(view.copied.size(), 1u);
    EXPECT_EQ(view.copied[0], view.shown.chart);
    EXPECT_EQ(prompter.LastText(), "The chord graphic has been copied to the Clipboard.");
}

TEST_F(ChordCalcPresenterTest, PlayableShapesReplaceTheList)
{
    state.rootLabel = "A";
    state.chordTypeLabel = "minor";
    presenter.Open(Session());
    presenter.PlayableShapesChanged(true);
    presenter.CalculateClicked();
    // Taken from the presenter after the settings were made, so the direct search uses the same
    // root, type and limits.
    ChordSearchRequest request = presenter.Request();
    const auto expected = SearchPlayableShapes(request, BuildFormulaList(), tab.tuning, " Q");
    EXPECT_EQ(view.shown.voicingLines, expected.voicingLines);
    ASSERT_FALSE(view.shown.voicingLines.empty());
    EXPECT_EQ(view.shown.voicingLines[0], "A m, x,  0,  2,  2,  1,  0, Q");
}

using RecordingPickerView =
    notation::RecordingDialogView<SelectChordTypeView, SelectChordTypeScreen>;

// Numbers stand for places in the picker, and some of them hold no entry. Hovering changes the
// suggestion text, while a click on a real entry sets the result and closes.
TEST(SelectChordTypePresenter, HoverShowsSuggestionsAndAClickPicks)
{
    RecordingPickerView view;
    SelectChordTypePresenter picker(view);
    picker.Open();
    EXPECT_EQ(view.shown.caption, "Single Click to Select Chord Type");
    picker.EntryHovered(21);
    EXPECT_EQ(view.shown.suggestion, "Scale Suggestion: Locrian");
    picker.EntryHovered(30);
    // Entry 30 exists but has no scale to suggest, so the prefix stands alone; the background and
    // an empty place clear the text altogether.
    EXPECT_EQ(view.shown.suggestion, "Scale Suggestion: ");
    picker.BackgroundHovered();
    EXPECT_EQ(view.shown.suggestion, "");
    picker.EntryHovered(24); // no entry
    EXPECT_EQ(view.shown.suggestion, "");

    picker.EntryClicked(24);
    EXPECT_TRUE(view.closed.empty());
    picker.EntryClicked(25);
    EXPECT_EQ(picker.Result(), 25);
    EXPECT_EQ(picker.FormulaLine(), 38);
    picker.Open();
    EXPECT_EQ(view.shown.suggestion, "");
    picker.CloseClicked();
    EXPECT_EQ(picker.Result(), -1);
    // Closing without a choice resets the result to -1 but keeps the earlier formula line, so a
    // caller has to look at the result first.
    EXPECT_EQ(picker.FormulaLine(), 38);
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok, DialogResult::Cancel}));
}

} // namespace
} // namespace quillon::chords
