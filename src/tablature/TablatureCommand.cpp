#include <tablature/TablatureCommand.h>

#include <notation/NoteLine.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>

namespace quillon::tablature
{

namespace
{

// Puts the user's text back however the window is left.
class RestoreEditor
{
public:
    explicit RestoreEditor(notation::TextEditor& editor)
        : m_editor(editor), m_lines(editor.Lines()), m_caretLine(editor.CaretLine()),
          m_firstVisible(editor.FirstVisibleLine())
    {
    }
    ~RestoreEditor()
    {
        m_editor.SetLines(std::move(m_lines));
        if (m_caretLine < m_editor.LineCount())
        {
            m_editor.SetCaretPosition(m_editor.LineStart(m_caretLine));
        }
        m_editor.SetFirstVisibleLine(m_firstVisible);
        m_editor.SetFocus();
    }
    RestoreEditor(const RestoreEditor&) = delete;
    RestoreEditor& operator=(const RestoreEditor&) = delete;

private:
    notation::TextEditor& m_editor;
    std::vector<std::string> m_lines;
    int m_caretLine;
    int m_firstVisible;
};

// The first line that does not parse, or -1.
int FirstBadLine(const notation::NoteLineContext& context)
{
    const int count = context.editor->LineCount();
    notation::TChordDat chord;
    for (int i = 0; i < count; ++i)
    {
        chord = notation::TChordDat{};
        // Showing errors selects the failing line.
        if (!notation::ParseNoteLine(context, i, context.editor->Line(i),
                                     notation::DurationUnit::Milliseconds, true, chord)
                 .empty())
        {
            return i;
        }
    }
    return -1;
}

} // namespace

TablatureOutcome Tablature1Click(const TablatureCommand& command,
                                 const ShowTablatureWindow& showWindow)
{
    notation::TextEditor& editor = *command.context.editor;
    command.window.SetBusyCursor(true);
    const int badLine = FirstBadLine(command.context);
    command.window.SetBusyCursor(false);
    if (badLine >= 0)
    {
        command.prompter.Error("Error in line " + std::to_string(badLine + 1));
        return TablatureOutcome::BadLine;
    }

    const RestoreEditor restore(editor);
    // The grouping is only for the view: the text comes back unchanged, so the tab is not
    // marked modified.
    notation::NoteLineContext viewContext = command.context;
    viewContext.markModified = nullptr;
    if (tools::GroupLinesByBars({viewContext, command.signature}, command.pump, command.window) ==
        tools::GroupingOutcome::Stopped)
    {
        return TablatureOutcome::Stopped;
    }
    const int count = editor.LineCount();
    if (count > 0 && !notation::Trim(editor.Line(count - 1)).empty())
    {
        editor.InsertLine(count, "");
    }
    showWindow(editor.Lines());
    return TablatureOutcome::Shown;
}

} // namespace quillon::tablature
