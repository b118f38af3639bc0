/*
 * Checks how note lines are divided into bars: note lengths are added up against the bar length of
 * the time signature, and a blank line with a numbered marker goes above a line that starts in the
 * first beat of a new bar. The table cases use GroupLines, which returns the new text and leaves
 * the editor alone. The later tests use GroupLinesByBars, which puts the text into the editor as
 * one undo step, or changes nothing when it is stopped or the text would be too long. Old markers
 * and blank lines are dropped on the way, so grouping can be repeated.
 */
#include <tools/BarGrouping.h>

#include "ToolsTestSupport.h"

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/SongFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::tools
{
namespace
{

using Lines = std::vector<std::string>;

// Only the duration varies between these lines, because the grouping depends on lengths and not on
// which frets are played.
std::string Note(std::string_view duration)
{
    return "E , x, x, x, x, x, 0, " + std::string(duration);
}

// A tab and its editor, with the modified mark counted.
struct GroupingFixture
{
    explicit GroupingFixture(Lines lines, std::string signature = "0404")
        : editor(std::move(lines)), signature(std::move(signature))
    {
        // The context points at members of this fixture and the callback captures this, so a
        // fixture must stay where it was built; a copy would still report to the first one.
        context.editor = &editor;
        context.tempo = &tempo;
        context.markModified = [this] { ++modifiedMarks; };
    }

    BarGroupingSong Song() const { return {context, signature}; }
    // Works on the editor's lines without writing to it, so a test can take the expected text here
    // and then run the real command on the same fixture.
    Lines Group()
    {
        platform::NullUiPump pump;
        const auto grouped = GroupLines(editor.Lines(), Song(), pump);
        return grouped ? *grouped : Lines{"<stopped>"};
    }

    notation::MemoryEditor editor;
    std::string signature;
    int tempo = 120;
    int modifiedMarks = 0;
    notation::NoteLineContext context;
};

// One row of the table: the lines before and after grouping, and the time signature, which is
// four-four unless the row gives another.
struct GroupCase
{
    std::string name;
    Lines lines;
    Lines expected;
    std::string signature = "0404";
};

const GroupCase kGroupCases[] = {
    {"OneBarMarkerPerBar",
     {Note("Q"), Note("Q"), Note("Q"), Note("Q"), Note("W"), Note("H"), Note("H")},
     {"", "*** Bar 1 ***", Note("Q"), Note("Q"), Note("Q"), Note("Q"), "", "*** Bar 2 ***",
      Note("W"), "", "*** Bar 3 ***", Note("H"), Note("H")}},
    // The tie runs 96 ticks into bar 2; the next line still starts within its first beat.
    {"LineAfterATieAcrossTheBarLineOpensTheBar",
     {Note("W-E"), Note("Q")},
     {"", "*** Bar 1 ***", Note("W-E"), "", "*** Bar 2 ***", Note("Q")}},
    // The whole note runs through beat 1 of bar 2; the quarter starts on beat 3.
    {"BarWhoseFirstBeatIsHeldGetsNoMarker",
     {Note("H"), Note("W"), Note("Q")},
     {"", "*** Bar 1 ***", Note("H"), Note("W"), Note("Q")}},
    {"OldMarkersAndBlankLinesAreDropped",
     {"*** bar 9 ***", "", Note("H"), "   ", "*** BAR 1 ***", Note("H"), Note("W")},
     {"", "*** Bar 1 ***", Note("H"), Note("H"), "", "*** Bar 2 ***", Note("W")}},
    {"LeadingStarLinesStayAboveTheFirstMarker",
     {"*Tempo 90", "* intro", Note("W"), "*Volume 80", Note("W")},
     {"*Tempo 90", "* intro", "", "*** Bar 1 ***", Note("W"), "*Volume 80", "", "*** Bar 2 ***",
      Note("W")}},
    {"OnlyCommandLinesAreKeptOnce",
     {"*Tempo 90", "", "*Volume 80", "*** Bar 2 ***"},
     {"*Tempo 90", "*Volume 80"}},
    // A line that does not parse adds its length but opens no bar; the next good line in
    // beat 1 does.
    {"LineThatDoesNotParseOpensNoBar",
     {Note("W"), "E , x, x, 0, E", Note("E"), Note("H")},
     {"", "*** Bar 1 ***", Note("W"), "E , x, x, 0, E", "", "*** Bar 2 ***", Note("E"), Note("H")}},
    {"LineWithABadDurationAddsNothing",
     {Note("W"), Note("Z"), Note("W")},
     {"", "*** Bar 1 ***", Note("W"), Note("Z"), "", "*** Bar 2 ***", Note("W")}},
    {"ThreeFourBars",
     {Note(".H"), Note("Q"), Note("H"), Note("Q")},
     {"", "*** Bar 1 ***", Note(".H"), "", "*** Bar 2 ***", Note("Q"), Note("H"), "",
      "*** Bar 3 ***", Note("Q")},
     "0304"},
};

// GoogleTest finds this function by argument type and uses it in failure messages; without it a
// case would be printed as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os)
{
    *os << c.name;
}

class GroupLinesTest : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupLinesTest, GivesTheGroupedText)
{
    GroupingFixture fixture(GetParam().lines, GetParam().signature);
    const Lines once = fixture.Group();
    EXPECT_EQ(once, GetParam().expected);

    // The second run starts from text that already has markers and blank lines. They must be
    // removed and put back in the same places, or each use of the command would make the song
    // longer.
    GroupingFixture again(once, GetParam().signature);
    EXPECT_EQ(again.Group(), once) << "grouping twice differs from grouping once";
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BarGrouping, GroupLinesTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return info.param.name; });

// The eight characters are three stars, a space, "Bar" in upper or lower case and another space;
// what follows does not matter. A leading space or a missing one breaks the match, and a line
// shorter than eight characters cannot match.
TEST(BarMarker, OldMarkersAreRecognisedByTheirFirstEightCharacters)
{
    EXPECT_EQ(BarMarkerLine(12), "*** Bar 12 ***");
    EXPECT_TRUE(IsOldBarMarker("*** Bar 3 ***"));
    EXPECT_TRUE(IsOldBarMarker("*** bAr anything"));
    EXPECT_FALSE(IsOldBarMarker("***Bar 3 ***"));
    EXPECT_FALSE(IsOldBarMarker(" *** Bar 3 ***"));
    EXPECT_FALSE(IsOldBarMarker("*** Ba"));
}

TEST(GroupLinesByBars, ReplacesTheEditorAndKeepsCaretAndTopLine)
{
    Lines lines;
    for (int i = 0; i < 40; ++i)
    {
        lines.push_back(Note("H"));
    }
    GroupingFixture fixture(lines);
    fixture.editor.SetCaretPosition(fixture.editor.LineStart(7) + 3);
    fixture.editor.SetFirstVisibleLine(5);
    testing::RecordingToolWindow window;
    platform::NullUiPump pump;

    EXPECT_EQ(GroupLinesByBars(fixture.Song(), pump, window), GroupingOutcome::Grouped);

    // Forty half notes make twenty bars, and each bar adds a blank line and a marker: 40 + 40 = 80
    // lines, the last at index 79.
    EXPECT_EQ(fixture.editor.LineCount(), 40 + 20 * 2);
    EXPECT_EQ(fixture.editor.Line(0), "");
    EXPECT_EQ(fixture.editor.Line(1), "*** Bar 1 ***");
    EXPECT_EQ(fixture.editor.Line(79), Note("H"));
    EXPECT_EQ(fixture.editor.CaretLine(), 7);
    EXPECT_EQ(fixture.editor.CaretPosition(), fixture.editor.LineStart(7));
    EXPECT_EQ(fixture.editor.FirstVisibleLine(), 5);
    EXPECT_EQ(fixture.editor.UpdateDepth(), 0);
    EXPECT_EQ(fixture.modifiedMarks, 1);
    // The batch flag goes up before the text is replaced and comes down afterwards; left up, the
    // window would go on treating changes as part of a batch.
    EXPECT_EQ(window.batchChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.busy);
}

TEST(GroupLinesByBars, RegroupingIsOneUndoStep)
{
    // Old markers, blank lines and lines that stay, mixed as an edited song has them.
    const Lines lines = {"* intro", "",        "*** Bar 1 ***",
                         Note("W"), "  ",      "*** BAR 7 ***",
                         Note("H"), Note("H"), "",
                         "",        Note("Q"), "*Tempo 90",
                         "",        ""};
    GroupingFixture fixture(lines);
    platform::NullUiPump pump;
    NullLineToolsWindow window;
    const Lines expected = fixture.Group();

    GroupLinesByBars(fixture.Song(), pump, window);

    EXPECT_EQ(fixture.editor.Lines(), expected);
    // One step means that removing old lines and adding markers are undone together, and also that
    // Group above left no step of its own.
    EXPECT_EQ(fixture.editor.UndoStepCount(), 1);
    EXPECT_TRUE(fixture.editor.Undo());
    EXPECT_EQ(fixture.editor.Lines(), lines);
}

TEST(GroupLinesByBars, GroupedLinesThatWouldNotFitTheEditorChangeNothing)
{
    const Lines lines = {Note("W"), Note("W")};
    GroupingFixture fixture(lines);
    platform::NullUiPump pump;
    testing::RecordingToolWindow window;
    // One character less than the grouped text needs. Raising the limit by one below makes it fit
    // exactly, so the limit itself is still allowed.
    window.characterLimit = song::EditorTextLength(fixture.Group()) - 1;
    EXPECT_EQ(GroupLinesByBars(fixture.Song(), pump, window), GroupingOutcome::TooLong);
    EXPECT_EQ(fixture.editor.Lines(), lines);
    EXPECT_EQ(fixture.modifiedMarks, 0);
    EXPECT_EQ(fixture.editor.UndoStepCount(), 0);
    window.characterLimit += 1;
    EXPECT_EQ(GroupLinesByBars(fixture.Song(), pump, window), GroupingOutcome::Grouped);
}

TEST(GroupLinesByBars, CaretGoesToTheLastLineWhenTheTextGotShorter)
{
    GroupingFixture fixture({"*A", "", "", "", "", "*B"});
    fixture.editor.SetCaretPosition(fixture.editor.LineStart(5));
    fixture.editor.SetFirstVisibleLine(4);
    platform::NullUiPump pump;

    NullLineToolsWindow window;
    GroupLinesByBars(fixture.Song(), pump, window);

    EXPECT_EQ(fixture.editor.Lines(), (Lines{"*A", "*B"}));
    EXPECT_EQ(fixture.editor.CaretLine(), 1);
    EXPECT_EQ(fixture.editor.FirstVisibleLine(), 0);
}

TEST(GroupLinesByBars, StopRequestLeavesTheEditorAsItWas)
{
    const Lines lines = {Note("Q"), Note("Q"), "", Note("W"), Note("W")};
    // Once while the lines are collected, once while the markers are placed.
    for (const int stopAt : {2, 7})
    {
        SCOPED_TRACE(stopAt);
        GroupingFixture fixture(lines);
        fixture.editor.SetCaretPosition(fixture.editor.LineStart(3));
        // The hook runs inside the command's own calls to the pump, which is how a stop can arrive
        // in the middle of the work.
        platform::HookUiPump pump(
            [stopAt](platform::HookUiPump& self)
            {
                if (self.Calls() == stopAt)
                {
                    self.RequestStop();
                }
            });
        pump.RequestStop(); // left over from an earlier command: cleared at the start

        NullLineToolsWindow window;
        EXPECT_EQ(GroupLinesByBars(fixture.Song(), pump, window), GroupingOutcome::Stopped);

        // The new text is built apart from the editor, so a stop in either phase leaves nothing
        // half done to take back.
        EXPECT_EQ(fixture.editor.Lines(), lines);
        EXPECT_EQ(fixture.editor.CaretLine(), 3);
        EXPECT_EQ(fixture.editor.UpdateDepth(), 0);
        EXPECT_EQ(fixture.modifiedMarks, 0);
    }
}

TEST(GroupLinesByBars, LabelAsksForMusicInAnEmptyEditor)
{
    GroupingFixture fixture({});
    platform::NullUiPump pump;
    notation::ScriptedPrompter prompter;
    NullLineToolsWindow window;

    EXPECT_EQ(GroupLinesByBarsLabelClick(fixture.Song(), pump, window, prompter),
              GroupingOutcome::Empty);
    EXPECT_EQ(prompter.Messages(),
              (std::vector<notation::ScriptedPrompter::Shown>{
                  {notation::PromptKind::Information,
                   "First, please click on the instrument neck and enter at least one line of "
                   "music"}}));
    EXPECT_EQ(fixture.modifiedMarks, 0);

    // The same call succeeds once there is a note line, with the earlier message having no lasting
    // effect.
    fixture.editor.SetLines({Note("W")});
    EXPECT_EQ(GroupLinesByBarsLabelClick(fixture.Song(), pump, window, prompter),
              GroupingOutcome::Grouped);
    EXPECT_EQ(fixture.editor.Lines(), (Lines{"", "*** Bar 1 ***", Note("W")}));
}

} // namespace
} // namespace quillon::tools
