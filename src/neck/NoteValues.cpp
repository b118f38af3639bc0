/*
 * Turns the note-value controls into duration codes and tab preset numbers and back, and writes a
 * code into editor lines. Values run from 1 and index the duration letters from zero, so an
 * out-of-range value becomes a quarter note before it reaches that table. RewriteLineDurations
 * picks the target lines and hands them one by one to RewriteLineDuration, which replaces a line
 * only when LineWithDuration returns a new text.
 */
#include <neck/NoteValues.h>

#include <notation/Durations.h>
#include <notation/LineRewrite.h>
#include <notation/NoteLine.h>
#include <notation/Prompter.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>
#include <platform/UiPump.h>

#include <cctype>

namespace quillon::neck
{

const std::array<NoteValueButton, kNoteValueCount> kNoteValueButtons = {{
    {"btnWholeNote", "Whole note duration (F5)"},
    {"btnHalfNote", "Half note duration (F6)"},
    {"btnQuarterNote", "Quarter note duration (F7)"},
    {"btnEighthNote", "Eighth note duration (F8)"},
    {"btnSixteenthNote", "Sixteenth note duration (F9)"},
    {"btnThirtySecondNote", "Thirty-second note duration (F10)"},
    {"btnSixtyFourthNote", "Sixty-fourth note duration (F11)"},
}};

namespace
{

char LetterOf(int value)
{
    return notation::kDurationLetters[static_cast<std::size_t>(value - 1)];
}

bool ValidValue(int value)
{
    return value >= 1 && value <= kNoteValueCount;
}

} // namespace

std::string NoteValueState::Code() const
{
    // Triplet is tested first, so it wins if both public flags are set without the Check methods.
    std::string code = triplet ? " /" : dotted ? " ." : " ";
    code += LetterOf(ValidValue(pressed) ? pressed : kQuarterNote);
    return code;
}

int NoteValueState::Selection() const
{
    // A dotted eighth gives 4 + 100 = 104 and a triplet quarter 3 + 1000 = 1003; PresetState
    // undoes both.
    return pressed + (dotted ? 100 : 0) + (triplet ? 1000 : 0);
}

void NoteValueState::CheckDotted(bool checked)
{
    dotted = checked;
    if (checked)
    {
        triplet = false;
    }
}

void NoteValueState::CheckTriplet(bool checked)
{
    triplet = checked;
    if (checked)
    {
        dotted = false;
    }
}

NoteValueState PresetState(int selection)
{
    NoteValueState state;
    if (selection > 10 && selection < 1000)
    {
        state.dotted = true;
        selection -= 100;
    }
    else if (selection > 1000)
    {
        state.triplet = true;
        selection -= 1000;
    }
    // Catches leftovers of the subtraction too: 50 counts as dotted, becomes -50 and ends as a
    // dotted quarter.
    state.pressed = ValidValue(selection) ? selection : kQuarterNote;
    return state;
}

char DurationLetter(std::string_view code)
{
    std::string_view letter = notation::Trim(code);
    if (!letter.empty() && (letter.front() == '.' || letter.front() == '/'))
    {
        letter.remove_prefix(1);
    }
    if (letter.empty())
    {
        return 'Q';
    }
    // The cast comes first because toupper is undefined for negative char values; " .e" yields
    // 'E'.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter.front())));
}

int NoteValueOfLetter(char letter)
{
    const std::size_t at = notation::kDurationLetters.find(letter);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string OneTimeCode(int row, int value)
{
    std::string code = row == 1 ? " ." : row == 2 ? " /" : " ";
    code += LetterOf(ValidValue(value) ? value : kQuarterNote);
    return code;
}

namespace
{

void RewriteLineDuration(const notation::NoteLineContext& context, int line, std::string_view code)
{
    notation::TextEditor& editor = *context.editor;
    if (const std::optional<std::string> rewritten =
            notation::LineWithDuration(context, editor.Line(line), code))
    {
        editor.ReplaceLine(line, *rewritten);
    }
}

} // namespace

void RewriteLineDurations(const notation::NoteLineContext& context, std::string_view code,
                          platform::UiPump& pump, notation::Prompter& prompter)
{
    notation::TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0)
    {
        return;
    }
    const bool selected = editor.SelectionStart() != editor.SelectionEnd();
    const int first = editor.LineFromOffset(editor.SelectionStart());
    int last = editor.LineFromOffset(editor.SelectionEnd());
    // A selection of whole lines ends at the start of the line after them.
    if (last > first && editor.SelectionEnd() == editor.LineStart(last))
    {
        --last;
    }
    if (!selected || first == last)
    {
        const int line = selected ? first : editor.CaretLine();
        RewriteLineDuration(context, line, code);
        notation::SelectEditorLine(context, line);
        return;
    }
    // Discards a stop requested before this run, which would otherwise raise the question after
    // the first line.
    pump.ClearStop();
    editor.BeginUpdate();
    for (int line = first; line <= last; ++line)
    {
        RewriteLineDuration(context, line, code);
        // Leaves before events are pumped, since after the last line there is nothing left to
        // stop.
        if (line == last)
        {
            break;
        }
        pump.ProcessEvents();
        if (pump.StopRequested())
        {
            if (prompter.AskYesNo(kStopQuestion) == notation::PromptAnswer::Yes)
            {
                break;
            }
            // After any answer but Yes the request must be cleared, or the question would return
            // after the next line.
            pump.ClearStop();
        }
    }
    // Both ways out of the loop arrive here, closing the update begun above; lines rewritten
    // before a stop keep their new code.
    editor.EndUpdate();
    // Offsets are taken after the rewriting because a new code can change a line's length; the
    // range reaches the last line even when the user stopped earlier.
    editor.Select(editor.LineStart(first),
                  editor.LineStart(last) + static_cast<int>(editor.Line(last).size()));
}

} // namespace quillon::neck
