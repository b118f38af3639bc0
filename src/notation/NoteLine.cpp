/*
 * Reads note lines into chord records, writes records back as text and puts new lines into the
 * editor. ParseNoteLine counts the commas, then takes the name, one field per string through
 * CheckFretField, and the line's duration, stopping at the first error and returning its text; an
 * empty string means success. The lines built here have the number of commas the parser asks for.
 * The editing functions change the text first, then move the selection or caret and report the
 * change through the context's optional callbacks.
 */
#include <notation/NoteLine.h>

#include <notation/TextEditor.h>
#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::notation
{

namespace
{

constexpr std::string_view kFixErrors = "\r\rPlease fix errors before proceeding.";

std::string WithCaption(const NoteLineContext& context, std::string_view message)
{
    std::string text = context.caption;
    text += ": ";
    text += message;
    return text;
}

bool IsX(std::string_view field)
{
    return field.size() == 1 && (field[0] == 'x' || field[0] == 'X');
}

std::string RepeatUnplayed(int stringCount)
{
    std::string text;
    for (int i = 0; i < stringCount; ++i)
    {
        text += ", x";
    }
    return text;
}

} // namespace

int CountCommas(std::string_view line)
{
    return static_cast<int>(std::count(line.begin(), line.end(), ','));
}

bool IsStarLine(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    return !trimmed.empty() && trimmed.front() == '*';
}

// Field 0 is the name. In "C, x, 3" field 1 comes back as "-1", the number for a silent string,
// and field 2 as "3". A field that is not there gives an empty text, the same as a blank one.
std::string GetLineField(std::string_view line, int n)
{
    if (n < 0)
    {
        return {};
    }
    std::size_t start = 0;
    for (int i = 0; i < n; ++i)
    {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
        {
            return {};
        }
        start = comma + 1;
    }
    std::size_t end = line.find(',', start);
    if (end == std::string_view::npos)
    {
        end = line.size();
    }
    const std::string_view field = Trim(line.substr(start, end - start));
    if (IsX(field))
    {
        return "-1";
    }
    return std::string(field);
}

// HasExtras becomes true only with all three bars: "3|E|100|" has extras with an empty fingering,
// while "3|E|100" keeps the fret and duration but counts as plain. Bars after the third stay in
// the fingering.
TStringOrKeyDat SplitNoteField(std::string_view field)
{
    TStringOrKeyDat data;
    data.HasExtras = false;
    const std::size_t bar = field.find('|');
    if (bar == std::string_view::npos)
    {
        data.Value = ReadIntegerOr(field);
        return data;
    }
    data.Value = ReadIntegerOr(field.substr(0, bar));
    std::string_view rest = field.substr(bar + 1);
    std::size_t next = rest.find('|');
    if (next == std::string_view::npos)
    {
        return data;
    }
    data.Duration = std::string(rest.substr(0, next));
    rest = rest.substr(next + 1);
    next = rest.find('|');
    if (next == std::string_view::npos)
    {
        return data;
    }
    data.Volume = ReadIntegerOr(rest.substr(0, next));
    data.Fingering = std::string(rest.substr(next + 1));
    data.HasExtras = true;
    return data;
}

std::string CheckFretField(std::string_view field, TStringOrKeyDat& data,
                           const NoteLineContext& context)
{
    if (IsX(field))
    {
        // ParseNoteLine passes the same record for every field, so it is reset here to keep the
        // extras of the field before out of a silent one.
        data = TStringOrKeyDat{};
        data.Value = -1;
        return {};
    }
    data = SplitNoteField(field);

    const auto fretError = [&](std::string_view complaint)
    {
        std::string text = "Fret number ( ";
        text += field;
        text += " ) ";
        text += complaint;
        text += kFixErrors;
        return text;
    };
    // Tested before the range, so that a field that cannot be read gets its own message.
    if (data.Value == kNotANumber)
    {
        return fretError("is not a number.");
    }
    // -1 itself passes, as the numeric spelling of a silent string.
    if (data.Value < -1)
    {
        return fretError("can be no lower than -1");
    }
    if (data.Value > 24)
    {
        return fretError("can be no higher than 24");
    }
    if (!data.HasExtras)
    {
        return {};
    }
    if (!IsValidDuration(data.Duration, context))
    {
        return "Duration " + data.Duration + " is not valid. (W)hole,(H)alf,Q,E,S,T,F";
    }
    if (data.Volume < 1 || data.Volume > 127)
    {
        return "Volume ( " + std::to_string(data.Volume) + " ) must be between 1 and 127" +
               std::string(kFixErrors);
    }
    // Trimmed for the test only; the record keeps the fingering as written. The comparison is
    // exact, so a small "t" is refused.
    const std::string_view fingering = Trim(data.Fingering);
    if (!(fingering.empty() || fingering == "1" || fingering == "2" || fingering == "3" ||
          fingering == "4" || fingering == "T"))
    {
        return "Fingering ( " + data.Fingering + " ) must be 1, 2, 3, 4, T or blank." +
               std::string(kFixErrors);
    }
    return {};
}

// On an error the record may be partly filled, so callers must look at the returned text first. A
// star line or a blank line is no error, but sets only the name and leaves the other fields as
// they were. The lengths are in unit, also those stored in Ticks and StringTicks.
std::string ParseNoteLine(const NoteLineContext& context, int lineIndex, std::string_view lineText,
                          DurationUnit unit, bool showErrors, TChordDat& chord)
{
    chord.Name.clear();
    // Declared out here because line becomes a view of it and is used to the end of the function.
    std::string editorLine;
    std::string_view line = lineText;
    if (Trim(lineText).empty())
    {
        if (context.editor != nullptr && lineIndex >= 0)
        {
            editorLine = context.editor->Line(lineIndex);
        }
        line = editorLine;
    }

    if (IsStarLine(line))
    {
        chord.Name = std::string(CutToCharacters(line, kMaxStarLineNameLength));
        return {};
    }
    const std::string_view trimmedLine = Trim(line);
    if (trimmedLine.empty())
    {
        // The single blank marks a blank line; an empty name is left for lines that fail before or
        // at the name.
        chord.Name.assign(1, ' ');
        return {};
    }

    int privateTempo = kDefaultTempo;
    // A reference, so that a stored tempo of 0 or less is corrected for the whole song and not
    // just for this parse.
    int& tempo = context.tempo != nullptr ? *context.tempo : privateTempo;
    const int stringCount = std::clamp(context.stringCount, 1, kSlotCount);

    const auto fail = [&](std::string error)
    {
        if (showErrors && context.editor != nullptr)
        {
            context.editor->SetTextColour(kBlack);
            SelectEditorLine(context, lineIndex);
        }
        return error;
    };

    const int commas = CountCommas(line);
    // A line needs one comma after the name and one after each string field: 7 for six strings.
    // Checking this first guarantees that every search for a comma below finds one.
    if (commas < stringCount + 1)
    {
        return fail(WithCaption(context, "Error in line: Not enough commas in the line"));
    }
    if (commas > stringCount + 1)
    {
        return fail(WithCaption(context, "Error in line: Too many commas in the line."));
    }

    std::size_t comma = line.find(',');
    chord.Name = std::string(CutToCharacters(Trim(line.substr(0, comma)), kMaxChordNameLength));
    line = line.substr(comma + 1);
    if (chord.Name.empty())
    {
        return fail(WithCaption(context, "Chord name required."));
    }

    chord.HasExtras = false;
    // All six slots are silenced first, so those a tab with fewer strings does not write stay at
    // -1.
    for (int s = 0; s < kSlotCount; ++s)
    {
        chord.Frets[s] = -1;
        chord.StringDurations[s].clear();
    }

    TStringOrKeyDat field;
    for (int k = 1; k <= stringCount; ++k)
    {
        // The first field after the name belongs to slot 5 and the following ones count down.
        const int s = kSlotCount - k;
        comma = line.find(',');
        std::string error = CheckFretField(Trim(line.substr(0, comma)), field, context);
        line = line.substr(comma + 1);
        if (!error.empty())
        {
            return fail(std::move(error));
        }
        chord.Frets[s] = field.Value;
        if (field.HasExtras)
        {
            chord.HasExtras = true;
            chord.StringDurations[s] = field.Duration;
            chord.StringTicks[s] = DurationValue(field.Duration, unit, tempo);
            chord.Volumes[s] = field.Volume;
            chord.Fingerings[s] = field.Fingering;
        }
        else
        {
            chord.StringDurations[s].clear();
            chord.StringTicks[s] = 0;
            chord.Volumes[s] = context.volume;
            chord.Fingerings[s].clear();
        }
        chord.Notes[s] =
            field.Value == -1 ? kNoNote : field.Value + instrument::kStandardOpenNotes[s];
    }

    chord.Duration = std::string(CutToCharacters(Trim(line), kMaxLineDurationLength));
    if (!IsValidDuration(chord.Duration, tempo))
    {
        std::string message = "\"";
        message += chord.Duration;
        message += "\" invalid. (W)hole,(H)alf,Q,E,S,T,F";
        return fail(WithCaption(context, message));
    }
    chord.Ticks = DurationValue(chord.Duration, unit, tempo);
    // This needs a second pass, since the line's duration stands after the fields. In ticks, "C,
    // x, 3, 2|E|100|, 0, 1, 0, Q" gives slot 3 its own 96 and the other slots the line's 192.
    for (int s = 0; s < kSlotCount; ++s)
    {
        if (Trim(chord.StringDurations[s]).empty())
        {
            chord.StringDurations[s] = chord.Duration;
        }
        if (chord.StringTicks[s] == 0)
        {
            chord.StringTicks[s] = chord.StringDurations[s] == chord.Duration
                                       ? chord.Ticks
                                       : DurationValue(chord.StringDurations[s], unit, tempo);
        }
    }
    return {};
}

// Writes only name, frets and duration, so the extras of a record are lost here; RebuildNoteLine
// chooses this form when there are none. The duration keeps its case.
std::string BuildNoteLine(const TChordDat& chord, int stringCount)
{
    stringCount = std::clamp(stringCount, 1, kSlotCount);
    std::string line = chord.Name;
    line += ", ";
    for (int s = kSlotCount - 1; s >= kSlotCount - stringCount; --s)
    {
        if (chord.Frets[s] == -1)
        {
            line += "x, ";
        }
        else
        {
            line += std::to_string(chord.Frets[s]);
            line += ", ";
        }
    }
    line += chord.Duration;
    return line;
}

// With four strings and the code " Q", the name "Am" gives "Am , x, x, x, x, Q". No blank is added
// before the code, so the gap there comes from the code itself.
std::string TemplateLine(std::string_view name, const NoteLineContext& context)
{
    std::string line(name);
    line += ' ';
    line += RepeatUnplayed(std::clamp(context.stringCount, 1, kSlotCount));
    line += ',';
    line += context.durationCode;
    return line;
}

std::string ClearedLine(const NoteLineContext& context)
{
    std::string line = context.kindName;
    line += RepeatUnplayed(std::clamp(context.stringCount, 1, kSlotCount));
    line += ',';
    line += context.durationCode;
    return line;
}

void SelectEditorLine(const NoteLineContext& context, int lineIndex)
{
    TextEditor* editor = context.editor;
    if (editor == nullptr)
    {
        return;
    }
    // A negative index stands for the line the caret is on.
    if (lineIndex < 0)
    {
        lineIndex = editor->CaretLine();
    }
    editor->SelectLine(lineIndex);
    editor->SetFocus();
    editor->ScrollCaretIntoView();
}

namespace
{

// Called once the text is changed, as the neck callback is given only the line's index. The index
// is passed on as it came, without the caret line that SelectEditorLine may choose.
void ShowAndMark(const NoteLineContext& context, int lineIndex)
{
    SelectEditorLine(context, lineIndex);
    if (context.showLineOnNeck)
    {
        context.showLineOnNeck(lineIndex);
    }
    if (context.markModified)
    {
        context.markModified();
    }
}

} // namespace

void AddTemplateLine(const NoteLineContext& context, std::string_view name)
{
    TextEditor* editor = context.editor;
    if (editor == nullptr)
    {
        return;
    }
    // The new line goes in above the caret's line, which moves down by one.
    const int index = editor->LineCount() == 0 ? 0 : editor->CaretLine();
    editor->InsertLine(index, TemplateLine(name, context));
    ShowAndMark(context, index);
}

void ClearNoteLine(const NoteLineContext& context, int lineIndex)
{
    TextEditor* editor = context.editor;
    if (editor == nullptr || lineIndex < 0 || lineIndex >= editor->LineCount())
    {
        return;
    }
    editor->ReplaceLine(lineIndex, ClearedLine(context));
    ShowAndMark(context, lineIndex);
}

void InsertCommandLine(const NoteLineContext& context, std::string_view command)
{
    TextEditor* editor = context.editor;
    if (editor == nullptr)
    {
        return;
    }
    // The steps below read and replace an existing line, so an empty editor is given one first.
    if (editor->LineCount() == 0)
    {
        editor->InsertLine(0, "");
    }
    int line = editor->LineFromOffset(editor->SelectionStart());
    // A selection is dropped, not overwritten: the caret goes to the start of its first line and
    // the selected text stays.
    if (editor->SelectionStart() != editor->SelectionEnd())
    {
        editor->SetCaretPosition(editor->LineStart(line));
    }
    // A blank line is reused for the command; a line with text is kept and the command goes below
    // it.
    if (!Trim(editor->Line(line)).empty())
    {
        editor->InsertLine(line + 1, "");
        ++line;
    }
    editor->ReplaceLine(line, command);
    // The blank line added here takes the caret, so a second command fills it: starting from "A",
    // two commands give "A", the first, the second and one blank line.
    editor->InsertLine(line + 1, "");
    editor->SetCaretPosition(editor->LineStart(line + 1));
    editor->SetFocus();
    if (context.markModified)
    {
        context.markModified();
    }
}

} // namespace quillon::notation
