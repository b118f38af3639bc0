/*
 * Drives the tempo and time signature dialogs as a user would, with key presses and clicks on
 * widgets found by object name, and then reads the field texts, the dialog result and the chosen
 * value. Both fixtures derive from WidgetTest, so the QApplication exists before the dialog member
 * is built. Each test starts with Open, which sets the values shown and returns while the dialog
 * is still up, so the steps after it act on a live window. Renaming a widget breaks these lookups
 * even if the dialog looks the same.
 */
#include <song/ui/EnterTempo.h>
#include <song/ui/EnterTimeSig.h>

#include <support/QtTestMain.h>
#include <support/TabOrder.h>

#include <notation/ScriptedPrompter.h>
#include <widgets/ClickableLabel.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon::song::ui
{
namespace
{

class TempoDialogTest : public quillon::testing::WidgetTest
{
protected:
    // findChild gives null when no child has this type and name, so a test that must not crash
    // asserts the pointer first.
    QLineEdit* Edit() { return m_dialog.findChild<QLineEdit*>("EditTempo"); }
    QPushButton* Button(const char* name) { return m_dialog.findChild<QPushButton*>(name); }
    TFrmEnterTempo m_dialog;
};

TEST_F(TempoDialogTest, LooksAsNamed)
{
    m_dialog.Open(90);
    EXPECT_EQ(m_dialog.windowTitle(), "Tempo");
    EXPECT_EQ(m_dialog.palette().color(QPalette::Window), QColor(249, 243, 223));
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->text(), "90");
    EXPECT_EQ(Edit()->toolTip(), "Tempo - Type in or use up/down keys");
    EXPECT_EQ(Button("BitBtnRestoreSongTempo")->text(), "90");
    EXPECT_EQ(Button("BitBtnRestoreSongTempo")->toolTip(),
              "Restore default tempo for current song");
    EXPECT_EQ(m_dialog.findChild<QWidget*>("UpDownTempo")->toolTip(), "Cilck to change tempo");
    EXPECT_EQ(Button("btnHalf")->text(), "Half");
    EXPECT_EQ(Button("btnDouble")->text(), "Double");
    // Tab visits the buttons as they stand in their row.
    EXPECT_EQ(quillon::testing::TabOrder(m_dialog),
              (std::vector<std::string>{"EditTempo", "btnHalf", "btnDouble",
                                        "BitBtnRestoreSongTempo", "BitBtnOK", "BitBtnCancel"}));
}

TEST_F(TempoDialogTest, TypingKeepsDigitsAndLimitsOnRelease)
{
    m_dialog.Open(120);
    Edit()->selectAll();
    // The letter and the minus are dropped and the leading zero does not stay, so 0, a, 5, -, 0
    // leaves 50.
    QTest::keyClicks(Edit(), "0a5-0");
    EXPECT_EQ(Edit()->text(), "50");
    // Two more zeros make 5000, which is cut to the upper limit of 500.
    QTest::keyClicks(Edit(), "00");
    EXPECT_EQ(Edit()->text(), "500");
    QTest::keyClick(Edit(), Qt::Key_Up);
    EXPECT_EQ(Edit()->text(), "500");
    QTest::keyClick(Edit(), Qt::Key_Down);
    EXPECT_EQ(Edit()->text(), "499");
    // Typing 9 after 499 makes 4999, again cut to 500.
    QTest::keyClicks(Edit(), "9");
    EXPECT_EQ(Edit()->text(), "500");
    // Deleting goes from 500 to 50 to 5 to an empty field, which is then filled with the lower
    // limit, 1.
    for (int i = 0; i < 3; ++i)
    {
        QTest::keyClick(Edit(), Qt::Key_Backspace);
    }
    EXPECT_EQ(Edit()->text(), "1");
}

TEST_F(TempoDialogTest, HalfAtOneShowsZeroAndOkReturnsOne)
{
    m_dialog.Open(1);
    // Half of 1 is 0 in whole numbers. The field may show that, but the value handed out after OK
    // is raised to 1.
    Button("btnHalf")->click();
    EXPECT_EQ(Edit()->text(), "0");
    Button("BitBtnOK")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.ChosenTempo(), 1);
}

TEST_F(TempoDialogTest, DoubleClickOnPrestoAcceptsAtOnce)
{
    m_dialog.Open(120);
    auto* presto = m_dialog.findChild<widgets::ClickableLabel*>("lblPresto");
    ASSERT_NE(presto, nullptr);
    // The dialog opened on 120, so a result of 160 can have come from nothing but the preset, and
    // no OK is needed.
    QTest::mouseDClick(presto, Qt::LeftButton);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.ChosenTempo(), 160);
}

TEST_F(TempoDialogTest, CancelReturnsNothing)
{
    m_dialog.Open(120);
    // A single click on a preset's description fills in its tempo but leaves the dialog open,
    // unlike the double click.
    QTest::mouseClick(m_dialog.findChild<widgets::ClickableLabel*>("lblAdagioDescription"),
                      Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), "60");
    Button("BitBtnRestoreSongTempo")->click();
    EXPECT_EQ(Edit()->text(), "120");
    Button("BitBtnCancel")->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
}

class TimeSigDialogTest : public quillon::testing::WidgetTest
{
protected:
    QLineEdit* Numerator() { return m_dialog.findChild<QLineEdit*>("edtNumerator"); }
    QComboBox* Lower() { return m_dialog.findChild<QComboBox*>("ComboBoxTimeSigLower"); }
    QPushButton* Button(const char* name) { return m_dialog.findChild<QPushButton*>(name); }
    // Declared before the dialog because the dialog's constructor takes it, and members are built
    // in the order of declaration. It collects the messages the dialog would show, so a test can
    // read them.
    notation::ScriptedPrompter m_prompter;
    TfrmEnterTimeSig m_dialog{m_prompter};
};

TEST_F(TimeSigDialogTest, OpensOnTheSignatureWithItsRestoreCaption)
{
    m_dialog.Open(12, 8);
    EXPECT_EQ(m_dialog.windowTitle(), "Time Signature");
    EXPECT_EQ(m_dialog.palette().color(QPalette::Window), QColor(223, 247, 240));
    EXPECT_EQ(Numerator()->text(), "12");
    EXPECT_EQ(Lower()->currentText(), "8");
    EXPECT_EQ(Lower()->count(), 7);
    // As many rows are visible as there are entries, so the list opens without scrolling.
    EXPECT_EQ(Lower()->maxVisibleItems(), 7);
    EXPECT_EQ(Lower()->toolTip(), "Time Sig: Type of note that a beat consists of");
    EXPECT_EQ(Button("BitBtnRestoreTimeSig")->text(), "12/8 ");
}

TEST_F(TimeSigDialogTest, PresetDoubleClickAcceptsAndRestoreGoesBack)
{
    m_dialog.Open(4, 4);
    QTest::mouseClick(m_dialog.findChild<widgets::ClickableLabel*>("lblStyles34"), Qt::LeftButton);
    EXPECT_EQ(Numerator()->text(), "3");
    Button("BitBtnRestoreTimeSig")->click();
    EXPECT_EQ(Numerator()->text(), "4");
    QTest::mouseDClick(m_dialog.findChild<widgets::ClickableLabel*>("lblDescription68"),
                       Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    // The chosen text has two digits for each number, padded with a zero: 6/8 becomes "0608".
    EXPECT_EQ(m_dialog.ChosenText(), "0608");
    // The compound presets' captions are not clickable.
    EXPECT_EQ(m_dialog.findChild<widgets::ClickableLabel*>("lblCaption128"), nullptr);
}

TEST_F(TimeSigDialogTest, NonNumberNumeratorShowsErrorAndStaysOpen)
{
    m_dialog.Open(4, 4);
    Numerator()->selectAll();
    // Unlike the tempo field, this one accepts a letter while typing and complains when OK is
    // pressed.
    QTest::keyClicks(Numerator(), "x");
    Button("BitBtnOK")->click();
    EXPECT_TRUE(m_dialog.isVisible());
    // Stops the test here if nothing was recorded, as the next check reads the first message.
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0],
              (notation::ScriptedPrompter::Shown{notation::PromptKind::Error,
                                                 "'x' is not a valid integer value"}));
    Numerator()->selectAll();
    QTest::keyClicks(Numerator(), "5");
    Lower()->setCurrentIndex(4);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so the test sends it
    // itself. Index 4 is the entry 16, hence "0516".
    emit Lower()->activated(4);
    Button("BitBtnOK")->click();
    EXPECT_EQ(m_dialog.ChosenText(), "0516");
}

} // namespace
} // namespace quillon::song::ui
