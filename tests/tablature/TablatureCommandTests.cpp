/*
 * Runs the tablature command on a song in an in-memory editor and checks the lines it hands to the
 * window callback. The command first checks every line, then groups the lines into bars, and calls
 * the callback only if both steps finish. A bad line or a stop request ends it early with its own
 * outcome. In all cases the song and its undo history must stay as they were.
 */
#include <tablature/TablatureCommand.h>

#include "TabTestSupport.h"

#include <tools/LineTransforms.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>

#include <gtest/gtest.h>

namespace quillon::tablature::test
{
namespace
{

// Keeps the calls in order, so a test can check that each switch is turned off again and how they
// nest.
class BusyWindow : public tools::ToolWindow
{
public:
    void SetBatch(bool on) override { calls.push_back(on ? "batch on" : "batch off"); }
    void SetBusyCursor(bool on) override { calls.push_back(on ? "busy on" : "busy off"); }

    Lines calls;
};

struct CommandFixture
{
    explicit CommandFixture(Lines lines) : editor(std::move(lines))
    {
        // The context points into this fixture and the callback captures it, so a copied fixture
        // would still work on the original's members.
        context.editor = &editor;
        context.tempo = &tempo;
        context.markModified = [this] { ++modifiedMarks; };
    }

    TablatureOutcome Run(const ShowTablatureWindow& show)
    {
        // With "0404" two "H" lines fill a bar, and so does a single "W" line.
        return Tablature1Click({context, "0404", pump, prompter, window}, show);
    }

    notation::MemoryEditor editor;
    int tempo = 120;
    int modifiedMarks = 0;
    notation::NoteLineContext context;
    platform::NullUiPump pump;
    notation::ScriptedPrompter prompter;
    tools::NullLineToolsWindow window;
};

TEST(Tablature1Click, ShowsTheGroupedLinesAndLeavesTheEditorAlone)
{
    const Lines song = {"* intro", High(0, "H"), High(1, "H"), "", High(2, "W"), "*Tempo 90"};
    CommandFixture fixture(song);
    fixture.editor.SetCaretPosition(fixture.editor.LineStart(4) + 2);
    fixture.editor.SetFirstVisibleLine(2);

    std::vector<Lines> shown;
    EXPECT_EQ(fixture.Run(
                  [&](const Lines& lines)
                  {
                      shown.push_back(lines);
                      // Checked inside the callback, as the editor must hold the original song
                      // while the window is open, not merely afterwards.
                      EXPECT_EQ(fixture.editor.Lines(), song);
                  }),
              TablatureOutcome::Shown);

    ASSERT_EQ(shown.size(), 1u);
    // The intro is closed by a blank line of its own, and the old blank line is not doubled. The
    // tempo line stays in bar 2, before the blank line added at the end.
    EXPECT_EQ(shown[0], (Lines{"* intro", "", "*** Bar 1 ***", High(0, "H"), High(1, "H"), "",
                               "*** Bar 2 ***", High(2, "W"), "*Tempo 90", ""}));
    EXPECT_EQ(fixture.editor.Lines(), song);
    EXPECT_EQ(fixture.editor.CaretLine(), 4);
    EXPECT_EQ(fixture.editor.FirstVisibleLine(), 2);
    EXPECT_GE(fixture.editor.FocusRequests(), 1);
    EXPECT_EQ(fixture.modifiedMarks, 0);
    EXPECT_TRUE(fixture.prompter.Messages().empty());
}

TEST(Tablature1Click, LastBarIsEndedByABlankLine)
{
    CommandFixture fixture({High(0, "W"), High(1, "W")});
    Lines shown;
    fixture.Run([&](const Lines& lines) { shown = lines; });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "");
    // Reads the lines back as columns: each "W" line fills a bar, so two are counted.
    EXPECT_EQ(Sheet(shown).columns.barCount, 2);
}

TEST(Tablature1Click, ABadLineStopsTheCommandWithItsNumber)
{
    const Lines song = {High(0), "*Tempo 90", "E , x, x, 25, x, x, x, Q", High(3)};
    CommandFixture fixture(song);
    bool shown = false;

    EXPECT_EQ(fixture.Run([&](const Lines&) { shown = true; }), TablatureOutcome::BadLine);

    EXPECT_FALSE(shown);
    EXPECT_EQ(fixture.prompter.Messages(), (std::vector<notation::ScriptedPrompter::Shown>{
                                               {notation::PromptKind::Error, "Error in line 3"}}));
    EXPECT_EQ(fixture.editor.Lines(), song);
    EXPECT_EQ(fixture.editor.SelectionStart(), fixture.editor.LineStart(2));
    EXPECT_EQ(fixture.editor.SelectionEnd(), fixture.editor.LineStart(3) - 1);
}

TEST(Tablature1Click, TheEditorKeepsItsUndoHistory)
{
    CommandFixture fixture({High(0), High(1)});
    fixture.editor.ReplaceLine(1, High(2));
    fixture.Run([](const Lines&) {});
    // The one step is the replacement above; the command must add none, or Undo would no longer
    // take back the user's edit.
    EXPECT_EQ(fixture.editor.UndoStepCount(), 1);
    EXPECT_TRUE(fixture.editor.Undo());
    EXPECT_EQ(fixture.editor.Lines(), (Lines{High(0), High(1)}));
}

TEST(Tablature1Click, StopRequestWhileGroupingShowsNothing)
{
    const Lines song = {High(0), High(1), High(2)};
    CommandFixture fixture(song);
    // Asks for a stop whenever the command pumps events, so the grouping is interrupted before it
    // can finish.
    platform::HookUiPump pump([](platform::HookUiPump& self) { self.RequestStop(); });
    bool shown = false;
    BusyWindow window;
    EXPECT_EQ(Tablature1Click({fixture.context, "0404", pump, fixture.prompter, window},
                              [&](const Lines&) { shown = true; }),
              TablatureOutcome::Stopped);
    EXPECT_FALSE(shown);
    EXPECT_EQ(fixture.editor.Lines(), song);
    // The hourglass while the lines are checked, then the grouping's run.
    EXPECT_EQ(window.calls,
              (Lines{"busy on", "busy off", "batch on", "busy on", "busy off", "batch off"}));
}

} // namespace
} // namespace quillon::tablature::test
