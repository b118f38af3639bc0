/*
 * Runs the real tuning and sound dialogs with simulated mouse and key events, to show that their
 * widgets are connected to the presenters. Each dialog is given its tab by Prepare, then shown,
 * then operated, and the tab, the editor and the dialog result are checked afterwards. The sound
 * dialog is prepared three times, which also proves that one instance can be reused.
 */
#include <neck/ui/selectPatch.h>
#include <neck/ui/selecttuning.h>

#include "DialogTestSupport.h"

#include <notation/MemoryEditor.h>
#include <song/TabStorage.h>

#include <support/QtTestMain.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon::neck::ui
{
namespace
{

using quillon::testing::TestApplication;

// Qt needs a QApplication before the first widget is built, so the fixture obtains it ahead of
// everything else. The dialogs are local to the tests and are gone before the rig and tab they
// refer to.
class DialogWidgetTest : public ::testing::Test
{
protected:
    DialogWidgetTest() : app(TestApplication())
    {
        tab.kind = instrument::InstrumentKind::Guitar;
        tab.caption = "Guitar";
        tab.kindName = "Guitar";
        tab.patch = 24;
        tab.patchName = "Acoustic Guitar (nylon)";
        tab.tuning = "242424242424";
    }

    QApplication& app;
    SoundRig rig;
    song::TTabStorage tab;
};

TEST_F(DialogWidgetTest, TuningDialogShowsTheGuitarAndCancelRestoresTheTab)
{
    TfrmSelectTuning dialog(rig.port, rig.pump, rig.clock);
    dialog.Prepare(tab);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Guitar Tuning");
    EXPECT_EQ(dialog.size(), QSize(670, 520));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(241, 251, 248));
    // List counts slots from 0 while the object names count strings from 1, so slot 5 is cboStr6.
    EXPECT_EQ(dialog.List(5)->objectName(), "cboStr6");
    EXPECT_EQ(dialog.List(5)->count(), 61);
    // Entry 24 of the 61 is the standard pitch and is bracketed; other notes have spaces in place
    // of the brackets.
    EXPECT_EQ(dialog.List(5)->itemText(24), "(E)");
    EXPECT_EQ(dialog.List(4)->itemText(24), "(A)");
    EXPECT_EQ(dialog.List(0)->itemText(25), " F ");
    EXPECT_EQ(dialog.RowLabel(1)->text(), "Standard       (E) (A) (D) (G) (B) (E)");
    // isVisible is true only once the dialog itself is shown, so these checks have to follow
    // show(). A guitar uses the first 50 labels.
    EXPECT_TRUE(dialog.RowLabel(50)->isVisible());
    EXPECT_FALSE(dialog.RowLabel(51)->isVisible());
    // The two columns do not overlap and stay above the buttons.
    EXPECT_LT(dialog.RowLabel(25)->geometry().bottom(),
              dialog.findChild<QPushButton*>("BitBtnOK")->geometry().top());
    EXPECT_FALSE(dialog.RowLabel(1)->geometry().intersects(dialog.RowLabel(26)->geometry()));

    QTest::mouseClick(dialog.RowLabel(4), Qt::LeftButton); // row 3, Drop D
    // The click lowers the lowest string from 24 to 22 in its list, while the tab still holds its
    // old tuning.
    EXPECT_EQ(dialog.List(5)->currentIndex(), 22);
    EXPECT_EQ(tab.tuning, "242424242424");

    dialog.List(0)->setFocus();
    QTest::keyClick(dialog.List(0), Qt::Key_Down); // string 1 up a semitone: the tab follows
    // The list change writes all six lists to the tab, not just the changed one. The earlier row
    // click therefore arrives too: 25 for string 1 and 22 for string 6.
    EXPECT_EQ(tab.tuning, "252424242422");

    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtnCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(tab.tuning, "242424242424");
}

TEST_F(DialogWidgetTest, TuningDialogOkKeepsTheListsTuning)
{
    TfrmSelectTuning dialog(rig.port, rig.pump, rig.clock);
    dialog.Prepare(tab);
    dialog.show();
    QTest::mouseClick(dialog.RowLabel(2), Qt::LeftButton); // Open G
    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The row reaches the tab only with OK; a click on the row alone would have left it unchanged.
    EXPECT_EQ(tab.tuning, "222424242222");
}

TEST_F(DialogWidgetTest, SoundDialogDoubleClickShiftClickAndEsc)
{
    notation::MemoryEditor editor({"Intro"});
    notation::NoteLineContext context;
    context.editor = &editor;
    TfrmSelectPatch dialog(rig.port, rig.pump, rig.clock);

    dialog.Prepare(tab, context);
    dialog.show();
    EXPECT_EQ(dialog.Label(0)->text(), "Acoustic Grand Piano (0)");
    EXPECT_EQ(dialog.Label(127)->objectName(), "Label127");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelInstructions")->text(),
              "Double-click an instrument to use for the \"Guitar\" sound");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelShiftHint")->text(),
              "SHIFT-click to insert '*Instrument' command");
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    QTest::mouseDClick(dialog.Label(33), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tab.patch, 33);
    EXPECT_EQ(tab.patchName, "Electric Bass (finger) (33)");
    EXPECT_TRUE(dialog.Presenter().SoundChanged());

    dialog.Prepare(tab, context);
    dialog.show();
    // Shift is what selects the insert action, and it works with the right button too. The tab
    // keeps program 33 from the first round.
    QTest::mouseClick(dialog.Label(105), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"Intro", "*Instrument Banjo", ""}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(tab.patch, 33);

    dialog.Prepare(tab, context);
    dialog.show();
    // Sets the opposite result first, so Accepted can only come from the key press. A plain
    // QDialog would reject on Escape.
    dialog.setResult(QDialog::Rejected);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The change made in the first round must not carry over: each Prepare starts the comparison
    // again.
    EXPECT_FALSE(dialog.Presenter().SoundChanged());
}

} // namespace
} // namespace quillon::neck::ui
