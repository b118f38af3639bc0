/*
 * Checks the tools that rewrite lines in the editor: transpose, reverse, randomize, keep one note,
 * clear, duplicate and copy. A test selects lines or places the caret, runs one tool, and then
 * looks at the text, the selection, the prompts, the undo steps and the modified marks, which the
 * rig collects. Depending on the tool, a missing selection means an error, a question whether to
 * select everything, or work on the caret line. A change counts as one undo step and one modified
 * mark, and a refused one leaves neither.
 */
#include <tools/LineTransforms.h>

#include "ToolsTestSupport.h"

#include <sequencing/PlaybackControl.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon::tools
{
namespace
{

using notation::PromptAnswer;
using notation::PromptKind;
using notation::ScriptedPrompter;
using testing::ToolRig;

using Lines = std::vector<std::string>;

class LineTransformsTest : public ::testing::Test
{
protected:
    // The default lines let each test start from the same five, with a bar marker in the middle
    // that the note tools must pass over. The rig is declared before the tools because they are
    // built from its services.
    explicit LineTransformsTest(Lines lines = {"A, x, 0, 2, 2, 2, 0, Q", "C, x, 3, 2, 0, 1, 0, Q",
                                               "*** Bar 2 ***", "E, 0, 2, 2, 1, 0, 23, H",
                                               "G, 3, 2, 0, 0, 0, 3, W"})
        : rig(std::move(lines)), tools(rig.Services())
    {
    }

    Lines Text() const { return rig.editor.Lines(); }

    ToolRig rig;
    LineTransforms tools;
};

TEST_F(LineTransformsTest, TransposeNeedsLinesAndASelection)
{
    EXPECT_FALSE(tools.Transpose(rig.context, 1).ran);
    // A second rig without lines is needed because the two errors differ: no lines at all is
    // reported before a missing selection is.
    ToolRig empty;
    LineTransforms emptyTools(empty.Services());
    EXPECT_FALSE(emptyTools.Transpose(empty.context, 1).ran);
    EXPECT_EQ(empty.prompter.Messages(),
              (std::vector<ScriptedPrompter::Shown>{
                  {PromptKind::Error, "There are no lines in the editor"}}));
    EXPECT_EQ(rig.prompter.Messages(), (std::vector<ScriptedPrompter::Shown>{
                                           {PromptKind::Error, "Select some lines to transpose"}}));
    EXPECT_EQ(rig.modifiedMarks, 0);
}

TEST_F(LineTransformsTest, TransposeRewritesTheRangeAsOneUndoStepAndReportsRemovedNotes)
{
    const Lines before = Text();
    rig.SelectLines(1, 3);
    const TransposeOutcome outcome = tools.Transpose(rig.context, 2);
    EXPECT_EQ(outcome, (TransposeOutcome{.ran = true, .stopped = false, .removedNotes = 1}));
    EXPECT_EQ(Text(), (Lines{"A, x, 0, 2, 2, 2, 0, Q", "C, x, 5, 4, 2, 3, 2, Q", "*** Bar 2 ***",
                             "E, 2, 4, 4, 3, 2, x, H", "G, 3, 2, 0, 0, 0, 3, W"}));
    EXPECT_EQ(rig.window.status, (Lines{"1 note left the neck and was removed."}));
    // Selected again as whole lines; focus; modified; the batch flag was set and cleared.
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.LineStart(1));
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(4));
    EXPECT_EQ(rig.editor.FocusRequests(), 1);
    EXPECT_EQ(rig.modifiedMarks, 1);
    EXPECT_EQ(rig.window.batchChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(rig.window.busy);
    EXPECT_EQ(rig.editor.UpdateDepth(), 0);
    // Two steps per line, each followed by a look at the window's messages.
    EXPECT_EQ(rig.pump.Calls(), 6);

    EXPECT_EQ(rig.editor.UndoStepCount(), 1);
    ASSERT_TRUE(rig.editor.Undo());
    EXPECT_EQ(Text(), before);
}

TEST_F(LineTransformsTest, TransposeTwiceKeepsToTheReselectedRange)
{
    rig.SelectLines(0, 1);
    tools.Transpose(rig.context, 1);
    tools.Transpose(rig.context, -1);
    EXPECT_EQ(Text()[0], "A, x, 0, 2, 2, 2, 0, Q");
    EXPECT_EQ(Text()[2], "*** Bar 2 ***");
    EXPECT_EQ(rig.editor.UndoStepCount(), 2);
}

TEST_F(LineTransformsTest, StopAnsweredYesKeepsTheLinesDoneSoFar)
{
    rig.SelectLines(0, 4);
    // Escape during the second step of line 1.
    rig.pump.SetHook(
        [](auto& pump)
        {
            if (pump.Calls() == 4)
            {
                pump.RequestStop();
            }
        });
    rig.prompter.Answer(PromptAnswer::Yes);
    const TransposeOutcome outcome = tools.Transpose(rig.context, 3);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(rig.prompter.LastText(), "Process not completed. Stop anyways?");
    EXPECT_EQ(Text(), (Lines{"A, x, 3, 5, 5, 5, 3, Q", "C, x, 4, 3, 1, 2, 1, Q", "*** Bar 2 ***",
                             "E, 0, 2, 2, 1, 0, 23, H", "G, 3, 2, 0, 0, 0, 3, W"}));
    EXPECT_EQ(rig.editor.UpdateDepth(), 0);
    EXPECT_FALSE(rig.window.batch);
    // A stopped run has still changed the text, so the song is marked as modified.
    EXPECT_EQ(rig.modifiedMarks, 1);
}

TEST_F(LineTransformsTest, StopAnsweredNoGoesOn)
{
    rig.SelectLines(0, 1);
    rig.pump.SetHook(
        [](auto& pump)
        {
            if (pump.Calls() == 1)
            {
                pump.RequestStop();
            }
        });
    rig.prompter.Answer(PromptAnswer::No);
    EXPECT_FALSE(tools.Transpose(rig.context, 1).stopped);
    EXPECT_EQ(Text()[1], "C, x, 4, 3, 1, 2, 1, Q");
    // The request is cleared once the answer is No; otherwise the question would come back at the
    // next look at the messages.
    EXPECT_FALSE(rig.pump.StopRequested());
}

TEST_F(LineTransformsTest, ReverseTurnsTheRangeAroundAndLeavesTheRest)
{
    rig.SelectLines(1, 3);
    tools.Reverse(rig.context);
    EXPECT_EQ(Text(), (Lines{"A, x, 0, 2, 2, 2, 0, Q", "E, 0, 2, 2, 1, 0, 23, H", "*** Bar 2 ***",
                             "C, x, 3, 2, 0, 1, 0, Q", "G, 3, 2, 0, 0, 0, 3, W"}));
    EXPECT_EQ(rig.editor.UndoStepCount(), 1);
    EXPECT_EQ(rig.modifiedMarks, 1);
}

TEST_F(LineTransformsTest, ToolsOnAllLinesAskToSelectEverythingFirst)
{
    // Pairs the question with the tool that asks it, as a pointer to member, so both tools go
    // through the same checks.
    struct Case
    {
        std::string question;
        void (LineTransforms::*run)(const notation::NoteLineContext&);
    };
    const Case cases[] = {
        {"Text must be selected first. Select all now and then reverse the order of the lines?",
         &LineTransforms::Reverse},
        {"Text must be selected first. Select all now and then randomize the order of the lines?",
         &LineTransforms::Randomize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.question);
        ToolRig local({"a", "b"});
        LineTransforms localTools(local.Services());
        local.prompter.Answer(PromptAnswer::No);
        (localTools.*c.run)(local.context);
        EXPECT_EQ(local.prompter.LastText(), c.question);
        EXPECT_EQ(local.editor.Lines(), (Lines{"a", "b"}));
        EXPECT_EQ(local.modifiedMarks, 0);
    }
    // With Yes the tool goes on by itself: it selects the whole text and reverses it, so the last
    // line comes first.
    rig.prompter.Answer(PromptAnswer::Yes);
    tools.Reverse(rig.context);
    EXPECT_EQ(Text().front(), "G, 3, 2, 0, 0, 0, 3, W");
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.TextLength());
}

TEST_F(LineTransformsTest, RandomizeKeepsTheLinesOfTheRange)
{
    const Lines before = Text();
    rig.random = testing::ScriptedRandom({2, 0, 1});
    rig.SelectLines(1, 3);
    tools.Randomize(rig.context);
    EXPECT_EQ(Text(), (Lines{"A, x, 0, 2, 2, 2, 0, Q", "E, 0, 2, 2, 1, 0, 23, H",
                             "C, x, 3, 2, 0, 1, 0, Q", "*** Bar 2 ***", "G, 3, 2, 0, 0, 0, 3, W"}));
    Lines sortedBefore = before;
    Lines sortedAfter = Text();
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    // Sorted, both lists must be equal, so shuffling has neither lost a line nor doubled one.
    EXPECT_EQ(sortedAfter, sortedBefore);
}

TEST_F(LineTransformsTest, KeepHighestOnAllLines)
{
    rig.prompter.Answer(PromptAnswer::Yes);
    tools.KeepOneNote(rig.context, KeptNote::Highest);
    // The first message is the question, asked because nothing was selected.
    EXPECT_EQ(rig.prompter.Messages().front().text,
              "Text must be selected first. Select all now and keep only the high notes?");
    // One note stays in each note line and the other frets become x. In these chords the highest
    // note is on the last string; the name and the duration are kept.
    EXPECT_EQ(Text(), (Lines{"A, x, x, x, x, x, 0, Q", "C, x, x, x, x, x, 0, Q", "*** Bar 2 ***",
                             "E, x, x, x, x, x, 23, H", "G, x, x, x, x, x, 3, W"}));
    EXPECT_EQ(rig.modifiedMarks, 1);
    EXPECT_EQ(rig.editor.UndoStepCount(), 1);
}

TEST_F(LineTransformsTest, KeepLowestAsksAboutTheLowNotesAndStopsWhilePlaying)
{
    rig.SelectLines(0, 1);
    rig.window.playing = true;
    rig.prompter.Answer(PromptAnswer::Yes);
    tools.KeepOneNote(rig.context, KeptNote::Lowest);
    EXPECT_EQ(rig.prompter.LastText(), "Process not completed. Stop anyways?");
    EXPECT_EQ(Text()[0], "A, x, 0, 2, 2, 2, 0, Q");

    ToolRig none({"x"});
    LineTransforms noneTools(none.Services());
    none.prompter.Answer(PromptAnswer::No);
    noneTools.KeepOneNote(none.context, KeptNote::Lowest);
    EXPECT_EQ(none.prompter.LastText(),
              "Text must be selected first. Select all now and keep only the low notes?");
}

TEST_F(LineTransformsTest, ClearNotesWorksOnTheCaretLineWithoutASelection)
{
    rig.editor.SetCaretPosition(rig.editor.LineStart(3) + 2);
    tools.ClearNotes(rig.context);
    // Clearing replaces the chord name as well as the frets, but keeps the duration, so the line
    // still takes the same time.
    EXPECT_EQ(Text()[3], "Guitar, x, x, x, x, x, x, Q");
    EXPECT_EQ(Text()[4], "G, 3, 2, 0, 0, 0, 3, W");
    rig.SelectLines(0, 1);
    tools.ClearNotes(rig.context);
    EXPECT_EQ(Text()[0], "Guitar, x, x, x, x, x, x, Q");
    EXPECT_EQ(Text()[1], "Guitar, x, x, x, x, x, x, Q");
    EXPECT_EQ(Text()[2], "*** Bar 2 ***");
    // One mark for the caret line and one for the two selected lines together: marks count calls,
    // not lines.
    EXPECT_EQ(rig.modifiedMarks, 2);
}

TEST_F(LineTransformsTest, ClearEditorAsksThenEmptiesTabAndEditorAsOneUndoStep)
{
    song::TTabStorage tab;
    tab.caption = "Guitar";
    // The tab's stored text differs from the editor's, so the checks below show that both are
    // emptied and not just one of them.
    tab.textList = {"old"};
    rig.prompter.Answer(PromptAnswer::No);
    tools.ClearEditor(rig.context, tab);
    EXPECT_EQ(rig.editor.LineCount(), 5);
    rig.prompter.Answer(PromptAnswer::Yes);
    tools.ClearEditor(rig.context, tab);
    EXPECT_EQ(rig.prompter.LastText(), "Do you want to clear all notes for Guitar?");
    EXPECT_EQ(rig.editor.LineCount(), 0);
    EXPECT_TRUE(tab.textList.empty());
    EXPECT_EQ(rig.window.pageCaption, "guitar");
    // The refused first call added no mark.
    EXPECT_EQ(rig.modifiedMarks, 1);
    ASSERT_TRUE(rig.editor.Undo());
    EXPECT_EQ(rig.editor.LineCount(), 5);
}

TEST(LineTransforms, DuplicateOfLinesThreeToFiveSelectsTheCopy)
{
    ToolRig rig({"l1", "l2", "l3", "l4", "l5", "l6"});
    LineTransforms tools(rig.Services());
    rig.SelectLines(2, 4);
    tools.Duplicate(rig.context);
    EXPECT_EQ(rig.editor.Lines(), (Lines{"l1", "l2", "l3", "l4", "l5", "l3", "l4", "l5", "l6"}));
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.LineStart(5));
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(8));
    EXPECT_EQ(rig.modifiedMarks, 1);
    // Sounding is for a single note line, not for a block of lines.
    EXPECT_TRUE(rig.window.sounded.empty());
    EXPECT_EQ(rig.editor.UndoStepCount(), 1);
}

TEST(LineTransforms, DuplicateThatWouldNotFitTheEditorChangesNothing)
{
    ToolRig rig({"l1", "l2", "l3"}); // 8 characters
    LineTransforms tools(rig.Services());
    // The text has 6 letters and digits and 2 breaks, 8 in all. Two more lines with their breaks
    // add 6, which makes 14, one more than this limit.
    rig.window.characterLimit = 13;
    rig.SelectLines(0, 1);
    tools.Duplicate(rig.context);
    EXPECT_EQ(rig.editor.Lines(), (Lines{"l1", "l2", "l3"}));
    EXPECT_EQ(rig.prompter.LastText(), "The editor holds at most 13 characters and the lines would "
                                       "not fit into it. Nothing was changed.");
    EXPECT_EQ(rig.modifiedMarks, 0);
    rig.window.characterLimit = 14; // exactly what two more lines need
    // The refused call left the selection in place, so the same two lines are duplicated now.
    tools.Duplicate(rig.context);
    EXPECT_EQ(rig.editor.LineCount(), 5);
}

TEST(LineTransforms, DuplicateOfOneNoteLineSoundsIt)
{
    ToolRig rig({"C, x, 3, 2, 0, 1, 0, Q", "*Tempo 90"});
    LineTransforms tools(rig.Services());
    // Nothing is selected, so the caret line is taken, which is the first one here.
    tools.Duplicate(rig.context);
    ASSERT_EQ(rig.window.sounded.size(), 1U);
    EXPECT_EQ(rig.window.sounded[0].Notes[4], 48);
    EXPECT_EQ(rig.window.soundMs, (std::vector<int>{50}));
    EXPECT_EQ(rig.editor.Lines(),
              (Lines{"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q", "*Tempo 90"}));
    // After the first duplicate the star line has moved down to index 2.
    rig.editor.SetCaretPosition(rig.editor.LineStart(2));
    tools.Duplicate(rig.context);
    EXPECT_EQ(rig.window.sounded.size(), 1U); // a star line is not sounded
    EXPECT_EQ(rig.editor.Lines().back(), "*Tempo 90");
    EXPECT_EQ(rig.editor.LineCount(), 4);
}

TEST(LineTransforms, DuplicateOnAnEmptyEditor)
{
    ToolRig rig;
    LineTransforms tools(rig.Services());
    tools.Duplicate(rig.context);
    // Without lines both commands do nothing and stay silent; the label below does the same but
    // explains what is needed.
    tools.SelectAllAndDuplicate(rig.context);
    EXPECT_TRUE(rig.prompter.Messages().empty());
    tools.DuplicateFromLabel(rig.context);
    EXPECT_EQ(rig.prompter.Messages(),
              (std::vector<ScriptedPrompter::Shown>{
                  {PromptKind::Information, std::string(sequencing::kEnterMusicFirst)}}));
    EXPECT_EQ(rig.editor.LineCount(), 0);
}

TEST(LineTransforms, SelectAllAndDuplicateDoublesTheText)
{
    ToolRig rig({"a", "b"});
    LineTransforms tools(rig.Services());
    tools.SelectAllAndDuplicate(rig.context);
    // The last line has no break of its own, yet the copy must start on a new line and not run on
    // as "ba".
    EXPECT_EQ(rig.editor.Lines(), (Lines{"a", "b", "a", "b"}));
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.LineStart(2));
    // The copy is at the end of the text, so there is no next line start and the selection ends
    // with the text.
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.TextLength());
}

TEST(LineTransforms, CopyLineTakesTheCaretLineWithItsBreak)
{
    ToolRig rig({"first", "second"});
    LineTransforms tools(rig.Services());
    tools.CopyLine(rig.context);
    EXPECT_EQ(rig.clipboard.Text(), "first\n");
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(1));
    rig.editor.SetCaretPosition(rig.editor.LineStart(1) + 1);
    tools.CopyLine(rig.context);
    // The last line has no break after it, so none is copied.
    EXPECT_EQ(rig.clipboard.Text(), "second");
    EXPECT_EQ(rig.editor.FocusRequests(), 2);
}

TEST(HalfStepsFromCaption, DropsTheAccelerator)
{
    EXPECT_EQ(HalfStepsFromCaption("12"), 12);
    EXPECT_EQ(HalfStepsFromCaption("&7"), 7);
    // The ampersand is taken out before the number is read; stopping at it would give 1.
    EXPECT_EQ(HalfStepsFromCaption("1&0"), 10);
    // Reading ends after the leading digits, so an accelerator in brackets behind the number does
    // no harm. A caption without digits gives 0.
    EXPECT_EQ(HalfStepsFromCaption("12 (&T)"), 12);
    EXPECT_EQ(HalfStepsFromCaption("&x"), 0);
}

} // namespace
} // namespace quillon::tools
