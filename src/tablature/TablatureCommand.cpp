#include <tablature/TablatureCommand.h>

#include <notation/NoteLine.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>

namespace quillon::tablature
{

namespace
{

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

    // The grouping is only for the view: it is done on a copy, so the editor keeps the user's text,
    // caret and Undo history, and the tab stays as it was.
    std::optional<std::vector<std::string>> lines;
    {
        const tools::ToolRun run(command.window, editor, command.pump);
        lines =
            tools::GroupLines(editor.Lines(), {command.context, command.signature}, command.pump);
    }
    if (!lines)
    {
        return TablatureOutcome::Stopped;
    }
    if (!lines->empty() && !notation::Trim(lines->back()).empty())
    {
        lines->emplace_back();
    }
    showWindow(*lines);
    editor.SetFocus();
    return TablatureOutcome::Shown;
}

} // namespace quillon::tablature
