/*
 * Drives the chord calculator window, the chord type picker and the chart image through real Qt
 * widgets. The fixture owns the tab, its state, the duration and the editor, and Session hands the
 * window pointers to them, so the tests can see what the window writes back. A test builds the
 * window, opens a session on its presenter, then clicks or calls the presenter and compares the
 * widgets with the presenter's screen data. Dialogs and the progress window are operated from
 * timers and pump hooks, because the call that opens them does not return until they are done.
 */
#include <chords/ui/ChordChartWidget.h>
#include <chords/ui/chordcalc.h>
#include <chords/ui/selectchordtype.h>

#include <neck/DialogTestSupport.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/TabStorage.h>

#include <support/QtTestMain.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillon::chords::ui
{
namespace
{

using quillon::testing::TestApplication;

class ChordCalcWidgetTest : public ::testing::Test
{
protected:
    ChordCalcWidgetTest() : app(TestApplication())
    {
        tab.kindName = "Guitar";
        tab.highestStringIndex = 5;
        tab.tuning = "242424242424";
        state.rootLabel = "A";
        state.chordTypeLabel = "minor";
    }

    // The session holds addresses of fixture members. They outlive a window declared inside a test
    // body, and a duration chosen in the window lands in the fixture's own string.
    ChordCalcSession Session()
    {
        return {.tab = &tab,
                .state = &state,
                .dotType = &dotType,
                .durationCode = &duration,
                .editor = &editor};
    }

    // Declared first, so the application object exists before the other members are constructed;
    // Qt widgets cannot be created without it.
    QApplication& app;
    neck::SoundRig rig;
    notation::ScriptedPrompter prompter;
    song::TTabStorage tab;
    ChordCalcTabState state;
    int dotType = 1;
    std::string duration = " E";
    notation::MemoryEditor editor;
};

TEST_F(ChordCalcWidgetTest, ShowingSearchesAndTheListFollowsThePresenter)
{
    TfrmChordCalc window(prompter, rig.pump, rig.clock, rig.port, BuildFormulaList());
    window.Presenter().Open(Session());
    window.show();
    EXPECT_EQ(window.windowTitle(), "Quillon Chord Calculator");
    // The search starts once the window is on screen.
    const auto& lines = window.Presenter().Screen().voicingLines;
    // lines refers to the presenter's own list, so the wait sees it fill while events are
    // processed. The assertion ends the test on a timeout, since the item lookups below need a
    // filled list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines.empty(); }, 10000));
    ASSERT_EQ(window.VoicingList()->count(), static_cast<int>(lines.size()));
    EXPECT_EQ(window.VoicingList()->item(0)->text().toStdString(), lines[0]);
    EXPECT_TRUE(window.VoicingList()->item(0)->isSelected());
    EXPECT_EQ(window.CountLabel()->text().toStdString(), window.Presenter().Screen().countLabel);
    EXPECT_TRUE(window.Chart()->isVisible());
    EXPECT_EQ(window.Chart()->Chart().DotType, 1);

    // A click on another line selects it and draws it.
    QListWidgetItem* third = window.VoicingList()->item(2);
    const QRect rect = window.VoicingList()->visualItemRect(third);
    // The click goes to the viewport because visualItemRect gives viewport coordinates.
    QTest::mouseClick(window.VoicingList()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(window.Presenter().Screen().currentLine, 2);
    EXPECT_EQ(window.Chart()->Chart(),
              ReadKeyLine(window.Presenter().KeyLines()[2], tab.tuning, 6, 4, 1));

    // The list's pop-up menu selects every line.
    const auto actions = window.VoicingList()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Select All");
    actions[0]->trigger();
    EXPECT_EQ(window.VoicingList()->selectedItems().size(), window.VoicingList()->count());

    // The playable-shapes box reaches the presenter.
    window.PlayableShapesBox()->click();
    EXPECT_TRUE(window.Presenter().Screen().playableShapes);
    // The box changes the setting; the list is checked after a new calculation. The first shape is
    // then the open A minor: A open, E and A at fret 2, C at fret 1, E open.
    window.CalculateButton()->click();
    EXPECT_EQ(window.VoicingList()->item(0)->text().toStdString(),
              "A m, x,  0,  2,  2,  1,  0, E");

    // Copy puts the chart on the clipboard.
    window.findChild<QPushButton*>("btnCopy")->click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), window.Chart()->size());
    EXPECT_EQ(prompter.LastText(), "The chord graphic has been copied to the Clipboard.");

    // Close stores the tab's state and closes.
    window.findChild<QPushButton*>("BitBtnClose")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(tab.chordList, window.Presenter().KeyLines());
}

TEST_F(ChordCalcWidgetTest, TheRootAndTheDurationComeFromTheNecksDialogs)
{
    TfrmChordCalc window(prompter, rig.pump, rig.clock, rig.port, BuildFormulaList());
    window.Presenter().Open(Session());
    auto* keys = window.findChild<neck::ui::TFrmSelectKey*>();
    ASSERT_NE(keys, nullptr);
    // The click is queued before the dialog opens, because RootLabelClicked blocks in the dialog's
    // own event loop, where the timer then fires. Queued afterwards, it would never be reached.
    // With the dialog as context, the timer is dropped if the dialog is destroyed.
    QTimer::singleShot(0, keys, [keys] { keys->KeyButton(5)->click(); }); // C#/Db
    window.Presenter().RootLabelClicked();
    EXPECT_EQ(keys->windowTitle(), "Single Click To Select Key For Chord");
    EXPECT_EQ(window.Presenter().Screen().rootLabel, "C#/Db");
    ASSERT_GT(window.VoicingList()->count(), 0);
    EXPECT_TRUE(window.VoicingList()->item(0)->text().startsWith("C# m,"));

    auto* notes = window.findChild<neck::ui::TfrmNoteSelect*>();
    ASSERT_NE(notes, nullptr);
    QTimer::singleShot(0, notes, [notes] { notes->Button(1, 3)->click(); }); // dotted quarter
    window.Presenter().SetDurationClicked();
    // The choice is written through the session pointer into the fixture's string, and the lines
    // already listed take the new ending.
    EXPECT_EQ(duration, " .Q");
    EXPECT_TRUE(window.VoicingList()->item(0)->text().endsWith(", .Q"));
}

TEST_F(ChordCalcWidgetTest, TheProgressWindowShowsAndItsButtonStops)
{
    state.chordTypeLabel = "13";
    bool sawProgress = false;
    TfrmChordCalc* calc = nullptr;
    rig.onPump = [&](platform::HookUiPump& pump)
    {
        // The hook is installed before the window exists, so pumps that arrive before calc is set
        // are ignored.
        if (calc == nullptr)
        {
            return;
        }
        sawProgress = sawProgress || calc->ProgressWindow().isVisible();
        // The stop is clicked at exactly one pump call. The search must still be running at call
        // 2000, so a chord type with a short search would not reach this point.
        if (pump.Calls() == 2000 && calc->ProgressWindow().isVisible())
        {
            calc->ProgressWindow().StopButton()->click();
        }
    };
    TfrmChordCalc window(prompter, rig.pump, rig.clock, rig.port, BuildFormulaList());
    calc = &window;
    window.Presenter().Open(Session());
    window.Presenter().CalculateClicked();
    EXPECT_TRUE(sawProgress);
    EXPECT_FALSE(window.ProgressWindow().isVisible());
    EXPECT_GT(window.VoicingList()->count(), 0);
    ChordSearchRequest request = window.Presenter().Request();
    // The same request run directly, without a pump, gives the full list; the stopped window must
    // hold fewer lines but not zero.
    const auto full = SearchChords(request, BuildFormulaList(), tab.tuning, duration);
    EXPECT_LT(window.VoicingList()->count(), static_cast<int>(full.voicingLines.size()));
}

TEST_F(ChordCalcWidgetTest, SwitchingModesBackAndForthDoesNotGrowTheWindow)
{
    // A stored key line fills the list when the session opens.
    tab.chordList = {"A minor, -1, 0, 2, 2, 1, 0, , A, E, A, C, E, , 1, 5, 1, b3, 5"};
    TfrmChordCalc window(prompter, rig.pump, rig.clock, rig.port, BuildFormulaList());
    window.Presenter().Open(Session());
    window.show();
    QApplication::processEvents();
    const auto modes = window.findChildren<QRadioButton*>();
    const auto mode = [&](const char* caption)
    {
        for (QRadioButton* radio : modes)
        {
            if (radio->text() == caption)
            {
                radio->click();
            }
        }
        // Events are processed before measuring so that the layout has settled after the mode
        // change. A caption that matches no button would click nothing and just return the current
        // height.
        QApplication::processEvents();
        return window.height();
    };
    const int user = mode("User-defined Chords (Advanced)");
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_LE(mode("Standard Chords"), user);
        EXPECT_EQ(mode("User-defined Chords (Advanced)"), user);
    }
}

TEST_F(ChordCalcWidgetTest, SelectAllSelectsTheWholeListAtOnce)
{
    // Thousands of playable shapes are usual: the list is selected in one step, not line by line
    // (each line's own change cost as much as the whole selection, and the window froze).
    for (int i = 0; i < 200; ++i)
    {
        // The last fret runs from 0 to 12, so the 200 lines repeat 13 texts; opening a session
        // keeps the repeats.
        tab.chordList.push_back("A minor, -1, 0, 2, 2, 1, " + std::to_string(i % 13) +
                                ", , A, E, A, C, E, , 1, 5, 1, b3, 5");
    }
    TfrmChordCalc window(prompter, rig.pump, rig.clock, rig.port, BuildFormulaList());
    window.Presenter().Open(Session());
    int changes = 0;
    // Connected after Open, so changes made while the list was filled are not counted. One signal
    // at most is allowed for selecting everything and one more for clearing it.
    QObject::connect(window.VoicingList()->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&changes] { ++changes; });
    window.Presenter().SelectAllClicked();
    EXPECT_EQ(window.VoicingList()->selectedItems().size(), 200);
    EXPECT_LE(changes, 1);
    window.Presenter().Activated(); // nothing to change
    EXPECT_LE(changes, 1);
    window.Presenter().SelectNoneClicked();
    EXPECT_TRUE(window.VoicingList()->selectedItems().isEmpty());
    EXPECT_LE(changes, 2);
}

TEST_F(ChordCalcWidgetTest, ChordTypePickerEntriesPickOnOneClick)
{
    TfrmSelectChordType picker;
    picker.Presenter().Open();
    picker.show();
    EXPECT_EQ(picker.windowTitle(), "Single Click to Select Chord Type");
    // Not every number has an entry: a number without one gives null, so callers must check before
    // using the label.
    EXPECT_EQ(picker.EntryLabel(24), nullptr);
    QLabel* minor7 = picker.EntryLabel(20);
    ASSERT_NE(minor7, nullptr);
    EXPECT_EQ(minor7->text(), "Minor 7");
    QTest::mouseMove(minor7);
    QTest::mouseClick(minor7, Qt::LeftButton);
    EXPECT_EQ(picker.Presenter().Result(), 20);
    EXPECT_EQ(picker.Presenter().FormulaLine(), 29);
    EXPECT_FALSE(picker.isVisible());
}

TEST(ChordChartImage, DrawsTheChartWithItsName)
{
    // This test has no fixture, so it creates the application itself; Qt needs it for drawing
    // text, even into an image.
    TestApplication();
    const TCurrChordBox chart = ReadKeyLine(
        "C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3", "242424242424", 6, 4, 0);
    const QImage image = ChordChartImage(chart, 200, 250);
    EXPECT_EQ(image.size(), QSize(200, 250));
    // The root on the A string at fret 3 is a red dot; the grid line at the nut is black.
    EXPECT_EQ(image.pixelColor(78 + 6, 147 + 6), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(120, 48), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(199, 249), QColor(255, 255, 255));
}

} // namespace
} // namespace quillon::chords::ui
