/*
 * Checks the mixer presenter against a real song document, with a view that only records the
 * screens it is given. Values reach the presenter from the document through the hooks of the rig's
 * song view; user events are called on the presenter directly, and the tests then compare the
 * tab's stored fields, the last recorded screen, the tab's modified flag and the status panels.
 * Channels are stored from zero and shown from one, so stored and shown values are checked
 * separately. Two parameterised suites run label clicks and value changes from tables.
 */
#include <mixer/MixerPresenter.h>

#include "MixerTestSupport.h"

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
    void Update(const MixerScreen& positions) override { shown.push_back(positions); }

    std::vector<MixerScreen> shown;
};

// A guitar tab (default channel 5) moved off its defaults, shown in the mixer.
class MixerPresenterTest : public ::testing::Test
{
protected:
    // The hooks capture this and use the presenter, which is already built when the constructor
    // body runs. The tab's fields are written directly, so ShowTabSettings is needed to carry them
    // to the presenter. The recorded screens and panels are cleared last, so that a test sees only
    // what it causes itself.
    MixerPresenterTest()
    {
        rig.view.onMixer = [this](const song::MixerPanel& p) { presenter.ShowMixer(p); };
        rig.view.onSongKey = [this](int key) { presenter.ShowSongKey(key); };
        rig.document.CreateTabs();
        song::TTabStorage& tab = rig.Tab();
        tab.volume = 90;
        tab.channel = 2;
        tab.balance = 10;
        tab.delay = -30;
        tab.transpose = 7;
        tab.modified = false;
        rig.document.ShowTabSettings(1);
        rig.view.statusPanels.clear();
        view.shown.clear();
    }

    // Needs at least one recorded screen, because back() on an empty vector is undefined; tests
    // therefore call ShowTabSettings before using it.
    const MixerScreen& Shown() const { return view.shown.back(); }
    bool Marked() { return rig.Tab().modified; }

    SongRig rig;
    RecordingView view;
    // Must stay below rig and view, since its initialiser uses both and members are built in the
    // order of declaration.
    MixerPresenter presenter{view, rig.document, rig.view};
};

TEST_F(MixerPresenterTest, ShowTabSettingsShowsTheTabWithTheChannelOneBased)
{
    rig.document.ShowTabSettings(1);
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(Shown(), (MixerScreen{.caption = "Guitar",
                                    .volume = 90,
                                    .channel = 3,
                                    .balance = 10,
                                    .delay = -30,
                                    .transpose = 7,
                                    .songKey = 0}));
    EXPECT_FALSE(Marked());
}

TEST_F(MixerPresenterTest, NewSongShowsTheDefaults)
{
    // The fixture's altered values must all give way to the defaults here; the default channel 5
    // appears as 6.
    ASSERT_TRUE(rig.document.NewSong(false));
    EXPECT_EQ(presenter.Screen(), (MixerScreen{.caption = "Guitar",
                                               .volume = 100,
                                               .channel = 6,
                                               .balance = 64,
                                               .delay = 0,
                                               .transpose = 0,
                                               .songKey = 0}));
}

using Field = std::function<int(SongRig&)>;

int Volume(SongRig& r)
{
    return r.Tab().volume;
}
int Channel(SongRig& r)
{
    return r.Tab().channel;
}
int Balance(SongRig& r)
{
    return r.Tab().balance;
}
int Delay(SongRig& r)
{
    return r.Tab().delay;
}
int Transpose(SongRig& r)
{
    return r.Tab().transpose;
}
int SongKey(SongRig& r)
{
    return r.document.SongKey();
}

// Lets the table tests read a screen by control, so that one loop can compare all the controls.
int ShownValue(const MixerScreen& p, MixerControl control)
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
    // Reached only by a value outside the listed controls; a new control needs its own case above,
    // or it would compare as 0 on both sides and hide a change.
    return 0;
}

// Stored and shown results are kept apart because of the channel: a click stores 5 and shows 6.
struct LabelCase
{
    std::string_view name;
    MixerControl control;
    Field stored;
    int expectedStored;
    int expectedShown;
};

const LabelCase kLabelCases[] = {
    {"VolumeRestores100", MixerControl::Volume, Volume, 100, 100},
    {"ChannelRestoresTheTabsDefault", MixerControl::Channel, Channel, 5, 6},
    {"BalanceRestores64OnTrackBarAndNumber", MixerControl::Balance, Balance, 64, 64},
    {"DelayRestores0", MixerControl::Delay, Delay, 0, 0},
    {"TransposeRestores0", MixerControl::Transpose, Transpose, 0, 0},
};

class MixerLabelTest : public MixerPresenterTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(MixerLabelTest, ClickRestoresTheDefaultAndTheControlFollows)
{
    const LabelCase& c = GetParam();
    rig.document.ShowTabSettings(1);
    // This has to be a copy: the click records another screen, and the vector may then move its
    // elements and leave a reference dangling.
    const MixerScreen before = Shown();
    presenter.LabelClicked(c.control);
    EXPECT_EQ(c.stored(rig), c.expectedStored);
    // The controls that were not clicked are compared with the earlier screen, so a click that
    // also disturbs a neighbour fails.
    for (MixerControl control : kMixerControls)
    {
        SCOPED_TRACE(ControlInfo(control).editName);
        EXPECT_EQ(ShownValue(Shown(), control),
                  control == c.control ? c.expectedShown : ShownValue(before, control));
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, MixerLabelTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase
{
    std::string_view name;
    MixerControl control;
    int position;
    Field stored;
    int expectedStored;
    int expectedShown;
    bool marks; // only the song-wide key marks the tab by changing
};

// The last three rows go out of range and expect the nearest limit: volume 200 becomes 127, and
// song key -30 becomes -24. Channel 0 is limited to the shown value 1, which is stored as 0.
const ChangeCase kChangeCases[] = {
    {"VolumeIsThePosition", MixerControl::Volume, 0, Volume, 0, 0, false},
    {"ChannelIsThePositionLessOne", MixerControl::Channel, 16, Channel, 15, 16, false},
    {"BalanceIsThePosition", MixerControl::Balance, 127, Balance, 127, 127, false},
    {"DelayTakesNegativeTicks", MixerControl::Delay, -120, Delay, -120, -120, false},
    {"TransposeIsThePosition", MixerControl::Transpose, 24, Transpose, 24, 24, false},
    {"SongKeyIsSongWideAndMarks", MixerControl::SongKey, 2, SongKey, 2, 2, true},
    {"VolumeAboveRangeIsClamped", MixerControl::Volume, 200, Volume, 127, 127, false},
    {"ChannelZeroIsClampedToTheFirst", MixerControl::Channel, 0, Channel, 0, 1, false},
    {"SongKeyBelowRangeIsClamped", MixerControl::SongKey, -30, SongKey, -24, -24, true},
};

class MixerChangeTest : public MixerPresenterTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(MixerChangeTest, ChangeWritesTheRecord)
{
    const ChangeCase& c = GetParam();
    rig.document.ShowTabSettings(1);
    const MixerScreen before = Shown();
    // Changing the channel must leave the default alone, since a click on the channel label goes
    // back to it.
    const int defaultChannel = rig.Tab().defaultChannel;
    presenter.ValueChanged(c.control, c.position);
    EXPECT_EQ(c.stored(rig), c.expectedStored);
    for (MixerControl control : kMixerControls)
    {
        SCOPED_TRACE(ControlInfo(control).editName);
        EXPECT_EQ(ShownValue(Shown(), control),
                  control == c.control ? c.expectedShown : ShownValue(before, control));
    }
    EXPECT_EQ(rig.Tab().defaultChannel, defaultChannel);
    EXPECT_EQ(Marked(), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Changes, MixerChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerPresenterTest, EnteringAnyControlMarksTheTabAndShowsTheStar)
{
    for (MixerControl control : kMixerControls)
    {
        SCOPED_TRACE(ControlInfo(control).editName);
        // Both traces are reset in each pass, or the mark and star left by the previous control
        // would satisfy the checks.
        rig.Tab().modified = false;
        rig.view.statusPanels.clear();
        presenter.ControlEntered(control);
        EXPECT_TRUE(Marked());
        EXPECT_EQ(rig.Star(), "*");
    }
}

TEST_F(MixerPresenterTest, TurningSpinButtonsShowsTheStarOnlyExceptForTheSongKey)
{
    struct Case
    {
        MixerControl control;
        bool marks;
    };
    // Balance has no row because the panel shows it as a slider, without spin buttons.
    const Case cases[] = {
        {MixerControl::Volume, false}, {MixerControl::Channel, false},
        {MixerControl::Delay, false},  {MixerControl::Transpose, false},
        {MixerControl::SongKey, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ControlInfo(c.control).upDownName);
        rig.Tab().modified = false;
        rig.view.statusPanels.clear();
        presenter.SpinTurned(c.control);
        EXPECT_EQ(Marked(), c.marks);
        EXPECT_EQ(rig.Star(), "*");
    }
}

TEST_F(MixerPresenterTest, MouseOverEmptiesTheHintPanel)
{
    // The panel is filled first, so that the empty text afterwards can only come from MouseOver.
    rig.view.statusPanels[4] = "Click here to restore default volume";
    presenter.MouseOver();
    EXPECT_EQ(rig.view.statusPanels[4], "");
}

// CreateTabs is left out on purpose, so the document has no tab when the events arrive. Nothing
// may be shown and no status panel touched, not even by the song key, which belongs to the whole
// song.
TEST(MixerWithoutTabTest, EventsAreIgnoredBeforeATabExists)
{
    SongRig rig;
    RecordingView view;
    MixerPresenter presenter{view, rig.document, rig.view};
    presenter.ValueChanged(MixerControl::Volume, 5);
    presenter.LabelClicked(MixerControl::Volume);
    presenter.ControlEntered(MixerControl::Volume);
    presenter.SpinTurned(MixerControl::SongKey);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_TRUE(rig.view.statusPanels.empty());
}

TEST(MixerControlsTest, TableRowsFollowTheControlOrder)
{
    for (MixerControl control : kMixerControls)
    {
        SCOPED_TRACE(ControlInfo(control).editName);
        // Each row names its own control, so a row out of step with the enumeration shows up here
        // rather than as another control's limits or names.
        EXPECT_EQ(ControlInfo(control).control, control);
        EXPECT_LT(ControlInfo(control).minimum, ControlInfo(control).maximum);
    }
}

} // namespace
} // namespace quillon::mixer
