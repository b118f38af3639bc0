/*
 * Drives the tool dialogs with simulated keys and clicks, then checks what they show and what they
 * change. The find and replace dialogs are thin views over the two halves of one TextSearch, so
 * their tests activate that half first, show the dialog, and read the outcome from the search or
 * the editor. The note math dialog borrows only the prompter from the fixture. The line number and
 * micromanage dialogs are loaded through Prepare before they are shown and use none of the shared
 * state.
 */
#include <tools/ui/FindDlg.h>
#include <tools/ui/RepDlg.h>
#include <tools/ui/enternumber.h>
#include <tools/ui/micromanageline.h>
#include <tools/ui/notemath.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>

#include <support/QtTestMain.h>
#include <support/TabOrder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdlib>

namespace quillon::tools::ui
{
namespace
{

using quillon::testing::WidgetTest;

// With QUILLON_SCREENSHOT_DIR set, each dialog is also saved there as a picture.
void Shoot(QWidget& dialog, const char* name)
{
    // Without the variable nothing is shown or waited for, so checks must not rely on this call to
    // make a dialog visible.
    if (const char* folder = std::getenv("QUILLON_SCREENSHOT_DIR"))
    {
        // The note math test never shows its dialog itself, so that happens here.
        dialog.show();
        QTest::qWait(50);
        dialog.grab().save(QString::fromUtf8(folder) + '/' + name + ".png");
    }
}

class ToolDialogTest : public WidgetTest
{
protected:
    // The texts are picked for the searches: "G7" occurs only in the last line, and "0, 0" in the
    // first and last but not the middle one.
    notation::MemoryEditor editor{
        {"G, 3, 2, 0, 0, 0, 3, Q", "C, x, 3, 2, 0, 1, 0, Q", "G7, 3, 2, 0, 0, 0, 1, Q"}};
    notation::ScriptedPrompter prompter;
    int modified = 0;
    // Members are built in declaration order, so the editor, prompter and counter must stay above
    // the search that uses them.
    TextSearch search{editor, prompter, [this] { ++modified; }};
};

TEST_F(ToolDialogTest, FindDialogSearchesForWhatIsTyped)
{
    TFindDlg dialog(search.Find());
    search.Find().Activate();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Find Text");
    QTest::keyClicks(dialog.FindField(), "g7");
    // Clicked on and then off again: the typed "g7" finds "G7" only while case is ignored.
    QTest::mouseClick(dialog.MatchCase(), Qt::LeftButton);
    EXPECT_TRUE(search.Find().Screen().options.matchCase);
    QTest::mouseClick(dialog.MatchCase(), Qt::LeftButton);
    Shoot(dialog, "FindDlg");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(search.Find().Result(), SearchResult::Found);
    // Lines count from 0, and the match opens the third line, so the selection begins exactly
    // where that line does.
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(2));
}

TEST_F(ToolDialogTest, ReplaceDialogReplacesAll)
{
    TRepDlg dialog(search.Replace());
    search.Replace().Activate();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Replace Text");
    // Tab goes from the search text to its replacement, then as the buttons stand.
    EXPECT_EQ(quillon::testing::TabOrder(dialog),
              (std::vector<std::string>{"EditFind", "EditReplace", "chkWholeWord", "chkMatchCase",
                                        "ReplaceAllBtn", "OKBtn", "CancelBtn"}));
    QTest::keyClicks(dialog.FindField(), "0, 0");
    QTest::keyClicks(dialog.ReplaceField(), "2, 2");
    QTest::mouseClick(dialog.WholeWord(), Qt::LeftButton);
    Shoot(dialog, "RepDlg");
    QTest::mouseClick(dialog.ReplaceAllButton(), Qt::LeftButton);
    // Of the three zeros in a row, the first two match and become "2, 2"; the one left over has no
    // partner, so it stays.
    EXPECT_EQ(editor.Line(0), "G, 3, 2, 2, 2, 0, 3, Q");
    EXPECT_EQ(editor.Line(2), "G7, 3, 2, 2, 2, 0, 1, Q");
    // One call for each of the two replacements; the middle line has no neighbouring zeros and
    // adds none.
    EXPECT_EQ(modified, 2);
    EXPECT_FALSE(dialog.isVisible());
    // Escape cancels.
    search.Replace().Activate();
    // The same dialog object serves a second round after Replace All closed it.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(search.Replace().Result(), SearchResult::Cancelled);
}

TEST_F(ToolDialogTest, GoToLineTakesANumberOfTheText)
{
    TfrmEnterNumber dialog;
    dialog.Prepare(3);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Go to line...");
    EXPECT_EQ(dialog.NumberField()->minimum(), 1);
    EXPECT_EQ(dialog.NumberField()->maximum(), 3);
    EXPECT_EQ(dialog.NumberField()->value(), 1);
    // One step up from the starting 1 gives the 2 expected as the result.
    QTest::keyClick(dialog.NumberField(), Qt::Key_Up);
    Shoot(dialog, "enternumber");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Presenter().Result(), 2);
}

TEST_F(ToolDialogTest, NoteMathShowsTheCountsInBold)
{
    platform::RecordingShell shell;
    TfrmNoteMath dialog(shell, prompter);
    dialog.Prepare(NoteMathFor(3, 672));
    EXPECT_EQ(dialog.windowTitle(), "Number of lines selected: 3");
    EXPECT_EQ(dialog.TickCount()->text(), "Tick Count: 672");
    EXPECT_EQ(dialog.Count(1)->text(), "1 (+)");
    EXPECT_FALSE(dialog.Count(1)->font().bold());
    EXPECT_EQ(dialog.Count(3)->text(), "7");
    EXPECT_TRUE(dialog.Count(3)->font().bold());
    Shoot(dialog, "notemath");
    QTest::mouseClick(dialog.CalculatorButton(), Qt::LeftButton);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_FALSE(shell.Started().empty());
    EXPECT_EQ(shell.Started().front(), platform::CalculatorPrograms().front());
}

TEST_F(ToolDialogTest, MicroManageRebuildsTheLineAsColumnsChange)
{
    notation::NoteLineContext context;
    TFrmMicroManage dialog;
    dialog.Prepare(context, "C, x, 3, 2, 0, 1, 0, Q");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Set Multiple Durations for Line");
    EXPECT_EQ(dialog.LineLabel()->text(), "C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_EQ(dialog.ColumnTitle(0)->text(), "String 6");
    EXPECT_EQ(dialog.FretList(0)->count(), 26);
    EXPECT_EQ(dialog.FretList(1)->currentText(), "3");
    // The "x" in the first column means no fret, so there is no duration to set until a fret is
    // chosen below.
    EXPECT_FALSE(dialog.DurationBox(0)->isEnabled());

    QLineEdit* duration = dialog.DurationBox(2)->lineEdit();
    // Selecting the old text makes the typed letter replace it rather than join it.
    duration->selectAll();
    QTest::keyClicks(duration, "E");
    // Column 2 is the third value after the chord name, the fret 2; only "E" was typed, and the
    // 100 is filled in by the dialog.
    EXPECT_EQ(dialog.LineLabel()->text(), "C, x, 3, 2|E|100|, 0, 1, 0, Q");
    dialog.FretList(0)->setFocus();
    QTest::keyClick(dialog.FretList(0), Qt::Key_Down); // "-1" to "0"
    EXPECT_EQ(dialog.LineLabel()->text(), "C, 0, 3, 2|E|100|, 0, 1, 0, Q");
    EXPECT_TRUE(dialog.DurationBox(0)->isEnabled());
    Shoot(dialog, "micromanageline");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace quillon::tools::ui
