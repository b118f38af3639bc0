/*
 * Drives the tempo dialog's presenter the way a user would, with a recording view in place of a
 * window. Each user action is a Step, a function applied to the presenter, and a table strings
 * steps together and compares the text left in the edit with the tempo OK would give. The two can
 * differ, because the edit may hold text out of range while OK always returns a usable tempo.
 * Further tests cover accepted keys, presets and what the caller applies.
 */
#include <song/EnterTempoPresenter.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillon::song
{
namespace
{

using RecordingTempoView = notation::RecordingDialogView<EnterTempoView, EnterTempoScreen>;

using Step = std::function<void(EnterTempoPresenter&)>;

Step Typed(std::string text)
{
    // Each key: the edit changes, then the key is released.
    return [text](EnterTempoPresenter& d)
    {
        // Every key starts from the text on the screen, so corrections by the presenter carry over
        // to the next key. From 1, a backspace empties the edit, 1 comes back, and the keys 9 and
        // 5 make it 195.
        for (const char key : text)
        {
            std::string next = d.Screen().text;
            if (key == '\b')
            {
                // Backspace in an empty edit removes nothing, but the change and the key release
                // are still reported.
                if (!next.empty())
                {
                    next.pop_back();
                }
            }
            else
            {
                next.push_back(key);
            }
            d.TextChanged(next);
            d.KeyReleased(next);
        }
    };
}
// Replaces the whole text without releasing a key, which shows what already happens on the change
// and what waits for the release.
Step Changed(std::string text)
{
    return [text](EnterTempoPresenter& d) { d.TextChanged(text); };
}
// Reads the text when the step runs, so it releases the key on whatever the steps before have
// left.
const Step kRelease = [](EnterTempoPresenter& d) { d.KeyReleased(d.Screen().text); };
const Step kHalf = [](EnterTempoPresenter& d) { d.HalfClicked(); };
const Step kDouble = [](EnterTempoPresenter& d) { d.DoubleClicked(); };
const Step kUp = [](EnterTempoPresenter& d) { d.UpClicked(); };
const Step kDown = [](EnterTempoPresenter& d) { d.DownClicked(); };
const Step kRestore = [](EnterTempoPresenter& d) { d.RestoreClicked(); };
Step Preset(int tempo)
{
    return [tempo](EnterTempoPresenter& d) { d.PresetClicked(tempo); };
}

struct TempoCase
{
    const char* name;
    int songTempo;
    std::vector<Step> steps;
    std::string text; // the edit afterwards
    int ok;           // what OK returns
};

// The limits are 1 and 500. Doubling 300 stops at 500, while 249 still gives 498. Halving rounds
// down, so 121 gives 60 and 1 gives 0, which stays in the edit although OK returns 1. A text of
// four digits is left alone until the key is released.
const std::vector<TempoCase> kTempoCases = {
    {"OpensOnSongTempo", 120, {}, "120", 120},
    {"LeadingZeroVanishesOnChange", 120, {Changed("0500")}, "500", 500},
    {"LongTextBecomes500OnRelease", 120, {Changed("1234"), kRelease}, "500", 500},
    {"LongTextStaysUntilRelease", 120, {Changed("1234")}, "1234", 500},
    {"DeletingAllGives1", 120, {Typed("\b\b\b")}, "1", 1},
    {"ZeroStaysZeroAndOkGives1", 120, {Changed("0")}, "0", 1},
    {"TypedDigitsAppend",
     1,
     {Typed("\b"
            "95")},
     "195",
     195},
    {"DoubleAt300Gives500", 300, {kDouble}, "500", 500},
    {"DoubleAt249Gives498", 249, {kDouble}, "498", 498},
    {"DoubleOfNonNumberGives1", 120, {Changed("")}, "", 1},
    {"HalfRoundsDown", 121, {kHalf}, "60", 60},
    {"HalfAt1Gives0ThenOk1", 1, {kHalf}, "0", 1},
    {"UpStopsAt500", 499, {kUp, kUp}, "500", 500},
    {"DownStopsAt1", 2, {kDown, kDown}, "1", 1},
    {"PresetShowsItsTempo", 120, {Preset(160)}, "160", 160},
    {"RestoreBringsBackOpeningTempo", 90, {Preset(200), kRestore}, "90", 90},
    {"EveryEditingPathEndsInRange", 120, {Changed("999"), kDouble}, "500", 500},
};

class EnterTempoTest : public ::testing::TestWithParam<TempoCase>
{
};

TEST_P(EnterTempoTest, TextAndOkValue)
{
    const TempoCase& c = GetParam();
    RecordingTempoView view;
    EnterTempoPresenter dialog(view);
    dialog.Open(c.songTempo);
    for (const Step& step : c.steps)
    {
        step(dialog);
    }
    EXPECT_EQ(view.shown.text, c.text);
    // Asks for the value without pressing OK, so the dialog stays open and the list of closings
    // must be empty.
    EXPECT_EQ(dialog.TempoOnOk(), c.ok);
    // The restore button keeps the tempo the dialog was opened with, whatever the steps did.
    EXPECT_EQ(view.shown.restoreCaption, std::to_string(c.songTempo));
    EXPECT_TRUE(view.closed.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterTempoTest, ::testing::ValuesIn(kTempoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnterTempoKeysTest, OnlyDigitsAndBackspace)
{
    // Going through a std::string leaves out the literal's closing zero, which would otherwise be
    // tested as a key.
    for (const char key : std::string("0123456789\b"))
    {
        EXPECT_TRUE(EnterTempoPresenter::AcceptsKey(key)) << int(key);
    }
    for (const char key : std::string("-+. aZ\t"))
    {
        EXPECT_FALSE(EnterTempoPresenter::AcceptsKey(key)) << int(key);
    }
}

TEST(EnterTempoPresetTest, DoubleClickOnPrestoAccepts160)
{
    RecordingTempoView view;
    EnterTempoPresenter dialog(view);
    dialog.Open(120);
    const auto presto = std::find_if(kTempoPresets.begin(), kTempoPresets.end(),
                                     [](const TempoPreset& p) { return p.name == "Presto"; });
    ASSERT_NE(presto, kTempoPresets.end());
    // One double-click both picks the tempo and closes the dialog with OK, so no OkClicked
    // follows.
    dialog.PresetDoubleClicked(presto->tempo);
    EXPECT_EQ(dialog.ChosenTempo(), 160);
    EXPECT_EQ(view.closed, std::vector<DialogResult>{DialogResult::Ok});
}

TEST(EnterTempoCallerTest, AppliesOnlyAChangedTempo)
{
    // No chosen tempo and an unchanged one both mean that nothing is to be applied.
    EXPECT_EQ(TempoToApply(std::nullopt, 120), std::nullopt);
    EXPECT_EQ(TempoToApply(120, 120), std::nullopt);
    for (int tempo = kMinTempo; tempo <= kMaxTempo; ++tempo)
    {
        RecordingTempoView view;
        EnterTempoPresenter dialog(view);
        dialog.Open(120);
        dialog.TextChanged(std::to_string(tempo));
        dialog.KeyReleased(std::to_string(tempo));
        dialog.OkClicked();
        const auto applied = TempoToApply(dialog.ChosenTempo(), 120);
        // At 120 nothing is applied, and value_or fills in the song's tempo, so the same check
        // holds for the whole range.
        EXPECT_EQ(applied.value_or(120), tempo);
    }
}

} // namespace
} // namespace quillon::song
