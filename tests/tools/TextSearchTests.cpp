/*
 * Checks text search and replacement in the editor, from the plain search function up to the two
 * dialogs and Find Next. TextSearch owns a find and a replace presenter that share the search
 * text, and it remembers in LastMode() which kind of search last succeeded, so that FindNext can
 * repeat it without a dialog. The tests attach scripted dialogs whose ShowModal plays the user's
 * typing and clicks before it returns. Results are read from the editor's selection, the
 * prompter's messages and a count of modifications.
 */
#include <tools/TextSearch.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>

#include <gtest/gtest.h>

#include <functional>

namespace quillon::tools
{
namespace
{

using notation::DialogResult;
using notation::MemoryEditor;
using notation::PromptKind;
using notation::ScriptedPrompter;

using Lines = std::vector<std::string>;

TEST(FindInEditor, OptionsAndLines)
{
    // Offsets count one character for each line break. The first line has 11 characters, so "am7"
    // begins at 12 and "Cam" at 19.
    const MemoryEditor editor({"Am, x, 0, 2", "am7, Q", "Cam, x"});
    // The expected value is the offset of the match, or -1 when there is none.
    struct Case
    {
        const char* text;
        int from;
        SearchOptions options;
        int found;
    };
    const Case cases[] = {
        {"am", 0, {}, 0},
        {"am", 1, {}, 12},
        {"am", 0, {.matchCase = true}, 12},
        {"am", 0, {.wholeWord = true}, 0},
        {"am", 1, {.wholeWord = true}, -1}, // "am7" and "Cam" are other words
        {"AM7", 0, {.wholeWord = true}, 12},
        {"x, 0", 0, {}, 4},
        {"2\nam", 0, {}, -1}, // never across a line break
        {"", 0, {}, -1},
        {"Cam", 99, {}, -1},
    };
    // The trace names the search text, since a failure inside the loop would otherwise not tell
    // which case it was.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindInEditor(editor, c.text, c.from, c.options), c.found);
    }
}

// Shows a dialog by running a script of user actions, as the modal Qt dialog would.
class ScriptedDialog final : public ModalDialog, public SearchView
{
public:
    // The script runs inside the call, so the presenter's clicks arrive while the command is still
    // waiting for the dialog. Without a script the dialog merely counts as shown.
    void ShowModal() override
    {
        ++shows;
        if (script)
        {
            script();
        }
    }
    void Update(const SearchScreen& screen) override { shown = screen; }
    void Close(DialogResult result) override { closed = result; }

    std::function<void()> script;
    SearchScreen shown;
    DialogResult closed = DialogResult::None;
    int shows = 0;
};

// Members are initialised in declaration order, so the editor, the prompter and the counter exist
// before the search that is built on them. The dialogs come later and are attached in the
// constructor body, once they are constructed.
class TextSearchTest : public ::testing::Test
{
protected:
    TextSearchTest()
        : editor({"G, 3, 2, 0, 0, 0, 3, Q", "C, x, 3, 2, 0, 1, 0, Q", "G7, 3, 2, 0, 0, 0, 1, Q",
                  "Rest , x, x, x, x, x, x, Q", "G, 3, 2, 0, 0, 0, 3, H"}),
          search(editor, prompter, [this] { ++modified; })
    {
        search.Find().Attach(findDialog);
        search.Replace().Attach(replaceDialog);
    }

    // Expects a selection within one line: the text is cut from the line holding its start, so a
    // longer selection would be truncated at that line's end.
    std::string Selected() const
    {
        const int start = editor.SelectionStart();
        const int line = editor.LineFromOffset(start);
        return editor.Line(line).substr(static_cast<std::size_t>(start - editor.LineStart(line)),
                                        static_cast<std::size_t>(editor.SelectionEnd() - start));
    }

    MemoryEditor editor;
    ScriptedPrompter prompter;
    int modified = 0;
    TextSearch search;
    ScriptedDialog findDialog;
    ScriptedDialog replaceDialog;
};

TEST_F(TextSearchTest, AShortSelectionFillsTheFindField)
{
    // Five characters take in the space after "Rest", and the field keeps it.
    editor.Select(editor.LineStart(3), editor.LineStart(3) + 5);
    findDialog.script = [&] { search.Find().CancelClicked(); };
    search.FindCommand(findDialog);
    EXPECT_EQ(findDialog.shown.caption, "Find Text");
    EXPECT_EQ(findDialog.shown.findText, "Rest ");
    EXPECT_EQ(findDialog.closed, DialogResult::Cancel);
    EXPECT_TRUE(prompter.Messages().empty());
    // Cancelling leaves the mode alone, so Find Next has nothing to repeat yet.
    EXPECT_EQ(search.LastMode(), TextSearch::Mode::None);

    // Thirty characters or more do not.
    editor.SetLines({std::string(40, 'a')});
    // The limit is tested from both sides: 30 selected characters leave the typed "kept" in place,
    // 29 replace it.
    editor.Select(0, 30);
    search.Find().FindTextEdited("kept");
    search.FindCommand(findDialog);
    EXPECT_EQ(findDialog.shown.findText, "kept");
    editor.Select(0, 29);
    search.FindCommand(findDialog);
    EXPECT_EQ(findDialog.shown.findText, std::string(29, 'a'));
}

TEST_F(TextSearchTest, FindNextFindsSuccessiveOccurrencesThenSaysNotFound)
{
    findDialog.script = [&]
    {
        search.Find().FindTextEdited("G");
        search.Find().MatchCaseToggled(true);
        search.Find().OkClicked();
    };
    // The first search starts at the caret and accepts a match right there, at offset 0.
    search.FindCommand(findDialog);
    EXPECT_EQ(findDialog.closed, DialogResult::Ok);
    EXPECT_EQ(search.LastMode(), TextSearch::Mode::Find);
    EXPECT_EQ(editor.SelectionStart(), 0);
    EXPECT_EQ(Selected(), "G");

    search.FindNext(findDialog, replaceDialog);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(2));
    search.FindNext(findDialog, replaceDialog);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(4));
    // The repeats used the stored text and options; the dialog was opened only by the first
    // command.
    EXPECT_EQ(findDialog.shows, 1);
    const int lastStart = editor.SelectionStart();
    search.FindNext(findDialog, replaceDialog);
    EXPECT_EQ(prompter.Messages(),
              (std::vector<ScriptedPrompter::Shown>{
                  {PromptKind::Information, "Search phrase \"G\" not found"}}));
    EXPECT_EQ(editor.SelectionStart(), lastStart);
    // After a failed search the selection collapses to its start, so the last match is no longer
    // highlighted.
    EXPECT_EQ(editor.SelectionEnd(), lastStart);
}

TEST_F(TextSearchTest, FindNextDoesNothingBeforeASearchAndOpensTheDialogWithoutText)
{
    // No search has succeeded so far, so there is no mode to repeat and neither dialog opens.
    search.FindNext(findDialog, replaceDialog);
    EXPECT_EQ(findDialog.shows, 0);
    findDialog.script = [&]
    {
        search.Find().FindTextEdited("C,");
        search.Find().OkClicked();
    };
    search.FindCommand(findDialog);
    // The script is exchanged first because the old one would type "C," again when the dialog
    // reopens. With the text emptied, Find Next cannot search and shows the find dialog a second
    // time.
    findDialog.script = [&] { search.Find().CancelClicked(); };
    search.Find().FindTextEdited("");
    search.FindNext(findDialog, replaceDialog);
    EXPECT_EQ(findDialog.shows, 2);
}

TEST_F(TextSearchTest, ReplaceStartsAtTheCaretLine)
{
    editor.SetCaretPosition(editor.LineStart(4) + 3);
    replaceDialog.script = [&]
    {
        search.Replace().FindTextEdited("C,");
        search.Replace().ReplaceTextEdited("Cmaj7,");
        search.Replace().OkClicked();
    };
    search.ReplaceCommand(replaceDialog);
    EXPECT_EQ(replaceDialog.shown.caption, "Replace Text");
    EXPECT_EQ(prompter.LastText(), "Search phrase \"C,\" not found");
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(editor.Line(1), "C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_EQ(search.LastMode(), TextSearch::Mode::None);
}

TEST_F(TextSearchTest, ReplaceOneAndThenTheNextWithFindNext)
{
    replaceDialog.script = [&]
    {
        search.Replace().FindTextEdited("G,");
        search.Replace().ReplaceTextEdited("Gsus4,");
        search.Replace().OkClicked();
    };
    search.ReplaceCommand(replaceDialog);
    EXPECT_EQ(editor.Line(0), "Gsus4, 3, 2, 0, 0, 0, 3, Q");
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(search.LastMode(), TextSearch::Mode::Replace);
    // The caret stands at the start of the line with nothing selected.
    EXPECT_EQ(editor.SelectionStart(), 0);
    EXPECT_EQ(editor.SelectionEnd(), 0);

    // In Replace mode Find Next replaces the next match as well, again without opening the dialog.
    search.FindNext(findDialog, replaceDialog);
    EXPECT_EQ(editor.Line(4), "Gsus4, 3, 2, 0, 0, 0, 3, H");
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(replaceDialog.shows, 1);
}

// Every occurrence from the start of the caret's line to the end goes, however many a line holds,
// and the replacements made are no "not found".
TEST_F(TextSearchTest, ReplaceAllReplacesEveryOccurrenceFromTheCaretLineOn)
{
    MemoryEditor many({"a a a", "a a", "a", "", "a a a a"});
    int marks = 0;
    TextSearch manySearch(many, prompter, [&] { ++marks; });
    ScriptedDialog dialog;
    manySearch.Replace().Attach(dialog);
    dialog.script = [&]
    {
        manySearch.Replace().FindTextEdited("a");
        manySearch.Replace().ReplaceTextEdited("b");
        manySearch.Replace().ReplaceAllClicked();
    };
    many.SetCaretPosition(many.LineStart(1));
    manySearch.ReplaceCommand(dialog);
    EXPECT_EQ(marks, 7);
    EXPECT_EQ(many.Lines(), (Lines{"a a a", "b b", "b", "", "b b b b"}));
    EXPECT_TRUE(prompter.Messages().empty());
    EXPECT_EQ(manySearch.LastMode(), TextSearch::Mode::Replace);
    EXPECT_EQ(many.UndoStepCount(), 1);

    // With nothing left to replace it says so.
    manySearch.ReplaceCommand(dialog);
    EXPECT_EQ(prompter.LastText(), "Search phrase \"a\" not found");
}

TEST_F(TextSearchTest, AReplacementHoldingTheSearchedTextIsNotReplacedAgain)
{
    replaceDialog.script = [&]
    {
        // The new text "Gm" contains the "G" being searched for. The search has to go on behind
        // the inserted text; starting again at its beginning would produce "Gmm" and never finish.
        search.Replace().FindTextEdited("G");
        search.Replace().ReplaceTextEdited("Gm");
        search.Replace().ReplaceAllClicked();
    };
    search.ReplaceCommand(replaceDialog);
    EXPECT_EQ(editor.Lines(), (Lines{"Gm, 3, 2, 0, 0, 0, 3, Q", "C, x, 3, 2, 0, 1, 0, Q",
                                     "Gm7, 3, 2, 0, 0, 0, 1, Q", "Rest , x, x, x, x, x, x, Q",
                                     "Gm, 3, 2, 0, 0, 0, 3, H"}));
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(TextSearchTest, FindAndReplaceShareTheSearchText)
{
    // The text is typed and then cancelled, which shows that it is shared on editing and not only
    // on OK.
    replaceDialog.script = [&]
    {
        search.Replace().FindTextEdited("Rest");
        search.Replace().CancelClicked();
    };
    search.ReplaceCommand(replaceDialog);
    findDialog.script = [&] { search.Find().OkClicked(); };
    // Nothing is selected at this point, so the find field shows the shared text instead of a
    // selection.
    search.FindCommand(findDialog);
    EXPECT_EQ(findDialog.shown.findText, "Rest");
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(3));
    EXPECT_EQ(Selected(), "Rest");
    // And back: what the find dialog last held is in the replace dialog.
    findDialog.script = [&]
    {
        search.Find().FindTextEdited("G7");
        search.Find().CancelClicked();
    };
    search.FindCommand(findDialog);
    EXPECT_EQ(search.Replace().Screen().findText, "G7");
}

} // namespace
} // namespace quillon::tools
