/*
 * Gives the line tools their shared steps: turning a selection into whole lines, checking the text
 * limit, asking about a stop and bracketing a run. The stop request is state of the pump, so it is
 * cleared when a run opens and again after a No. Otherwise the next check would ask at once.
 */
#include <tools/LineRange.h>

namespace quillon::tools
{

bool HasSelection(const notation::TextEditor& editor)
{
    return editor.SelectionEnd() > editor.SelectionStart();
}

LineRange SelectedLines(const notation::TextEditor& editor)
{
    if (!HasSelection(editor))
    {
        const int caret = editor.CaretLine();
        return {caret, caret};
    }
    const int first = editor.LineFromOffset(editor.SelectionStart());
    const int end = editor.SelectionEnd();
    int last = editor.LineFromOffset(end);
    if (last > first && editor.LineStart(last) == end)
    {
        --last;
    }
    return {first, last};
}

void SelectWholeLines(notation::TextEditor& editor, LineRange range)
{
    editor.Select(editor.LineStart(range.first), editor.LineStart(range.last + 1));
}

void SelectAll(notation::TextEditor& editor)
{
    editor.Select(0, editor.TextLength());
}

bool FitsEditor(const ToolWindow& window, std::size_t characters)
{
    return window.CharacterLimit() == 0 || characters <= window.CharacterLimit();
}

std::string TooLongForEditor(std::size_t limit)
{
    return "The editor holds at most " + std::to_string(limit) +
           " characters and the lines would not fit into it. Nothing was changed.";
}

bool StopAsked(platform::UiPump& pump, notation::Prompter& prompter)
{
    pump.ProcessEvents();
    if (!pump.StopRequested())
    {
        return false;
    }
    if (prompter.AskYesNo(kStopQuestion) == notation::PromptAnswer::Yes)
    {
        return true;
    }
    pump.ClearStop();
    return false;
}

ToolRun::ToolRun(ToolWindow& window, notation::TextEditor& editor, platform::UiPump& pump)
    : m_window(window), m_editor(editor)
{
    pump.ClearStop();
    m_window.SetBatch(true);
    m_window.SetBusyCursor(true);
    m_editor.BeginUpdate();
}

ToolRun::~ToolRun()
{
    // Undone in reverse order: the batch flag is still set while the bulk update ends, so the
    // position read-out stays held back until then.
    m_editor.EndUpdate();
    m_window.SetBusyCursor(false);
    m_window.SetBatch(false);
}

} // namespace quillon::tools
