/*
 * Finds and replaces text in the editor through two dialogs and a repeat command. SearchPresenter
 * keeps the search text, the options and the result; its OkClicked calls the derived Step, which
 * does one find or one replacement, and closes the view with the outcome. TextSearch owns both
 * presenters, passes the search text from one to the other and remembers in m_mode whose dialog
 * last succeeded, so that FindNext can repeat it. Positions are offsets into the whole text, and
 * the search runs forward, line by line.
 */
#include <tools/TextSearch.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::tools
{

namespace
{

using notation::DialogResult;

// Decides where a whole word ends: "a" is no whole word in "a_1", but it is one in "a-1".
bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of multi-byte characters count as letters.
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == '_';
}

// Only a to z are folded. Other bytes, including those of multi-byte characters, must be equal
// even when case is ignored.
char Fold(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first occurrence in line at or after column, or npos.
std::size_t FindInLine(std::string_view line, std::string_view text, std::size_t column,
                       SearchOptions options)
{
    const auto same = [&](char a, char b)
    { return options.matchCase ? a == b : Fold(a) == Fold(b); };
    // The condition also keeps the starting point inside the line, which the iterator arithmetic
    // below relies on.
    while (column + text.size() <= line.size())
    {
        const auto at = std::search(line.begin() + static_cast<std::ptrdiff_t>(column), line.end(),
                                    text.begin(), text.end(), same);
        if (at == line.end())
        {
            return std::string_view::npos;
        }
        const auto found = static_cast<std::size_t>(at - line.begin());
        const std::size_t end = found + text.size();
        if (!options.wholeWord || ((found == 0 || !IsWordByte(line[found - 1])) &&
                                   (end == line.size() || !IsWordByte(line[end]))))
        {
            return found;
        }
        // A hit that is no whole word moves the start by one byte only, so overlapping candidates
        // are still tried. Looking for the word "cat" in "concat cat" rejects column 3, goes on
        // from 4 and returns 7.
        column = found + 1;
    }
    return std::string_view::npos;
}

} // namespace

// Gives -1 for an empty text, an empty editor or no hit up to the end; it does not wrap round to
// the top. Lines are searched one at a time, so a match never spans a line break.
int FindInEditor(const notation::TextEditor& editor, std::string_view text, int from,
                 SearchOptions options)
{
    if (text.empty() || editor.LineCount() == 0)
    {
        return -1;
    }
    from = std::clamp(from, 0, editor.TextLength());
    int line = editor.LineFromOffset(from);
    int start = editor.LineStart(line);
    auto column = static_cast<std::size_t>(from - start);
    for (; line < editor.LineCount(); ++line)
    {
        const std::string lineText = editor.Line(line);
        const std::size_t found = FindInLine(lineText, text, column, options);
        if (found != std::string_view::npos)
        {
            return start + static_cast<int>(found);
        }
        // The 1 stands for the line break: a line of five bytes at offset 10 puts the next one at
        // 16. Lines after the first are searched from their start.
        start += static_cast<int>(lineText.size()) + 1;
        column = 0;
    }
    return -1;
}

std::string NotFoundText(std::string_view findText)
{
    std::string text = "Search phrase \"";
    text += findText;
    text += "\" not found";
    return text;
}

SearchPresenter::SearchPresenter(notation::TextEditor& editor, std::string_view caption)
    : m_editor(editor)
{
    m_screen.caption = std::string(caption);
}

void SearchPresenter::Attach(SearchView& view)
{
    m_view = &view;
    Show();
}

void SearchPresenter::Show()
{
    if (m_view != nullptr)
    {
        m_view->Update(m_screen);
    }
}

// The result is stored before the view closes because RunDialog reads it once ShowModal has
// returned. A search that found nothing closes with Ok too; only Cancelled gives Cancel.
void SearchPresenter::CloseWith(SearchResult result)
{
    m_result = result;
    if (m_view != nullptr)
    {
        m_view->Close(result == SearchResult::Cancelled ? DialogResult::Cancel : DialogResult::Ok);
    }
}

// An end past the line's last byte means the selection takes in the line break: on a ten-byte line
// at offset 20, 22 to 30 is accepted and 22 to 31 is not. When the selection does not qualify or
// is too long, the earlier search text stays.
void SearchPresenter::PrefillFromSelection()
{
    const int start = m_editor.SelectionStart();
    const int end = m_editor.SelectionEnd();
    const int line = m_editor.LineFromOffset(start);
    const int lineStart = m_editor.LineStart(line);
    const std::string lineText = m_editor.Line(line);
    // Only a selection within one line: the field holds one line of text.
    if (end <= start || end - lineStart > static_cast<int>(lineText.size()))
    {
        return;
    }
    const std::string_view selected = std::string_view(lineText).substr(
        static_cast<std::size_t>(start - lineStart), static_cast<std::size_t>(end - start));
    if (notation::CharacterCount(selected) <= kLongestPrefill)
    {
        m_screen.findText = std::string(selected);
    }
}

void SearchPresenter::Activate()
{
    // Stays in place when the dialog closes without either button, which therefore counts as
    // cancelled.
    m_result = SearchResult::Cancelled;
    if (m_editor.LineCount() > 0)
    {
        PrefillFromSelection();
    }
    Show();
}

// Unlike SetFindText this does not call Show, so the view is not updated in reply to its own
// typing.
void SearchPresenter::FindTextEdited(std::string_view text)
{
    m_screen.findText = std::string(text);
}

void SearchPresenter::WholeWordToggled(bool on)
{
    m_screen.options.wholeWord = on;
}

void SearchPresenter::MatchCaseToggled(bool on)
{
    m_screen.options.matchCase = on;
}

void SearchPresenter::SetFindText(std::string_view text)
{
    m_screen.findText = std::string(text);
    Show();
}

void SearchPresenter::OkClicked()
{
    CloseWith(Step());
}

void SearchPresenter::CancelClicked()
{
    CloseWith(SearchResult::Cancelled);
}

FindPresenter::FindPresenter(notation::TextEditor& editor) : SearchPresenter(editor, kFindCaption)
{
}

// Starts at the selection's end, so while the last hit is still selected the next step goes past
// it. A miss drops the selection and leaves the caret where it began.
SearchResult FindPresenter::Step()
{
    const int start = m_editor.SelectionStart();
    const int found =
        FindInEditor(m_editor, m_screen.findText, m_editor.SelectionEnd(), m_screen.options);
    if (found < 0)
    {
        m_editor.SetCaretPosition(start);
        return SearchResult::NotFound;
    }
    m_editor.Select(found, found + static_cast<int>(m_screen.findText.size()));
    m_editor.ScrollCaretIntoView();
    return SearchResult::Found;
}

ReplacePresenter::ReplacePresenter(notation::TextEditor& editor, std::function<void()> markModified)
    : SearchPresenter(editor, kReplaceCaption), m_markModified(std::move(markModified))
{
}

void ReplacePresenter::ReplaceTextEdited(std::string_view text)
{
    m_screen.replaceText = std::string(text);
}

// Replaces one occurrence, searching from the start of the caret's line rather than from the
// caret, unless the previous replacement left a point to resume from.
SearchResult ReplacePresenter::Step()
{
    if (m_editor.LineCount() == 0)
    {
        return SearchResult::NotFound;
    }
    const int caretLine = m_editor.CaretLine();
    int from = m_editor.LineStart(caretLine);
    // The resume point holds only while the caret is on that line and its text is unchanged. It
    // keeps a step from finding its own replacement: "a" to "aa" turns "ba" into "baa" and resumes
    // at column 3, where a restart at column 0 would make ReplaceAllClicked loop forever.
    if (caretLine == m_resumeLine && m_editor.Line(caretLine) == m_resumeText)
    {
        from += m_resumeColumn;
    }
    const int found = FindInEditor(m_editor, m_screen.findText, from, m_screen.options);
    if (found < 0)
    {
        m_editor.SetCaretPosition(m_editor.SelectionStart());
        return SearchResult::NotFound;
    }
    const int length = std::max<int>(1, static_cast<int>(m_screen.findText.size()));
    m_editor.Select(found, found + length);
    if (m_markModified)
    {
        m_markModified();
    }
    const int line = m_editor.LineFromOffset(found);
    // The offset becomes a column because the change is made in a copy of the line, which is then
    // written back whole.
    const auto column = static_cast<std::size_t>(found - m_editor.LineStart(line));
    std::string text = m_editor.Line(line);
    text.replace(column, static_cast<std::size_t>(length), m_screen.replaceText);
    m_editor.ReplaceLine(line, text);
    const int after = found + static_cast<int>(m_screen.replaceText.size());
    // Leaves the caret on the changed line, which the next step needs to recognise its resume
    // point.
    m_editor.SetCaretPosition(after);
    m_editor.ScrollCaretIntoView();
    m_resumeLine = line;
    m_resumeColumn = static_cast<int>(column + m_screen.replaceText.size());
    m_resumeText = std::move(text);
    return SearchResult::Found;
}

void ReplacePresenter::ReplaceAllClicked()
{
    // Step by step to the end of the text: each step goes on after the replacement it made, so
    // the steps end with the occurrences. Found when anything was replaced.
    SearchResult result = SearchResult::NotFound;
    // The updates bracket the whole series of steps. Occurrences above the caret's line stay as
    // they are, since the first step begins no earlier than that line.
    m_editor.BeginUpdate();
    while (Step() == SearchResult::Found)
    {
        result = SearchResult::Found;
    }
    m_editor.EndUpdate();
    CloseWith(result);
}

TextSearch::TextSearch(notation::TextEditor& editor, notation::Prompter& prompter,
                       std::function<void()> markModified)
    : m_editor(editor), m_prompter(prompter), m_find(editor),
      m_replace(editor, std::move(markModified))
{
}

// The other presenter gets the search text even after Cancel, so the two dialogs stay in step. The
// mode changes only on success: after a miss or Cancel, FindNext still repeats the earlier
// command.
SearchResult TextSearch::RunDialog(SearchPresenter& shown, SearchPresenter& other,
                                   ModalDialog& dialog, Mode mode)
{
    shown.Activate();
    dialog.ShowModal();
    other.SetFindText(shown.Screen().findText);
    if (shown.Result() == SearchResult::Found)
    {
        m_mode = mode;
    }
    else if (shown.Result() == SearchResult::NotFound)
    {
        m_prompter.Information(NotFoundText(shown.Screen().findText));
    }
    return shown.Result();
}

void TextSearch::FindCommand(ModalDialog& findDialog)
{
    RunDialog(m_find, m_replace, findDialog, Mode::Find);
}

void TextSearch::ReplaceCommand(ModalDialog& replaceDialog)
{
    if (RunDialog(m_replace, m_find, replaceDialog, Mode::Replace) == SearchResult::Found)
    {
        // The last step leaves nothing selected: the caret goes to the start of its line.
        const int lineStart = m_editor.LineStart(m_editor.CaretLine());
        // Moving the caret to the line's start does not disturb a later repeat: the line and its
        // text are still those recorded, so Step goes on from m_resumeColumn.
        const int length = m_editor.SelectionEnd() - m_editor.SelectionStart();
        m_editor.Select(lineStart, lineStart + length);
    }
}

// With a search text the step runs at once, without a dialog. With none, the command opens its
// dialog, and RunDialog reports a miss itself.
void TextSearch::Repeat(SearchPresenter& presenter, void (TextSearch::*command)(ModalDialog&),
                        ModalDialog& dialog)
{
    if (presenter.Screen().findText.empty())
    {
        (this->*command)(dialog);
    }
    else if (presenter.Step() == SearchResult::NotFound)
    {
        m_prompter.Information(NotFoundText(presenter.Screen().findText));
    }
}

// Each mode is paired with its own presenter, command and dialog; in neither mode, nothing
// happens.
void TextSearch::FindNext(ModalDialog& findDialog, ModalDialog& replaceDialog)
{
    if (m_mode == Mode::Find)
    {
        Repeat(m_find, &TextSearch::FindCommand, findDialog);
    }
    else if (m_mode == Mode::Replace)
    {
        Repeat(m_replace, &TextSearch::ReplaceCommand, replaceDialog);
    }
}

} // namespace quillon::tools
