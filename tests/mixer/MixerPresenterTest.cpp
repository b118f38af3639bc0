#include <mixer/MixerPresenter.h>

#include <song/TabStorage.h>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace quillon::mixer
{
namespace
{

class RecordingView : public MixerView
{
public:
    void Update(const MixerPositions& positions) override { shown.push_back(positions); }

    std::vector<MixerPositions> shown;
};

class CountingHost : public MixerHost
{
public:
    void MarkModified() override { ++marked; }
    void ShowModifiedMark() override { ++starOnly; }
    void ClearHint() override { ++hintsCleared; }

    int marked = 0;
    int starOnly = 0;
    int hintsCleared = 0;
};

class MixerPresenterTest : public ::testing::Test
{
protected:
    MixerPresenterTest()
    {
        tab.volume = 90;
        tab.channel = 2;
        tab.defaultChannel = 5;
        tab.balance = 10;
        tab.delay = -30;
        tab.transpose = 7;
        songKey = -3;
    }

    void Bind() { presenter.ShowTabSettings(tab, songKey); }
    const MixerPositions& Shown() const { return view.shown.back(); }

    song::TTabStorage tab;
    int songKey = 0;
    RecordingView view;
    CountingHost host;
    MixerPresenter presenter{view, host};
};

TEST_F(MixerPresenterTest, ShowTabSettingsShowsTheTabWithTheChannelOneBased)
{
    Bind();
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(Shown(), (MixerPositions{.volume = 90,
                                       .channel = 3,
                                       .balance = 10,
                                       .delay = -30,
                                       .transpose = 7,
                                       .songKey = -3}));
    EXPECT_EQ(host.marked + host.starOnly, 0);
}

struct LabelCase
{
    std::string_view name;
    MixerControl control;
    MixerPositions expected; // what the controls show after the click
    std::function<int(const song::TTabStorage&, int songKey)> stored;
    int expectedStored;
};

const LabelCase kLabelCases[] = {
    {"VolumeRestores100",
     MixerControl::Volume,
     {.volume = 100, .channel = 3, .balance = 10, .delay = -30, .transpose = 7, .songKey = -3},
     [](const song::TTabStorage& t, int) { return t.volume; },
     100},
    {"ChannelRestoresTheTabsDefault",
     MixerControl::Channel,
     {.volume = 90, .channel = 6, .balance = 10, .delay = -30, .transpose = 7, .songKey = -3},
     [](const song::TTabStorage& t, int) { return t.channel; },
     5},
    {"BalanceRestores64OnTrackBarAndNumber",
     MixerControl::Balance,
     {.volume = 90, .channel = 3, .balance = 64, .delay = -30, .transpose = 7, .songKey = -3},
     [](const song::TTabStorage& t, int) { return t.balance; },
     64},
    {"DelayRestores0",
     MixerControl::Delay,
     {.volume = 90, .channel = 3, .balance = 10, .delay = 0, .transpose = 7, .songKey = -3},
     [](const song::TTabStorage& t, int) { return t.delay; },
     0},
    {"TransposeRestores0",
     MixerControl::Transpose,
     {.volume = 90, .channel = 3, .balance = 10, .delay = -30, .transpose = 0, .songKey = -3},
     [](const song::TTabStorage& t, int) { return t.transpose; },
     0},
};

class MixerLabelTest : public MixerPresenterTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(MixerLabelTest, ClickRestoresTheDefaultAndTheControlFollows)
{
    const LabelCase& c = GetParam();
    Bind();
    presenter.LabelClicked(c.control);
    EXPECT_EQ(c.stored(tab, songKey), c.expectedStored);
    EXPECT_EQ(Shown(), c.expected);
    EXPECT_EQ(presenter.Positions(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Labels, MixerLabelTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase
{
    std::string_view name;
    MixerControl control;
    int position;
    std::function<int(const song::TTabStorage&, int songKey)> stored;
    int expectedStored;
    int expectedShown;
};

const ChangeCase kChangeCases[] = {
    {"VolumeIsThePosition", MixerControl::Volume, 0,
     [](const song::TTabStorage& t, int) { return t.volume; }, 0, 0},
    {"ChannelIsThePositionLessOne", MixerControl::Channel, 16,
     [](const song::TTabStorage& t, int) { return t.channel; }, 15, 16},
    {"BalanceIsThePosition", MixerControl::Balance, 127,
     [](const song::TTabStorage& t, int) { return t.balance; }, 127, 127},
    {"DelayTakesNegativeTicks", MixerControl::Delay, -120,
     [](const song::TTabStorage& t, int) { return t.delay; }, -120, -120},
    {"TransposeIsThePosition", MixerControl::Transpose, 24,
     [](const song::TTabStorage& t, int) { return t.transpose; }, 24, 24},
    {"SongKeyIsSongWide", MixerControl::SongKey, 2,
     [](const song::TTabStorage&, int k) { return k; }, 2, 2},
    {"VolumeAboveRangeIsClamped", MixerControl::Volume, 200,
     [](const song::TTabStorage& t, int) { return t.volume; }, 127, 127},
    {"ChannelZeroIsClampedToTheFirst", MixerControl::Channel, 0,
     [](const song::TTabStorage& t, int) { return t.channel; }, 0, 1},
};

class MixerChangeTest : public MixerPresenterTest, public ::testing::WithParamInterface<ChangeCase>
{
};

int ShownValue(const MixerPositions& p, MixerControl control)
{
    switch (control)
    {
    case MixerControl::Volume:
        return p.volume;
    case MixerControl::Channel:
        return p.channel;
    case MixerControl::Balance:
        return p.balance;
    case MixerControl::Delay:
        return p.delay;
    case MixerControl::Transpose:
        return p.transpose;
    case MixerControl::SongKey:
        return p.songKey;
    }
    return 0;
}

TEST_P(MixerChangeTest, ChangeWritesTheRecordAndNothingElse)
{
    const ChangeCase& c = GetParam();
    Bind();
    const song::TTabStorage before = tab;
    presenter.ValueChanged(c.control, c.position);
    EXPECT_EQ(c.stored(tab, songKey), c.expectedStored);
    EXPECT_EQ(ShownValue(Shown(), c.control), c.expectedShown);
    // Only the one value moved.
    for (MixerControl other : kMixerControls)
    {
        if (other != c.control)
        {
            EXPECT_EQ(ShownValue(Shown(), other), ShownValue(view.shown.front(), other));
        }
    }
    EXPECT_EQ(tab.defaultChannel, before.defaultChannel);
    // A change by itself does not mark: entering the box or turning its buttons does.
    EXPECT_EQ(host.marked + host.starOnly, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, MixerChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerPresenterTest, EnteringAnyControlMarksTheTab)
{
    Bind();
    for (MixerControl control : kMixerControls)
    {
        SCOPED_TRACE(ControlInfo(control).editName);
        host = CountingHost{};
        presenter.ControlEntered(control);
        EXPECT_EQ(host.marked, 1);
        EXPECT_EQ(host.starOnly, 0);
    }
}

TEST_F(MixerPresenterTest, TurningSpinButtonsShowsTheStarOnlyExceptForTheSongKey)
{
    struct Case
    {
        MixerControl control;
        int marked;
        int starOnly;
    };
    const Case cases[] = {
        {MixerControl::Volume, 0, 1},    {MixerControl::Channel, 0, 1}, {MixerControl::Delay, 0, 1},
        {MixerControl::Transpose, 0, 1}, {MixerControl::SongKey, 1, 0},
    };
    Bind();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ControlInfo(c.control).upDownName);
        host = CountingHost{};
        presenter.SpinTurned(c.control);
        EXPECT_EQ(host.marked, c.marked);
        EXPECT_EQ(host.starOnly, c.starOnly);
    }
}

TEST_F(MixerPresenterTest, NothingHappensBeforeATabIsShown)
{
    presenter.ValueChanged(MixerControl::Volume, 5);
    presenter.LabelClicked(MixerControl::Volume);
    presenter.ControlEntered(MixerControl::Volume);
    presenter.SpinTurned(MixerControl::SongKey);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(host.marked + host.starOnly, 0);
    EXPECT_EQ(tab.volume, 90);
}

TEST_F(MixerPresenterTest, AnotherTabTakesOverTheControls)
{
    Bind();
    song::TTabStorage other;
    other.volume = 30;
    other.channel = 9;
    other.defaultChannel = 9;
    presenter.ShowTabSettings(other, songKey);
    presenter.ValueChanged(MixerControl::Volume, 50);
    presenter.LabelClicked(MixerControl::Channel);
    EXPECT_EQ(other.volume, 50);
    EXPECT_EQ(other.channel, 9);
    EXPECT_EQ(tab.volume, 90);
    EXPECT_EQ(Shown().channel, 10);
}

TEST(MixerControlsTest, TableRowsFollowTheControlOrder)
{
    for (MixerControl control : kMixerControls)
    {
        SCOPED_TRACE(ControlInfo(control).editName);
        EXPECT_EQ(ControlInfo(control).control, control);
        EXPECT_LT(ControlInfo(control).minimum, ControlInfo(control).maximum);
    }
}

} // namespace
} // namespace quillon::mixer
