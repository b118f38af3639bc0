/*
 * Checks which edits MemoryEditor records as undo steps and that undoing them restores the earlier
 * lines. A single edit is a step of its own, while edits between BeginUpdate and its matching
 * EndUpdate count together. Setting a new text clears the history.
 */
#include <notation/MemoryEditor.h>

#include <gtest/gtest.h>

namespace quillon::notation
{
namespace
{

using Lines = std::vector<std::string>;

TEST(MemoryEditorUndo, EachChangeOutsideABulkUpdateIsOneStep)
{
    MemoryEditor editor({"a", "b"});
    editor.ReplaceLine(0, "A");
    editor.InsertLine(2, "c");
    editor.DeleteLine(1);
    EXPECT_EQ(editor.Lines(), (Lines{"A", "c"}));
    EXPECT_EQ(editor.UndoStepCount(), 3);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Lines(), (Lines{"A", "b", "c"}));
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Lines(), (Lines{"a", "b"}));
    EXPECT_FALSE(editor.Undo());
    // One character for each line and one for the break between them.
    EXPECT_EQ(editor.TextLength(), 3);
}

TEST(MemoryEditorUndo, ANestedBulkUpdateIsOneStep)
{
    MemoryEditor editor({"a", "b", "c"});
    editor.BeginUpdate();
    editor.ReplaceLine(0, "x");
    editor.BeginUpdate();
    editor.DeleteLine(2);
    // Closes only the inner level, so the insertion below still belongs to the same step.
    editor.EndUpdate();
    editor.InsertLine(0, "new");
    editor.EndUpdate();
    editor.ReplaceLine(1, "y");
    EXPECT_EQ(editor.UndoStepCount(), 2);
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(editor.Lines(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(editor.CaretPosition(), 0);
}

TEST(MemoryEditorUndo, ANewTextForgetsTheHistoryAndAnUnchangedLineIsNoStep)
{
    MemoryEditor editor({"a"});
    editor.ReplaceLine(0, "a");
    EXPECT_EQ(editor.UndoStepCount(), 0);
    editor.ReplaceLine(0, "b");
    editor.SetLines({"z"});
    EXPECT_EQ(editor.UndoStepCount(), 0);
    EXPECT_EQ(editor.TextLength(), 1);
}

} // namespace
} // namespace quillon::notation
