/*
 * Adds up the ticks of the selected lines and expresses the total in each of seven note values.
 * NoteDurationMath drives it: RangeTicks makes the sum, NoteMathFor turns it into finished texts,
 * and the dialog receives that screen. NoteMathPresenter shows the screen and handles the
 * calculator button, reporting a failed start through the prompter.
 */
#include <tools/NoteMath.h>

#include <notation/Durations.h>
#include <notation/NoteLine.h>

namespace quillon::tools
{

namespace
{

using notation::PPQN;

// Whole to sixty-fourth, in ticks.
constexpr std::array<int, kNoteValueCount> kRegularTicks = {4 * PPQN, 2 * PPQN, PPQN,     PPQN / 2,
                                                            PPQN / 4, PPQN / 8, PPQN / 16};
// Each entry is a third of the regular length at the same index, rounded down; NoteMathFor pairs
// the two tables by index, so their order must agree.
constexpr std::array<int, kNoteValueCount> kTripletTicks = {
    4 * PPQN / 3, 2 * PPQN / 3, PPQN / 3, (PPQN / 2) / 3, PPQN / 12, PPQN / 24, PPQN / 48};

} // namespace

int RangeTicks(const notation::NoteLineContext& context, LineRange range)
{
    int total = 0;
    for (int line = range.first; line <= range.last; ++line)
    {
        const std::string text = context.editor->Line(line);
        if (notation::IsStarLine(text))
        {
            continue;
        }
        total += notation::DurationValue(notation::GetLineDuration(text),
                                         notation::DurationUnit::Ticks, context);
    }
    return total;
}

// Each count is taken from the full total, not from what the longer values leave over. For 3 *
// PPQN ticks the whole note shows "0", the half "1 (+)" and the quarter a bold "3".
NoteMathScreen NoteMathFor(int lineCount, int totalTicks)
{
    NoteMathScreen screen;
    screen.caption = "Number of lines selected: " + std::to_string(lineCount);
    screen.tickCount = "Tick Count: " + std::to_string(totalTicks);
    for (std::size_t i = 0; i < kRegularTicks.size(); ++i)
    {
        const int length = kRegularTicks[i];
        const int count = totalTicks / length;
        NoteValueCount& shown = screen.counts[i];
        shown.text = std::to_string(count);
        // A note value longer than the total shows a plain "0", without the " (+)".
        const bool remainder = totalTicks % length != 0 && count > 0;
        if (remainder)
        {
            shown.text += " (+)";
        }
        shown.bold = !remainder && count != 0;
        screen.lengths[i] = {length, length + length / 2, kTripletTicks[i]};
    }
    return screen;
}

NoteMathPresenter::NoteMathPresenter(NoteMathView& view, platform::Shell& shell,
                                     notation::Prompter& prompter)
    : m_view(view), m_shell(shell), m_prompter(prompter)
{
}

void NoteMathPresenter::Open(const NoteMathScreen& screen)
{
    m_screen = screen;
    m_view.Update(m_screen);
}

void NoteMathPresenter::CalculatorClicked()
{
    // No value means a program started; an empty string is still a failure, only one with no
    // details to append.
    const std::optional<std::string> error =
        platform::StartFirstOf(m_shell, platform::CalculatorPrograms());
    if (!error)
    {
        return;
    }
    std::string text(kCalculatorFailed);
    if (!error->empty())
    {
        text += "\r\r";
        text += *error;
    }
    m_prompter.Error(text);
}

void NoteMathPresenter::OkClicked()
{
    m_view.Close(notation::DialogResult::Ok);
}

void NoteDurationMath(const notation::NoteLineContext& context, notation::Prompter& prompter,
                      NoteMathDialog& dialog)
{
    notation::TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0 || !HasSelection(editor))
    {
        prompter.Information(kNoLinesForNoteMath);
        return;
    }
    // Taken before the modal dialog and reused after it, so the lines selected again are the ones
    // that were counted.
    const LineRange range = SelectedLines(editor);
    dialog.Execute(NoteMathFor(range.Count(), RangeTicks(context, range)));
    SelectWholeLines(editor, range);
    editor.SetFocus();
}

} // namespace quillon::tools
