/*
 * Drives the real mixer panel widgets and checks what they do to the song document, the star in
 * the status panel and the tab's modified flag. The rig's song view forwards mixer values and the
 * song key to the panel, while changes and clicks in the widgets travel back to the document.
 * Widgets are looked up by object name, so those names are part of what is tested. Turning a spin
 * button and entering a control are kept apart throughout, because for most tab values only
 * entering marks the tab.
 */
#include <mixer/ui/MixerPanel.h>

#include "MixerTestSupport.h"

#include <support/QtTestMain.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon::mixer::ui
{
namespace
{

using quillon::testing::TestApplication;

// The guitar tab of a new song, shown in the panel the way the main window wires it.
class MixerPanelTest : public ::testing::Test
{
protected:
    // Volume, channel and balance get values unlike the defaults, so a restored default can be
    // told from an untouched value. The modified flag and the panels are reset last, after all the
    // set-up calls.
    MixerPanelTest() : app(TestApplication())
    {
        rig.view.onMixer = [this](const song::MixerPanel& p) { panel.ShowMixer(p); };
        rig.view.onSongKey = [this](int key) { panel.ShowSongKey(key); };
        rig.document.CreateTabs();
        rig.Tab().volume = 70;
        rig.Tab().channel = 3;
        rig.Tab().balance = 20;
        rig.document.ShowTabSettings(1);
        rig.Tab().modified = false;
        rig.view.statusPanels.clear();
    }

    // The lookup matches type and name together, so a widget of another class also counts as
    // missing. The failure is recorded without ending the test, and the null is still returned.
    template <typename W> W* Find(const char* name)
    {
        W* widget = panel.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Comes before the panel because Qt needs a QApplication before the first widget is built, and
    // members are initialised in order.
    QApplication& app;
    SongRig rig;
    MixerPanel panel{rig.document, rig.view};
};

TEST_F(MixerPanelTest, ShowsTheTabAndWritesItBack)
{
    EXPECT_EQ(Find<QSpinBox>("EditMixerVolume")->value(), 70);
    EXPECT_EQ(Find<QSpinBox>("EditMixerChannel")->value(), 4);
    EXPECT_EQ(Find<QSlider>("TrackBarMixerBalance")->value(), 20);
    EXPECT_EQ(Find<QLabel>("LabelBalancePosition")->text(), "20");

    EXPECT_EQ(panel.title(), "Guitar");

    // A slider signals a programmatic change as it does a drag, so setValue is enough to send the
    // value to the tab and the number label.
    Find<QSlider>("TrackBarMixerBalance")->setValue(100);
    EXPECT_EQ(rig.Tab().balance, 100);
    EXPECT_EQ(Find<QLabel>("LabelBalancePosition")->text(), "100");
    Find<QSpinBox>("EditSongKey")->setValue(-5);
    EXPECT_EQ(rig.document.SongKey(), -5);
}

TEST_F(MixerPanelTest, SoundAndTuningLabelsShowTheTabAndReportClicks)
{
    rig.Tab().patchName = "Banjo (105)";
    rig.document.ShowTabSettings(1);
    EXPECT_EQ(Find<QLabel>("LabelSelectPatch")->text(), "Instrument: Banjo (105)");
    panel.ShowTuning("D A D G B E");
    EXPECT_EQ(Find<QLabel>("LabelSelectTuning")->text(), "D A D G B E");

    int patchClicks = 0;
    int tuningClicks = 0;
    QObject::connect(&panel, &MixerPanel::PatchLabelClicked, [&] { ++patchClicks; });
    QObject::connect(&panel, &MixerPanel::TuningLabelClicked, [&] { ++tuningClicks; });
    QTest::mouseClick(Find<QLabel>("LabelSelectPatch"), Qt::LeftButton);
    EXPECT_EQ(patchClicks, 1);
    // The patch click must not raise the tuning signal as well, hence the check between the two
    // clicks.
    EXPECT_EQ(tuningClicks, 0);
    QTest::mouseClick(Find<QLabel>("LabelSelectTuning"), Qt::LeftButton);
    EXPECT_EQ(tuningClicks, 1);
    // The labels open dialogs; they change nothing themselves.
    EXPECT_FALSE(rig.Tab().modified);
}

TEST_F(MixerPanelTest, ClickingTheBalanceLabelsRestoresTheCentre)
{
    for (const char* name : {"LabelBalance", "LabelBalancePosition"})
    {
        SCOPED_TRACE(name);
        // The slider is moved off centre in each pass, so the second label has to restore 64
        // itself.
        Find<QSlider>("TrackBarMixerBalance")->setValue(3);
        QTest::mouseClick(Find<QLabel>(name), Qt::LeftButton);
        EXPECT_EQ(rig.Tab().balance, 64);
        EXPECT_EQ(Find<QSlider>("TrackBarMixerBalance")->value(), 64);
        EXPECT_EQ(Find<QLabel>("LabelBalancePosition")->text(), "64");
    }
}

TEST_F(MixerPanelTest, ClickingTheChannelLabelShowsTheDefaultOneBased)
{
    // The fixture put the tab on channel 3; the click brings back the stored default 5, which the
    // box shows as 6.
    QTest::mouseClick(Find<QLabel>("LabelChannel"), Qt::LeftButton);
    EXPECT_EQ(rig.Tab().channel, 5);
    EXPECT_EQ(Find<QSpinBox>("EditMixerChannel")->value(), 6);
}

TEST_F(MixerPanelTest, SpinButtonsAndEnteringMarkAsTheyShould)
{
    // The volume step comes before the song key step, since the key marks the tab and would spoil
    // the check that turning volume does not.
    Find<QSpinBox>("EditMixerVolume")->stepBy(1);
    EXPECT_EQ(rig.Tab().volume, 71);
    EXPECT_EQ(rig.Star(), "*");
    EXPECT_FALSE(rig.Tab().modified);

    Find<QSpinBox>("EditSongKey")->stepBy(-1);
    EXPECT_EQ(rig.document.SongKey(), -1);
    EXPECT_TRUE(rig.Tab().modified);

    rig.Tab().modified = false;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is delivered straight to the slider, so this works without showing or activating
    // the window.
    QApplication::sendEvent(Find<QSlider>("TrackBarMixerBalance"), &focusIn);
    EXPECT_TRUE(rig.Tab().modified);
}

TEST_F(MixerPanelTest, ClickingTheSpinButtonsOfAnUnfocusedBoxIsTurningNotEntering)
{
    // Real focus changes need a visible, active window, unlike the sent focus event in the test
    // before.
    panel.show();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    auto* delay = Find<QSpinBox>("EditMixerDelay");
    QStyleOptionSpinBox option;
    option.initFrom(delay);
    option.subControls = QStyle::SC_All;
    // The style decides where the up button lies, so its centre is asked for instead of using
    // fixed coordinates.
    const QPoint up = delay->style()
                          ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, delay)
                          .center();

    // This one click both gives the box focus and turns it from 0 to 1. It has to count as
    // turning: the star appears, but the tab stays unmarked.
    QTest::mouseClick(delay, Qt::LeftButton, {}, up);
    QCoreApplication::processEvents();
    ASSERT_TRUE(delay->hasFocus());
    EXPECT_EQ(rig.Tab().delay, 1);
    EXPECT_EQ(rig.Star(), "*");
    EXPECT_FALSE(rig.Tab().modified);

    auto* volume = Find<QSpinBox>("EditMixerVolume");
    // Clicking the text part of another box is the counterpart: focus arrives without a turn, and
    // the tab is marked.
    QTest::mouseClick(volume->findChild<QLineEdit*>(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(volume->hasFocus());
    EXPECT_TRUE(rig.Tab().modified);
}

TEST_F(MixerPanelTest, HintsAreWordForWord)
{
    struct Hint
    {
        const char* name;
        const char* hint;
    };
    // Similar hints differ in small words, such as "the default balance" on one label and "default
    // balance" on the other, so each text is compared exactly.
    const Hint hints[] = {
        {"lblVolume", "Click here to restore default volume"},
        {"EditMixerChannel",
         "Channel for this instrument. Channel 10 makes any instrument sound like drums"},
        {"LabelChannel", "Click here to restore default channel"},
        {"TrackBarMixerBalance", "Left and Right positioning for this instrument"},
        {"LabelBalance", "Click here to restore the default balance"},
        {"LabelBalancePosition", "Click here to restore default balance"},
        {"EditMixerDelay", "Make this instrument start sooner or later than others"},
        {"labelinstrumentdelay", "Click here to restore default delay"},
        {"EditMixerKey", "Adjust the key of this instrument by half steps"},
        {"Labeltranspose", "Click here to restore default transpose value"},
        {"EditSongKey", "Change the key of the song by half-steps"},
    };
    for (const Hint& h : hints)
    {
        SCOPED_TRACE(h.name);
        QWidget* widget = Find<QWidget>(h.name);
        // Ends the test here when the widget is missing, because the next line dereferences it.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->toolTip(), QString::fromLatin1(h.hint));
    }
    EXPECT_EQ(Find<QLabel>("LabelBalance")->text(), "Balance:");
}

} // namespace
} // namespace quillon::mixer::ui
