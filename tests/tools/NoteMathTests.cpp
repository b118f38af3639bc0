/*
 * Checks the sums over note lengths: how many notes of each value fit into a number of ticks, and
 * how the selected lines add up to that number. NoteMathFor turns a line count and a tick total
 * into a finished screen, NoteDurationMath collects both from the editor and hands the screen to a
 * dialog, and the presenter shows it and starts a calculator program. The command test can
 * therefore compare its result with a direct call of NoteMathFor.
 */
#include <tools/NoteMath.h>

#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::tools
{
namespace
{

using notation::DialogResult;
using notation::PromptKind;
using testing::ToolRig;

TEST(NoteMathFor, CountsEachNoteValueWithRemaindersAndBold)
{
    // Each count is the total divided by the note's ticks, rounded down. 672 / 192 is 3 with 96
    // left over, shown as "3 (+)"; 672 / 96 is exactly 7, so it has no mark and its flag is set.
    // 672 / 768 gives a bare "0" without the mark, although there is a remainder.
    const NoteMathScreen screen = NoteMathFor(3, 672);
    EXPECT_EQ(screen.caption, "Number of lines selected: 3");
    EXPECT_EQ(screen.tickCount, "Tick Count: 672");
    const std::array<NoteValueCount, kNoteValueCount> expected = {{{"0", false},
                                                                   {"1 (+)", false},
                                                                   {"3 (+)", false},
                                                                   {"7", true},
                                                                   {"14", true},
                                                                   {"28", true},
                                                                   {"56", true}}};
    EXPECT_EQ(screen.counts, expected);
}

TEST(NoteMathFor, TheReferenceTableAtOneHundredNinetyTwoTicksPerQuarter)
{
    const NoteMathScreen screen = NoteMathFor(0, 0);
    // In each row the second length is one and a half times the first and the third is a third of
    // it: 192, 288, 64. The next row halves all three.
    const std::array<NoteLengthRow, kNoteValueCount> expected = {{{768, 1152, 256},
                                                                  {384, 576, 128},
                                                                  {192, 288, 64},
                                                                  {96, 144, 32},
                                                                  {48, 72, 16},
                                                                  {24, 36, 8},
                                                                  {12, 18, 4}}};
    EXPECT_EQ(screen.lengths, expected);
    // Zero ticks divide without a remainder, but a count of 0 is still not flagged as an exact
    // fit.
    EXPECT_EQ(screen.counts[0], (NoteValueCount{"0", false}));
}

// Keeps a copy of each screen, so a test can tell both what was shown and whether anything was
// shown at all.
class RecordingNoteMathDialog final : public NoteMathDialog
{
public:
    void Execute(const NoteMathScreen& screen) override { shown.push_back(screen); }
    std::vector<NoteMathScreen> shown;
};

TEST(NoteDurationMath, AddsTheSelectedLinesAndSelectsThemAgain)
{
    // Only three of the first six lines add ticks: Q is 192, .Q is 288 and the lower-case q is 192
    // again, 672 together. The star line adds nothing in spite of its Q, nor do the empty line and
    // the one with the unknown Z.
    ToolRig rig({"Rest , x, x, x, x, x, x, Q", "C, x, 3, 2, 0, 1, 0, .Q", "*Tempo 90, Q", "",
                 "C, x, 3, 2, 0, 1, 0, Z", "G, 3, 2, 0, 0, 0, 3, q", "after, Q"});
    RecordingNoteMathDialog dialog;
    rig.editor.Select(2, rig.editor.LineStart(6) - 3);
    NoteDurationMath(rig.context, rig.prompter, dialog);
    ASSERT_EQ(dialog.shown.size(), 1U);
    EXPECT_EQ(dialog.shown[0], NoteMathFor(6, 672));
    EXPECT_EQ(rig.editor.SelectionStart(), 0);
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(6));
    EXPECT_EQ(rig.editor.FocusRequests(), 1);
}

TEST(NoteDurationMath, NeedsASelection)
{
    ToolRig rig({"C, x, 3, 2, 0, 1, 0, Q"});
    RecordingNoteMathDialog dialog;
    NoteDurationMath(rig.context, rig.prompter, dialog);
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(rig.prompter.Messages(),
              (std::vector<notation::ScriptedPrompter::Shown>{
                  {PromptKind::Information,
                   "There must be some lines selected for the note duration calculation."}}));
}

using RecordingNoteMathView = testing::RecordingView<NoteMathScreen>;

TEST(NoteMathPresenter, StartsTheFirstCalculatorThatStarts)
{
    RecordingNoteMathView view;
    platform::RecordingShell shell;
    notation::ScriptedPrompter prompter;
    NoteMathPresenter presenter(view, shell, prompter);
    presenter.Open(NoteMathFor(1, 192));
    EXPECT_EQ(view.shown.tickCount, "Tick Count: 192");

    // The answers are used up in order: the first program fails and the second starts. The
    // presenter stops there and reports nothing, because the earlier failure no longer matters.
    shell.Answer("not found");
    shell.Answer("");
    presenter.CalculatorClicked();
    const std::vector<platform::ProgramCall> programs = platform::CalculatorPrograms();
    // Guards the access to programs[1] below.
    ASSERT_GE(programs.size(), 2U) << "this desktop offers more than one calculator";
    EXPECT_EQ(shell.Started(), (std::vector<platform::ProgramCall>{programs[0], programs[1]}));
    EXPECT_TRUE(prompter.Messages().empty());

    presenter.OkClicked();
    EXPECT_EQ(view.closed, DialogResult::Ok);
}

TEST(NoteMathPresenter, SaysSoWhenNoCalculatorStarts)
{
    RecordingNoteMathView view;
    platform::RecordingShell shell;
    // The fallback makes each start fail, so the whole program list is tried before a single error
    // message appears with the shell's text at its end.
    shell.SetFallback("The program \"calc\" was not found.");
    notation::ScriptedPrompter prompter;
    NoteMathPresenter presenter(view, shell, prompter);
    presenter.CalculatorClicked();
    EXPECT_EQ(shell.Started().size(), platform::CalculatorPrograms().size());
    EXPECT_EQ(prompter.Messages(),
              (std::vector<notation::ScriptedPrompter::Shown>{
                  {PromptKind::Error, "The calculator could not be started.\r\rThe program "
                                      "\"calc\" was not found."}}));
}

} // namespace
} // namespace quillon::tools
