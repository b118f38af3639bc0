#include <tools/BarGrouping.h>

#include <midi/cmpMidiData.h>
#include <notation/NoteLine.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>
#include <sequencing/LinePosition.h>
#include <sequencing/PlaybackControl.h>
#include <song/SongFile.h>

#include <algorithm>

namespace quillon::tools
{

namespace
{

bool IsValidNoteLine(std::string_view line, const notation::NoteLineContext& context)
{
    if (notation::IsStarLine(line) || notation::Trim(line).empty())
    {
        return false;
    }
    notation::TChordDat chord;
    return notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Milliseconds, false,
                                   chord)
        .empty();
}

// Turns the editor's lines into grouped line by line, so that the grouping is one step of Undo
// inside a bulk update. Grouping only drops blank lines and old markers and brings in blank lines
// and markers, so every line of the editor stays, goes or has a line brought in before it.
void WriteGrouped(notation::TextEditor& editor, const std::vector<std::string>& grouped)
{
    int line = 0;
    for (const std::string& wanted : grouped)
    {
        while (line < editor.LineCount() && editor.Line(line) != wanted &&
               (IsOldBarMarker(editor.Line(line)) || notation::Trim(editor.Line(line)).empty()))
        {
            editor.DeleteLine(line);
        }
        if (line >= editor.LineCount() || editor.Line(line) != wanted)
        {
            editor.InsertLine(line, wanted);
        }
        ++line;
    }
    while (editor.LineCount() > line)
    {
        editor.DeleteLine(editor.LineCount() - 1);
    }
}

} // namespace

std::string BarMarkerLine(int bar)
{
    return "*** Bar " + std::to_string(bar) + " ***";
}

bool IsOldBarMarker(std::string_view line)
{
    return line.size() >= 8 && notation::UpperCase(line.substr(0, 8)) == "*** BAR ";
}

std::optional<std::vector<std::string>>
GroupLines(std::span<const std::string> lines, const BarGroupingSong& song, platform::UiPump& pump)
{
    std::vector<std::string> working;
    working.reserve(lines.size());
    for (const std::string& line : lines)
    {
        pump.ProcessEvents();
        if (pump.StopRequested())
        {
            return std::nullopt;
        }
        if (!IsOldBarMarker(line) && !notation::Trim(line).empty())
        {
            working.push_back(line);
        }
    }

    // Star lines before the first note line keep their place above the first marker.
    const auto firstOther =
        std::find_if(working.begin(), working.end(),
                     [](const std::string& line) { return !notation::IsStarLine(line); });
    if (firstOther == working.end())
    {
        return working;
    }
    const auto leading = static_cast<std::size_t>(firstOther - working.begin());

    int tempo = song.context.tempo != nullptr ? *song.context.tempo : notation::kDefaultTempo;
    // Bars and beats follow the signature alone; no tempo map is needed to place a line in them.
    const midi::TMidiData noBuild;
    const std::vector<sequencing::LinePosition> positions =
        sequencing::GetLinePositions(noBuild, song.signature, working, tempo);
    if (song.context.tempo != nullptr)
    {
        *song.context.tempo = tempo;
    }

    std::vector<std::string> result(working.begin(), firstOther);
    result.reserve(working.size() + working.size() / 2);
    int markedBar = 0;
    for (std::size_t i = leading; i < working.size(); ++i)
    {
        pump.ProcessEvents();
        if (pump.StopRequested())
        {
            return std::nullopt;
        }
        const sequencing::LinePosition& position = positions[i];
        if (position.beat == 1 && position.bar != markedBar &&
            IsValidNoteLine(working[i], song.context))
        {
            result.emplace_back();
            result.push_back(BarMarkerLine(position.bar));
            markedBar = position.bar;
        }
        result.push_back(std::move(working[i]));
    }
    return result;
}

GroupingOutcome GroupLinesByBars(const BarGroupingSong& song, platform::UiPump& pump,
                                 ToolWindow& window)
{
    notation::TextEditor& editor = *song.context.editor;
    {
        const ToolRun run(window, editor, pump);
        const int firstVisible = editor.FirstVisibleLine();
        const int caretLine = editor.CaretLine();
        std::optional<std::vector<std::string>> grouped = GroupLines(editor.Lines(), song, pump);
        if (!grouped)
        {
            return GroupingOutcome::Stopped;
        }
        if (!FitsEditor(window, song::EditorTextLength(*grouped)))
        {
            return GroupingOutcome::TooLong;
        }
        const int lineCount = static_cast<int>(grouped->size());
        WriteGrouped(editor, *grouped);
        editor.SetCaretPosition(editor.LineStart(std::min(caretLine, std::max(lineCount - 1, 0))));
        // A first visible line that is gone leaves the text shown from its start.
        editor.SetFirstVisibleLine(firstVisible < lineCount ? firstVisible : 0);
    }
    if (song.context.markModified)
    {
        song.context.markModified();
    }
    return GroupingOutcome::Grouped;
}

GroupingOutcome GroupLinesByBarsLabelClick(const BarGroupingSong& song, platform::UiPump& pump,
                                           ToolWindow& window, notation::Prompter& prompter)
{
    if (song.context.editor->TextLength() == 0)
    {
        prompter.Information(sequencing::kEnterMusicFirst);
        return GroupingOutcome::Empty;
    }
    return GroupLinesByBars(song, pump, window);
}

} // namespace quillon::tools
