/*
 * Turns a 1-based line number from a dialog into a scrolled and selected editor line. Open sets
 * the range that ValueChanged clamps to. OK stores the result before telling the view to close,
 * and Cancel clears it first.
 */
#include <tools/GoToLine.h>

#include <notation/NoteLine.h>
#include <notation/TextEditor.h>

#include <algorithm>

namespace quillon::tools
{

EnterNumberPresenter::EnterNumberPresenter(EnterNumberView& view) : m_view(view) {}

void EnterNumberPresenter::Open(int lineCount)
{
    m_screen = EnterNumberScreen{};
    m_screen.maximum = std::max(1, lineCount);
    m_result.reset();
    m_view.Update(m_screen);
}

void EnterNumberPresenter::ValueChanged(int value)
{
    // With 120 lines, 500 becomes 120 and 0 becomes 1.
    m_screen.value = std::clamp(value, m_screen.minimum, m_screen.maximum);
}

void EnterNumberPresenter::OkClicked()
{
    m_result = m_screen.value;
    m_view.Close(notation::DialogResult::Ok);
}

void EnterNumberPresenter::CancelClicked()
{
    m_result.reset();
    m_view.Close(notation::DialogResult::Cancel);
}

void GoToLine(const notation::NoteLineContext& context, EnterNumberDialog& dialog)
{
    notation::TextEditor& editor = *context.editor;
    const std::optional<int> number = dialog.Execute(editor.LineCount());
    // An empty editor still offers 1, which is turned away here because 1 is above a line count of
    // 0.
    if (!number || *number < 1 || *number > editor.LineCount())
    {
        return;
    }
    editor.SetFirstVisibleLine(*number - 1);
    notation::SelectEditorLine(context, *number - 1);
}

} // namespace quillon::tools
