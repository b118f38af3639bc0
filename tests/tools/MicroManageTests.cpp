/*
 * Checks the editing of single strings within one note line, first through the presenter and then
 * through the command that uses the dialog. Opening a line splits it into columns, one for each
 * string; a change to a column rebuilds the line text, which the tests read back with LineText().
 * Open comes first in each presenter test because the columns and the line's default duration come
 * from it. The command tests replace the dialog with a scripted one and look at what reaches the
 * editor.
 */
#include <tools/MicroManage.h>

#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::tools
{
namespace
{

using notation::DialogResult;
using testing::ToolRig;

using RecordingMicroManageView = testing::RecordingView<MicroManageScreen>;

// The view is declared before the presenter because the presenter is constructed from it.
// GoogleTest builds a new fixture for each test, so no line state carries over.
class MicroManagePresenterTest : public ::testing::Test
{
protected:
    RecordingMicroManageView view;
    MicroManagePresenter presenter{view};
    notation::NoteLineContext context; // six strings, volume 100
};

TEST_F(MicroManagePresenterTest, OpensOneColumnPerStringLowestFirst)
{
    presenter.Open(context, "C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_EQ(view.updates, 1);
    EXPECT_EQ(view.shown.caption, "Set Multiple Durations for Line");
    EXPECT_EQ(view.shown.lineText, "C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_EQ(view.shown.visibleColumns, 6);
    // Column indices rise while string numbers fall: index 0 is String 6 and index 5 is String 1.
    // An x is held as fret -1, and with no note to apply them to, its duration and volume boxes
    // are off.
    const MicroManageColumn& first = view.shown.columns[0];
    EXPECT_EQ(first.title, "String 6");
    EXPECT_EQ(first.fret, -1);
    EXPECT_FALSE(first.durationEnabled);
    EXPECT_FALSE(first.volumeEnabled);
    const MicroManageColumn& second = view.shown.columns[1];
    // A plain 3 carries no values of its own, so the column shows the line's Q and the context's
    // volume of 100.
    EXPECT_EQ(second, (MicroManageColumn{.visible = true,
                                         .title = "String 5",
                                         .fret = 3,
                                         .duration = "Q",
                                         .volume = 100,
                                         .fingering = "",
                                         .durationEnabled = true,
                                         .volumeEnabled = true}));
    EXPECT_EQ(view.shown.columns[5].title, "String 1");
}

TEST_F(MicroManagePresenterTest, ExtendedFieldsShowTheirOwnValues)
{
    // The parts of 3|E|90|2 are fret, duration, volume and fingering. The plain neighbour in
    // column 2 still falls back to Q and 100.
    presenter.Open(context, "C, x, 3|E|90|2, 2, 0, 1, 0, Q");
    EXPECT_EQ(view.shown.columns[1].duration, "E");
    EXPECT_EQ(view.shown.columns[1].volume, 90);
    EXPECT_EQ(view.shown.columns[1].fingering, "2");
    EXPECT_EQ(view.shown.columns[2].duration, "Q");
    EXPECT_EQ(view.shown.columns[2].volume, 100);
}

TEST_F(MicroManagePresenterTest, ChangesRebuildTheLine)
{
    presenter.Open(context, "C, x, 3, 2, 0, 1, 0, Q");
    // One value that differs from the defaults turns the field into the extended form, which
    // spells out the unchanged ones too: 2 becomes 2|E|100| with an empty fingering after the last
    // bar.
    presenter.DurationChanged(2, "E");
    EXPECT_EQ(presenter.LineText(), "C, x, 3, 2|E|100|, 0, 1, 0, Q");
    presenter.VolumeChanged(4, 64);
    EXPECT_EQ(presenter.LineText(), "C, x, 3, 2|E|100|, 0, 1|Q|64|, 0, Q");
    // Back to the defaults: plain again.
    presenter.DurationChanged(2, "Q");
    presenter.VolumeChanged(4, 100);
    EXPECT_EQ(presenter.LineText(), "C, x, 3, 2, 0, 1, 0, Q");
    // A typed text goes in as typed, a tie too.
    presenter.DurationChanged(1, "q-e");
    EXPECT_EQ(presenter.LineText(), "C, x, 3|q-e|100|, 2, 0, 1, 0, Q");
}

TEST_F(MicroManagePresenterTest, SilencingAColumnWritesXAndDisablesItsBoxes)
{
    presenter.Open(context, "C, x, 3|E|100|, 2, 0, 1, 0, Q");
    // Silencing drops the string's own E together with the fret, so a bare x is written.
    presenter.NoteChanged(1, -1);
    EXPECT_EQ(presenter.LineText(), "C, x, x, 2, 0, 1, 0, Q");
    EXPECT_FALSE(view.shown.columns[1].durationEnabled);
    EXPECT_FALSE(view.shown.columns[1].volumeEnabled);
    // The other direction: a silent column that gets a fret takes the default duration and volume,
    // hence a plain 5.
    presenter.NoteChanged(0, 5);
    EXPECT_TRUE(view.shown.columns[0].durationEnabled);
    EXPECT_EQ(presenter.LineText(), "C, 5, x, 2, 0, 1, 0, Q");
}

TEST_F(MicroManagePresenterTest, LowerCaseLineDurationComesBackUpperCased)
{
    presenter.Open(context, "C, x, 3|e|100|, 2, 0, 1, 0, q");
    // The volume is 100 already; the call is there to make the presenter rebuild the line. Only
    // the line's closing q becomes Q, while the string's own e keeps its case.
    presenter.VolumeChanged(2, 100);
    EXPECT_EQ(presenter.LineText(), "C, x, 3|e|100|, 2, 0, 1, 0, Q");
}

TEST_F(MicroManagePresenterTest, AFingeringIsKeptAndKeepsTheExtendedForm)
{
    presenter.Open(context, "C, x, 3|Q|100|T, 2, 0, 1, 0, Q");
    // Duration and volume equal the defaults here, so the T alone keeps the field from shrinking
    // to a plain 4.
    presenter.NoteChanged(1, 4);
    EXPECT_EQ(presenter.LineText(), "C, x, 4|Q|100|T, 2, 0, 1, 0, Q");
}

TEST_F(MicroManagePresenterTest, OkAndCancelClose)
{
    presenter.Open(context, "C, x, 3, 2, 0, 1, 0, Q");
    presenter.OkClicked();
    EXPECT_EQ(view.closed, DialogResult::Ok);
    presenter.CancelClicked();
    EXPECT_EQ(view.closed, DialogResult::Cancel);
}

TEST(MicroManageItems, TheListsOfEachColumn)
{
    // Frets -1 to 24 make 26 entries, with -1 standing for a silent string.
    EXPECT_EQ(FretItems().size(), 26U);
    EXPECT_EQ(FretItems().front(), "-1");
    EXPECT_EQ(FretItems().back(), "24");
    const std::vector<std::string> durations = DurationItems();
    // Seven note values in three forms make 21 entries: plain from index 0, dotted from index 7,
    // and the slash forms last. The assertion ends the test on a wrong size, before the indexing
    // below could run past the end.
    ASSERT_EQ(durations.size(), 21U);
    EXPECT_EQ(durations[0], "W");
    EXPECT_EQ(durations[6], "F");
    EXPECT_EQ(durations[7], ".W");
    EXPECT_EQ(durations[20], "/F");
    EXPECT_EQ(VolumeItems().size(), 127U);
    EXPECT_EQ(VolumeItems().front(), "1");
    EXPECT_EQ(FingeringItems(), (std::vector<std::string>{"1", "2", "3", "4", "T"}));
}

// Returns the prepared answer at once and keeps the lines it was opened with. An answer without a
// value plays the part of Cancel.
class ScriptedMicroManageDialog final : public MicroManageDialog
{
public:
    std::optional<std::string> Execute(const notation::NoteLineContext&,
                                       std::string_view line) override
    {
        opened.emplace_back(line);
        return answer;
    }
    std::optional<std::string> answer;
    std::vector<std::string> opened;
};

TEST(SetMultipleDurationsForLine, OkWritesTheLineAndCancelKeepsIt)
{
    ToolRig rig({"*Tempo 90", "C, x, 3, 2, 0, 1, 0, Q"});
    ScriptedMicroManageDialog dialog;
    rig.editor.Select(rig.editor.LineStart(1) + 2, rig.editor.TextLength());
    dialog.answer = "C, x, 3|E|100|, 2, 0, 1, 0, Q";
    SetMultipleDurationsForLine(rig.context, rig.prompter, dialog);
    EXPECT_EQ(dialog.opened, (std::vector<std::string>{"C, x, 3, 2, 0, 1, 0, Q"}));
    EXPECT_EQ(rig.editor.Line(1), "C, x, 3|E|100|, 2, 0, 1, 0, Q");
    EXPECT_EQ(rig.modifiedMarks, 1);
    EXPECT_EQ(rig.shownOnNeck, (std::vector<int>{1}));
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.LineStart(1));

    // Cancel leaves the text and the modified count alone, yet the line is shown on the neck a
    // second time.
    dialog.answer.reset();
    SetMultipleDurationsForLine(rig.context, rig.prompter, dialog);
    EXPECT_EQ(rig.editor.Line(1), "C, x, 3|E|100|, 2, 0, 1, 0, Q");
    EXPECT_EQ(rig.modifiedMarks, 1);
    EXPECT_EQ(rig.shownOnNeck, (std::vector<int>{1, 1}));
}

TEST(SetMultipleDurationsForLine, BlankStarAndBadLines)
{
    // Blank and star lines are passed over silently. The third has two string fields where a
    // six-string tab needs six, so it alone brings up the message.
    ToolRig rig({"  ", "*** Bar 1 ***", "C, x, 3, Q"});
    ScriptedMicroManageDialog dialog;
    for (int line = 0; line < 3; ++line)
    {
        rig.editor.SetCaretPosition(rig.editor.LineStart(line));
        SetMultipleDurationsForLine(rig.context, rig.prompter, dialog);
    }
    EXPECT_TRUE(dialog.opened.empty());
    EXPECT_EQ(rig.prompter.Messages(), (std::vector<notation::ScriptedPrompter::Shown>{
                                           {notation::PromptKind::Information,
                                            "Please fix the error or delete the line."}}));
}

} // namespace
} // namespace quillon::tools
