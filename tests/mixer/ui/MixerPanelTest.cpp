#include <mixer/ui/MixerPanel.h>

#include <song/TabStorage.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon::mixer::ui
{
namespace
{

QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "quillon_mixer_ui_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

class CountingHost : public MixerHost
{
public:
    void MarkModified() override { ++marked; }
    void ShowModifiedMark() override { ++starOnly; }
    void ClearHint() override {}

    int marked = 0;
    int starOnly = 0;
};

class MixerPanelTest : public ::testing::Test
{
protected:
    MixerPanelTest() : app(TestApplication()), panel(host)
    {
        tab.volume = 70;
        tab.channel = 3;
        tab.defaultChannel = 5;
        tab.balance = 20;
        panel.ShowTabSettings(tab, songKey);
    }

    template <typename W> W* Find(const char* name)
    {
        W* widget = panel.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QApplication& app;
    CountingHost host;
    song::TTabStorage tab;
    int songKey = 0;
    MixerPanel panel;
};

TEST_F(MixerPanelTest, ShowsTheTabAndWritesItBack)
{
    EXPECT_EQ(Find<QSpinBox>("EditMixerVolume")->value(), 70);
    EXPECT_EQ(Find<QSpinBox>("EditMixerChannel")->value(), 4);
    EXPECT_EQ(Find<QSlider>("TrackBarMixerBalance")->value(), 20);
    EXPECT_EQ(Find<QLabel>("LabelBalancePosition")->text(), "20");

    Find<QSlider>("TrackBarMixerBalance")->setValue(100);
    EXPECT_EQ(tab.balance, 100);
    EXPECT_EQ(Find<QLabel>("LabelBalancePosition")->text(), "100");
    Find<QSpinBox>("EditSongKey")->setValue(-5);
    EXPECT_EQ(songKey, -5);
}

TEST_F(MixerPanelTest, ClickingTheBalanceLabelsRestoresTheCentre)
{
    for (const char* name : {"LabelBalance", "LabelBalancePosition"})
    {
        SCOPED_TRACE(name);
        Find<QSlider>("TrackBarMixerBalance")->setValue(3);
        QTest::mouseClick(Find<QLabel>(name), Qt::LeftButton);
        EXPECT_EQ(tab.balance, 64);
        EXPECT_EQ(Find<QSlider>("TrackBarMixerBalance")->value(), 64);
        EXPECT_EQ(Find<QLabel>("LabelBalancePosition")->text(), "64");
    }
}

TEST_F(MixerPanelTest, ClickingTheChannelLabelShowsTheDefaultOneBased)
{
    QTest::mouseClick(Find<QLabel>("LabelChannel"), Qt::LeftButton);
    EXPECT_EQ(tab.channel, 5);
    EXPECT_EQ(Find<QSpinBox>("EditMixerChannel")->value(), 6);
}

TEST_F(MixerPanelTest, SpinButtonsAndEnteringMarkAsTheyShould)
{
    auto* volume = Find<QSpinBox>("EditMixerVolume");
    volume->stepBy(1);
    EXPECT_EQ(tab.volume, 71);
    EXPECT_EQ(host.starOnly, 1);
    EXPECT_EQ(host.marked, 0);

    Find<QSpinBox>("EditSongKey")->stepBy(-1);
    EXPECT_EQ(songKey, -1);
    EXPECT_EQ(host.marked, 1);

    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Find<QSlider>("TrackBarMixerBalance"), &focusIn);
    EXPECT_EQ(host.marked, 2);
    EXPECT_EQ(host.starOnly, 1);
}

TEST_F(MixerPanelTest, HintsAreWordForWord)
{
    struct Hint
    {
        const char* name;
        const char* hint;
    };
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
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->toolTip(), QString::fromLatin1(h.hint));
    }
    EXPECT_EQ(Find<QLabel>("LabelBalance")->text(), "Balance:");
}

} // namespace
} // namespace quillon::mixer::ui
