/*
 * Checks the command that gives a range of note lines a new duration picked for this one use. The
 * menu entry insists on a selection, while the gesture also works on the caret line; both ask the
 * picker and then rewrite the lines one by one, pumping events so that the user can stop. The
 * tab's current duration code stays as it was.
 */
#include <tools/TemporaryDuration.h>

#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::tools
{
namespace
{

using notation::PromptKind;
using notation::ScriptedPrompter;
using testing::ToolRig;

using Lines = std::vector<std::string>;

// Hands out a fixed duration code and records the captions. Resetting the code makes the picker
// behave as if cancelled.
class ScriptedPicker final : public DurationPicker
{
public:
    std::optional<std::string> PickOneTimeDuration(std::string_view caption) override
    {
        captions.emplace_back(caption);
        return code;
    }
    std::optional<std::string> code = " .E";
    std::vector<std::string> captions;
};

class TemporaryDurationTest : public ::testing::Test
{
protected:
    TemporaryDurationTest()
        : rig({"C, x, 3, 2, 0, 1, 0, Q", "*Tempo 90", "G, 3, 2, 0, 0, 0, 3, H", "bad, Q", "end, x"})
    {
    }
    TemporaryDurationServices Services()
    {
        return {.prompter = rig.prompter, .pump = rig.pump, .window = rig.window, .picker = picker};
    }

    ToolRig rig;
    ScriptedPicker picker;
};

TEST_F(TemporaryDurationTest, TheMenuNeedsASelection)
{
    TemporaryDurationForSelection(rig.context, Services());
    EXPECT_TRUE(picker.captions.empty());
    EXPECT_EQ(rig.prompter.Messages(),
              (std::vector<ScriptedPrompter::Shown>{
                  {PromptKind::Information, "No notes are selected for duration change."}}));
}

TEST_F(TemporaryDurationTest, RewritesTheNoteLinesOfTheRangeAsOneUndoStep)
{
    rig.SelectLines(0, 3);
    rig.context.durationCode = " Q";
    TemporaryDurationForSelection(rig.context, Services());
    EXPECT_EQ(picker.captions, (Lines{"Select Temporary Note Duration"}));
    EXPECT_EQ(rig.editor.Lines(), (Lines{"C, x, 3, 2, 0, 1, 0, .E", "*Tempo 90",
                                         "G, 3, 2, 0, 0, 0, 3, .E", "bad, Q", "end, x"}));
    EXPECT_EQ(rig.context.durationCode, " Q");
    EXPECT_EQ(rig.editor.UndoStepCount(), 1);
    EXPECT_EQ(rig.modifiedMarks, 1);
    EXPECT_EQ(rig.editor.SelectionStart(), 0);
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(4) - 1);
    // Batch mode is switched on once and off again at the end, not for each line.
    EXPECT_EQ(rig.window.batchChanges, (std::vector<bool>{true, false}));
}

TEST_F(TemporaryDurationTest, CancelChangesNothing)
{
    rig.SelectLines(0, 2);
    picker.code.reset();
    TemporaryDurationForSelection(rig.context, Services());
    EXPECT_EQ(rig.editor.Line(0), "C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_EQ(rig.modifiedMarks, 0);
}

TEST_F(TemporaryDurationTest, TheGestureNeedsNoSelection)
{
    rig.editor.SetCaretPosition(rig.editor.LineStart(2));
    TemporaryDurationGesture(rig.context, Services());
    EXPECT_EQ(rig.editor.Line(2), "G, 3, 2, 0, 0, 0, 3, .E");
    EXPECT_EQ(rig.editor.Line(0), "C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_EQ(picker.captions, (Lines{"Select Temporary Note Duration"}));
    EXPECT_TRUE(rig.prompter.Messages().empty());
}

TEST_F(TemporaryDurationTest, TheStopQuestionEndsItBetweenLines)
{
    rig.SelectLines(0, 2);
    rig.pump.SetHook([](auto& pump) { pump.RequestStop(); });
    rig.prompter.Answer(notation::PromptAnswer::Yes);
    TemporaryDurationForSelection(rig.context, Services());
    EXPECT_EQ(rig.editor.Line(0), "C, x, 3, 2, 0, 1, 0, .E");
    EXPECT_EQ(rig.editor.Line(2), "G, 3, 2, 0, 0, 0, 3, H");
    EXPECT_EQ(rig.prompter.LastText(), "Process not completed. Stop anyways?");
}

} // namespace
} // namespace quillon::tools
