/*
 * Holds the widget-backed editor adapter to the behaviour of the in-memory editor. Table cases run
 * the same steps on both and compare text, offsets, caret and selection after each step. The
 * remaining tests edit the widget directly, by keys, cursor and undo, and compare the adapter's
 * offsets with a memory editor built afresh from its lines. They also cover what the memory editor
 * is not asked about here: the length limit, undo grouping and the change signals.
 */
#include <app/ui/SongEditor.h>

#include <support/QtTestMain.h>

#include <notation/MemoryEditor.h>

#include <QTest>
#include <QTextBlock>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quillon::app::ui
{
namespace
{

using Step = std::function<void(notation::TextEditor&)>;

// One row of the comparison: the starting lines and the edits to run on them. A step sees only the
// TextEditor interface, which is what lets the same step run on both editors.
struct EditCase
{
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    std::vector<std::string> lines;
    std::vector<Step> steps;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EditCase& editCase, std::ostream* out)
{
    *out << editCase.name;
}

// Both editors must agree after every step: the widget adapter behaves like the core's editor.
const std::vector<EditCase> kEditCases = {
    {"Empty", {}, {}},
    {"SetLinesPutsCaretAtStart", {"ab", "cd"}, {}},
    {"SelectAcrossLines", {"ab", "cd", "ef"}, {[](auto& e) { e.Select(1, 4); }}},
    {"SelectLine", {"ab", "cde", "f"}, {[](auto& e) { e.SelectLine(1); }}},
    {"ReplaceKeepsSelection",
     {"ab", "cd"},
     {[](auto& e) { e.Select(3, 4); }, [](auto& e) { e.ReplaceLine(0, "xyz"); }}},
    {"InsertFirstMiddleLast",
     {"a", "b"},
     {[](auto& e) { e.InsertLine(0, "0"); }, [](auto& e) { e.InsertLine(2, "m"); },
      [](auto& e) { e.InsertLine(4, "end"); }}},
    {"InsertIntoEmpty", {}, {[](auto& e) { e.InsertLine(0, "only"); }}},
    {"DeleteFirstMiddleLast",
     {"a", "b", "c", "d"},
     {[](auto& e) { e.DeleteLine(0); }, [](auto& e) { e.DeleteLine(2); },
      [](auto& e) { e.DeleteLine(1); }}},
    {"DeleteOnlyLine", {"a"}, {[](auto& e) { e.DeleteLine(0); }}},
    {"OutOfRangeIgnored",
     {"a"},
     {[](auto& e) { e.DeleteLine(5); }, [](auto& e) { e.ReplaceLine(-1, "x"); },
      [](auto& e) { e.SetCaretPosition(99); }}},
    {"MultiByteOffsets",
     {"\xc3\xa9t\xc3\xa9", "x"},
     {[](auto& e) { e.SetCaretPosition(5); }, [](auto& e) { e.Select(2, 7); }}},
    {"CaretOnLaterLine", {"C, x, 3, Q", "E, 0, H", ""}, {[](auto& e) { e.SetCaretPosition(12); }}},
    // The document signals nothing until a bulk update ends: offsets inside one must be right too.
    {"BulkUpdateChangingLengths",
     {"ab", "cd", "ef", "gh"},
     {[](auto& e) { e.BeginUpdate(); }, [](auto& e) { e.ReplaceLine(0, "a much longer line"); },
      [](auto& e) { e.SetCaretPosition(24); }, [](auto& e) { e.InsertLine(1, "\xc3\xa9"); },
      [](auto& e) { e.InsertLine(5, "end"); }, [](auto& e) { e.DeleteLine(2); },
      [](auto& e) { e.DeleteLine(4); }, [](auto& e) { e.ReplaceLine(2, ""); },
      [](auto& e) { e.EndUpdate(); }, [](auto& e) { e.DeleteLine(0); }}},
    {"BulkUpdateEmptyingAndRefilling",
     {"only"},
     {[](auto& e) { e.BeginUpdate(); }, [](auto& e) { e.DeleteLine(0); },
      [](auto& e) { e.InsertLine(0, "first"); },
      [](auto& e) {
          // Replaces the whole text while the bulk update is still open, so the line just inserted
          // into the emptied text must leave no trace in the offsets.
          e.SetLines({"x", "yz"});
      },
      [](auto& e) { e.EndUpdate(); }}},
};

class EditorAdapterTest : public quillon::testing::WidgetTest,
                          public ::testing::WithParamInterface<EditCase>
{
};

// Leaves out caret and selection, so it also suits a memory editor freshly built from lines, which
// has had no caret moves of its own.
void ExpectSameOffsets(const notation::TextEditor& widget, const notation::TextEditor& memory)
{
    EXPECT_EQ(widget.Lines(), memory.Lines());
    EXPECT_EQ(widget.LineCount(), memory.LineCount());
    EXPECT_EQ(widget.TextLength(), memory.TextLength());
    // Runs one past the last line on purpose: both editors must give the same answer for the index
    // just behind the text.
    for (int i = 0; i <= memory.LineCount(); ++i)
    {
        EXPECT_EQ(widget.LineStart(i), memory.LineStart(i)) << "line " << i;
    }
    for (int offset = 0; offset <= memory.TextLength(); ++offset)
    {
        EXPECT_EQ(widget.LineFromOffset(offset), memory.LineFromOffset(offset)) << offset;
    }
}

void ExpectSame(const notation::TextEditor& widget, const notation::TextEditor& memory)
{
    ExpectSameOffsets(widget, memory);
    EXPECT_EQ(widget.CaretPosition(), memory.CaretPosition());
    EXPECT_EQ(widget.CaretLine(), memory.CaretLine());
    EXPECT_EQ(widget.SelectionStart(), memory.SelectionStart());
    EXPECT_EQ(widget.SelectionEnd(), memory.SelectionEnd());
}

TEST_P(EditorAdapterTest, BehavesLikeTheMemoryEditor)
{
    const EditCase& c = GetParam();
    SongEditor widget;
    PlainTextEditorAdapter adapter(widget);
    notation::MemoryEditor memory;
    adapter.SetLines(c.lines);
    memory.SetLines(c.lines);
    // Compares before any step as well; for a case without steps, such as "Empty", this is the
    // whole test.
    ExpectSame(adapter, memory);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        c.steps[i](adapter);
        c.steps[i](memory);
        // Also runs between BeginUpdate and EndUpdate, so the adapter may not put off its
        // bookkeeping until a bulk update ends.
        ExpectSame(adapter, memory);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorAdapterTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SongEditorTest : public quillon::testing::WidgetTest
{
};

TEST_F(SongEditorTest, NeverWrapsAndStopsAtTheCharacterLimit)
{
    SongEditor editor;
    EXPECT_EQ(editor.lineWrapMode(), QPlainTextEdit::NoWrap);
    editor.setPlainText(QString(SongEditor::kMaxLength - 2, 'a'));
    // setPlainText leaves the caret at the start; without this move the new text would go in
    // front. Two characters of room remain, so of "bcdef" only "bc" is kept.
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText("bcdef");
    EXPECT_EQ(editor.toPlainText().size(), SongEditor::kMaxLength);
    EXPECT_TRUE(editor.toPlainText().endsWith("abc"));
}

TEST_F(SongEditorTest, EveryKeyboardEditCountsAsAUserEdit)
{
    SongEditor editor;
    int edits = 0;
    QObject::connect(&editor, &SongEditor::editedByUser, [&] { ++edits; });
    editor.show();
    QTest::keyClicks(&editor, "ab");
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    // Two letters, one Backspace and one undo make four. Moving the caret and typing into a
    // read-only editor add nothing.
    EXPECT_EQ(edits, 4);
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_EQ(edits, 4);
    editor.setReadOnly(true);
    QTest::keyClicks(&editor, "c");
    EXPECT_EQ(edits, 4);
}

// The widget keeps its line lengths change by change; every kind of edit a user makes must leave
// them as counting the text afresh gives, and linesChanged must describe each change exactly.
TEST_F(SongEditorTest, LineOffsetsFollowEveryKindOfEdit)
{
    SongEditor editor;
    PlainTextEditorAdapter adapter(editor);
    // Starts with one empty line because an empty text document still has one block.
    std::vector<std::string> mirror = {""};
    // Replays each signal on the mirror: drop the removed lines at first, then read the added ones
    // from the document. This works only if the document already holds the new text when the
    // signal is sent, and a wrong range leaves the mirror different from the real lines.
    QObject::connect(
        &editor, &SongEditor::linesChanged,
        [&](int first, int removed, int added)
        {
            const auto at = mirror.begin() + first;
            mirror.erase(at, at + removed);
            for (int i = 0; i < added; ++i)
            {
                // Takes begin() anew each time, since erase and insert invalidate earlier
                // iterators.
                mirror.insert(mirror.begin() + first + i,
                              editor.document()->findBlockByNumber(first + i).text().toStdString());
            }
        });
    editor.show();
    const auto check = [&](const char* step)
    {
        SCOPED_TRACE(step);
        std::vector<std::string> lines = adapter.Lines();
        // For an empty text the adapter reports no lines at all, while the document and so the
        // mirror keep one empty block.
        EXPECT_EQ(mirror, editor.toPlainText().isEmpty() ? std::vector<std::string>{""} : lines);
        const notation::MemoryEditor counted(lines);
        EXPECT_EQ(adapter.TextLength(), counted.TextLength());
        for (int i = 0; i <= counted.LineCount(); ++i)
        {
            EXPECT_EQ(adapter.LineStart(i), counted.LineStart(i)) << "line " << i;
        }
        // Starts at -1 and ends one past the text, so offsets outside it must also resolve as in
        // the memory editor.
        for (int offset = -1; offset <= counted.TextLength() + 1; ++offset)
        {
            EXPECT_EQ(adapter.LineFromOffset(offset), counted.LineFromOffset(offset)) << offset;
        }
    };
    check("empty");
    QTest::keyClicks(&editor, "C, x, 3");
    check("typed");
    QTest::keyClick(&editor, Qt::Key_Return);
    editor.insertPlainText(QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Return);
    check("new lines");
    // The caret is on the second of two empty lines. Both Backspaces remove a line break, which
    // leaves two lines with the caret behind the accented word.
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Home);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    check("lines joined");
    // The first pasted piece joins the caret's line and the other three become new lines, so two
    // lines grow to five.
    editor.insertPlainText("a\nb\n\nc");
    check("pasted lines");
    editor.selectAll();
    editor.insertPlainText("x\ny");
    check("replaced all");
    // Undo and redo change the blocks through the document's history rather than by typing, and
    // must send exact signals too.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    check("undone");
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    check("redone");
    editor.setPlainText(QString(SongEditor::kMaxLength - 3, 'a'));
    editor.moveCursor(QTextCursor::End);
    // Seven characters meet room for three, so the cut falls among the pasted lines and the line
    // count must follow what was kept.
    editor.insertPlainText("b\nc\nd\ne");
    check("cut at the limit");
    adapter.SetLines({"G, 3, 2", "", "E"});
    adapter.DeleteLine(1);
    // After the deletion two lines are left, so index 2 is the line count and the new line goes at
    // the end.
    adapter.InsertLine(2, "end");
    check("through the seam");
}

} // namespace
} // namespace quillon::app::ui

namespace quillon::app::ui
{
namespace
{

TEST_F(SongEditorTest, OneBulkUpdateIsOneUndoStep)
{
    SongEditor editor;
    PlainTextEditorAdapter adapter(editor);
    adapter.SetLines({"a", "b", "c"});
    adapter.BeginUpdate();
    adapter.ReplaceLine(0, "x");
    // A nested update: its EndUpdate must not close the outer one, or the insertion after it would
    // become an undo step of its own.
    adapter.BeginUpdate();
    adapter.DeleteLine(2);
    adapter.EndUpdate();
    adapter.InsertLine(1, "new");
    adapter.EndUpdate();
    adapter.ReplaceLine(0, "y");
    EXPECT_EQ(adapter.Lines(), (std::vector<std::string>{"y", "new", "b"}));
    // Takes back only the "y", which was written after the bulk update had closed.
    editor.undo();
    EXPECT_EQ(adapter.Lines(), (std::vector<std::string>{"x", "new", "b"}));
    editor.undo();
    EXPECT_EQ(adapter.Lines(), (std::vector<std::string>{"a", "b", "c"}));
    // Setting the whole text leaves no undo step, so the history ends at a, b, c.
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

// Through the seam a change that would pass the limit goes whole, never cut in a line; the user's
// earlier Undo steps stay. A whole new text has nothing to go back to and is cut as before.
TEST_F(SongEditorTest, AChangePastTheLimitIsTakenBackWhole)
{
    SongEditor editor;
    PlainTextEditorAdapter adapter(editor);
    int tooLong = 0;
    adapter.SetTooLongListener([&] { ++tooLong; });
    // The long line and its break leave nine characters for the second line; "b" uses one of them.
    const std::vector<std::string> lines = {std::string(SongEditor::kMaxLength - 10, 'a'), "b"};
    adapter.SetLines(lines);
    adapter.ReplaceLine(1, "c");
    adapter.BeginUpdate();
    // Ten characters where nine fit, so the text is one over the limit already, and the next
    // insertion adds a break and a letter.
    adapter.ReplaceLine(1, "0123456789");
    adapter.InsertLine(2, "d");
    adapter.EndUpdate();
    // The listener runs once for the whole bulk update, not once for each change in it.
    EXPECT_EQ(tooLong, 1);
    EXPECT_EQ(adapter.Lines(), (std::vector<std::string>{lines[0], "c"}));
    // The change taken back must not return through redo.
    EXPECT_FALSE(editor.document()->isRedoAvailable());
    // Outside a bulk update a single change is judged by itself. This one needs eleven characters
    // with its break, and eight are free.
    adapter.InsertLine(0, "0123456789");
    EXPECT_EQ(tooLong, 2);
    // Undoes the earlier change from "b" to "c", which shows that neither refused change used up
    // or damaged that step.
    editor.undo();
    EXPECT_EQ(adapter.Lines(), lines);

    adapter.BeginUpdate();
    // A whole new text is cut instead of refused, even inside a bulk update: nine of the ten
    // digits stay and the listener is not called.
    adapter.SetLines({lines[0], "0123456789"});
    adapter.EndUpdate();
    EXPECT_EQ(tooLong, 2);
    EXPECT_EQ(adapter.Lines(), (std::vector<std::string>{lines[0], "012345678"}));
    ExpectSameOffsets(adapter, notation::MemoryEditor(adapter.Lines()));
}

} // namespace
} // namespace quillon::app::ui

namespace quillon::app::ui
{
namespace
{

// Edits made in the widget itself (typing, pasting, Undo) keep the adapter's offsets right.
TEST_F(SongEditorTest, OffsetsFollowEditsMadeInTheWidget)
{
    SongEditor editor;
    PlainTextEditorAdapter adapter(editor);
    adapter.SetLines({"ab", "\xc3\xa9t\xc3\xa9", "cd"});
    // The expected offsets come from the adapter's own lines, so this checks that offsets fit the
    // text, not that the text itself is right.
    const auto expectOffsets = [&]
    { ExpectSameOffsets(adapter, notation::MemoryEditor(adapter.Lines())); };
    expectOffsets();
    QTextCursor cursor(editor.document());
    cursor.setPosition(1);
    // Splits "ab" after the a and gives the lines "ax", "y" and an accented letter followed by
    // "b", so three lines become five.
    cursor.insertText("x\ny\n\xc3\xbc");
    expectOffsets();
    cursor.setPosition(2);
    // characterCount() includes the final block's end, so minus 2 is the place before the last
    // letter. Removing from the end of "ax" up to there joins five lines into "axd".
    cursor.setPosition(editor.document()->characterCount() - 2, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    expectOffsets();
    editor.undo();
    expectOffsets();
    cursor.movePosition(QTextCursor::End);
    // Adds an empty line and "end" behind the last line restored by the undo.
    cursor.insertText("\n\nend");
    expectOffsets();
    editor.selectAll();
    editor.cut();
    expectOffsets();
    // Cutting everything leaves one empty block in the document, yet the adapter must count no
    // lines; the insertion below then starts from that state.
    EXPECT_EQ(adapter.LineCount(), 0);
    editor.insertPlainText("one\ntwo");
    expectOffsets();
}

} // namespace
} // namespace quillon::app::ui
