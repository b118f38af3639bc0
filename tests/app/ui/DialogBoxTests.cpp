/*
 * Drives the input box, the options dialog and the message boxes as a user would, through clicks
 * and keys on real widgets. The tests reach the controls by object name, so renaming a control
 * breaks the lookup here. The dialogs report back through result getters and through callbacks
 * that a test sets before it clicks. Message boxes block their caller, so those tests queue a
 * reader first and let it close the box.
 */
#include <app/ui/MessageBoxPrompter.h>
#include <app/ui/inputsingleline.h>
#include <app/ui/options.h>

#include <support/QtTestMain.h>
#include <support/TabOrder.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace quillon::app::ui
{
namespace
{

class InputSingleLineTest : public quillon::testing::WidgetTest
{
protected:
    // Looks the field up by its object name on each call; findChild gives null if no child has
    // that name.
    QLineEdit* Edit() { return m_dialog.findChild<QLineEdit*>("Edit1"); }
    TfrmInputSingleLine m_dialog;
};

TEST_F(InputSingleLineTest, OpensWithTheWholeTextSelectedAndAsWideAsTheLimit)
{
    m_dialog.Open("Chord Name", "Am7", 12, true);
    EXPECT_EQ(m_dialog.windowTitle(), "Chord Name");
    EXPECT_EQ(Edit()->selectedText(), "Am7");
    // Thirteen letters for a limit of 12: the field must have room for one more wide letter than
    // the limit.
    EXPECT_GE(Edit()->width(), Edit()->fontMetrics().horizontalAdvance(QString(13, 'X')));
}

TEST_F(InputSingleLineTest, FilterAndLimitApplyWhileTyping)
{
    m_dialog.Open("Name", "", 3, true);
    // The # is filtered out, then a, b, - and c go in and d is turned away, so a limit of 3 leaves
    // four characters in the field.
    QTest::keyClicks(Edit(), "a#b-cd");
    EXPECT_EQ(Edit()->text(), "ab-c");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), "ab-");
}

TEST_F(InputSingleLineTest, CancelEmptiesAndStaysOpenOkFilters)
{
    m_dialog.Open("Name", "G/B", 10, true);
    m_dialog.findChild<QPushButton*>("BitBtnCancel")->click();
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_EQ(Edit()->text(), "");
    // setText bypasses the keyboard, so the slash does not pass through key filtering. The
    // accepted result must still lack it, while the blank stays: "G/B 7" gives "GB 7".
    Edit()->setText("G/B 7");
    m_dialog.findChild<QPushButton*>("BitBtnOK")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.Result(), "GB 7");
}

class OptionsDialogTest : public quillon::testing::WidgetTest
{
protected:
    TfrmOptions m_dialog;
};

TEST_F(OptionsDialogTest, DefaultFontIsEightPointPlainBlackAndReachesTheEditorAtOnce)
{
    std::vector<std::tuple<int, bool, int>> previews;
    m_dialog.onFontChanged = [&](int size, bool bold, int color)
    { previews.emplace_back(size, bold, color); };
    // Answers the colour request at once, so the click on the colour button below does not wait
    // for a user.
    m_dialog.chooseColor = [](int) { return std::optional<int>(0x0000FF); };
    m_dialog.Open({.device = 1,
                   .fontSize = 14,
                   .fontBold = true,
                   .fontColor = 0,
                   .scaleRestrictor = false,
                   .showHints = false},
                  {"Port A", "Port B"});
    // Row 0 is an extra entry ahead of the ports, so device 1 ("Port B") sits in row 2.
    EXPECT_EQ(m_dialog.findChild<QListWidget*>("ListBoxDevices")->currentRow(), 2);
    // Filling the controls in Open must not be reported as a font change.
    EXPECT_TRUE(previews.empty());
    m_dialog.findChild<QPushButton*>("ShapeFontColor")->click();
    EXPECT_EQ(previews.back(), std::make_tuple(14, true, 0x0000FF));
    m_dialog.findChild<QSpinBox*>("UpDownFontSize")->setValue(20);
    // Each report carries the whole font, so a new size arrives together with the bold flag and
    // the colour chosen before.
    EXPECT_EQ(previews.back(), std::make_tuple(20, true, 0x0000FF));
    m_dialog.findChild<QPushButton*>("btnDefaultFont")->click();
    EXPECT_EQ(previews.back(), std::make_tuple(8, false, 0));
    // The values are read without a click on OK. Device 1 comes back as 1, so the extra list row
    // is taken off again.
    const OptionsValues values = m_dialog.Values();
    EXPECT_EQ(values.device, 1);
    EXPECT_FALSE(values.scaleRestrictor);
    EXPECT_FALSE(values.showHints);
}

TEST_F(OptionsDialogTest, SizeStaysWithin2To200AndPanicCallsBack)
{
    m_dialog.Open({}, {});
    // Tab visits the controls as they stand: "Default" ends the font's row.
    EXPECT_EQ(quillon::testing::TabOrder(m_dialog),
              (std::vector<std::string>{
                  "ListBoxDevices", "UpDownFontSize", "chkBold", "ShapeFontColor", "btnDefaultFont",
                  "chkScaleRestrictor", "chkShowHints", "chkLeftHandedNeck", "cboScaleMarkerLabels",
                  "btnPanic", "BitBtnSessionOnly", "BitBtnOK", "BitBtnCancel"}));
    auto* size = m_dialog.findChild<QSpinBox*>("UpDownFontSize");
    EXPECT_EQ(size->minimum(), 2);
    EXPECT_EQ(size->maximum(), 200);
    // With no ports the list still holds its one extra entry, the same one that shifts the port
    // rows.
    EXPECT_EQ(m_dialog.findChild<QListWidget*>("ListBoxDevices")->count(), 1);
    int panics = 0;
    m_dialog.onPanic = [&] { ++panics; };
    m_dialog.findChild<QPushButton*>("btnPanic")->click();
    EXPECT_EQ(panics, 1);
}

// Adds nothing to its base; TEST_F needs a class of this name for the suite.
class MessageBoxPrompterTest : public quillon::testing::WidgetTest
{
};

TEST_F(MessageBoxPrompterTest, BoxesCarryTheTitleAndShowTheDetailUnderTheMessage)
{
    MessageBoxPrompter prompter;
    prompter.SetCaption("Quillon Guitar");
    struct Shown
    {
        QString title, text, detail;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    Shown shown;
    // Must be called before each prompter call. The box runs its own event loop inside that call,
    // and the zero timer fires there, copies what the box shows and closes it. The timer is
    // single-shot, so every further box needs another readBox().
    const auto readBox = [&shown]
    {
        QTimer::singleShot(0,
                           [&shown]
                           {
                               auto* box =
                                   qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               // A failed ASSERT leaves only this lambda, not the test around it.
                               ASSERT_NE(box, nullptr);
                               shown = {box->windowTitle(), box->text(), box->informativeText(),
                                        box->icon()};
                               // Ends the box's event loop, which lets the blocked prompter call
                               // return. The fields are copied before this, while the box is sure
                               // to exist.
                               box->accept();
                           });
    };
    readBox();
    prompter.ErrorWithDetail("Error in Guitar on line 3\r\rFix the error or delete the line.",
                             "Guitar: Error in line: Not enough commas in the line");
    EXPECT_EQ(shown.title, "Quillon Guitar");
    // Each carriage return in the message becomes a line feed, so the pair \r\r shows as one empty
    // line.
    EXPECT_EQ(shown.text, "Error in Guitar on line 3\n\nFix the error or delete the line.");
    EXPECT_EQ(shown.detail, "Guitar: Error in line: Not enough commas in the line");
    EXPECT_EQ(shown.icon, QMessageBox::Critical);

    readBox();
    prompter.WarningWithDetail("Warning", "First\rSecond");
    EXPECT_EQ(shown.detail, "First\nSecond");
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
}

} // namespace
} // namespace quillon::app::ui
