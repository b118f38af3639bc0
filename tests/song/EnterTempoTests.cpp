/*
 * Drives a tempo dialog that has no window through scripted user actions, then checks the edit's
 * text, the value OK returns and the restore caption. A table row holds an opening tempo and a
 * list of Step functions; the parameterized test shows the dialog first, because the steps work on
 * the tempo it opened with, and then runs them in order. Separate tests cover the key filter, a
 * preset's double-click and the caller's decision whether there is a tempo to apply.
 */
#include <song/EnterTempo.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillon::song
{
namespace
{

using Step = std::function<void(EnterTempo&)>;

// The text is read back from the dialog at each key, so a correction made on release is what the
// next key edits. From "1", the keys "\b95" go "" (release turns it into "1"), "19", "195", not
// "95".
Step Typed(std::string text)
{
    // Each key: the edit changes, then the key is released.
    return [text](EnterTempo& d)
    {
        for (const char key : text)
        {
            std::string next = d.Text();
            if (key == '\b')
            {
                // pop_back on an empty string is undefined behaviour, so Backspace in an empty
                // edit leaves the text as it is.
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
            d.KeyReleased();
        }
    };
}
// Changes the text without a key release, so a case can look at the state in between: "1234" still
// stands here and becomes "500" on release.
Step Changed(std::string text)
{
    return [text](EnterTempo& d) { d.TextChanged(text); };
}
const Step kRelease = [](EnterTempo& d) { d.KeyReleased(); };
const Step kHalf = [](EnterTempo& d) { d.Half(); };
const Step kDouble = [](EnterTempo& d) { d.Double(); };
const Step kUp = [](EnterTempo& d) { d.StepUp(); };
const Step kDown = [](EnterTempo& d) { d.StepDown(); };
const Step kRestore = [](EnterTempo& d) { d.Restore(); };
Step Preset(int tempo)
{
    return [tempo](EnterTempo& d) { d.PresetClick(tempo); };
}

struct TempoCase
{
    const char* name;
    int songTempo;
    std::vector<Step> steps;
    std::string text; // the edit afterwards
    int ok;           // what OK returns
};

// The table copies the Step constants, so they must be defined above it: objects in one source
// file are initialised in order of definition.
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
    EnterTempo dialog;
    dialog.Show(c.songTempo);
    for (const Step& step : c.steps)
    {
        step(dialog);
    }
    // Text is compared before Ok is called, because the two may differ: halving 1 leaves "0" in
    // the edit while OK returns 1.
    EXPECT_EQ(dialog.Text(), c.text);
    EXPECT_EQ(dialog.Ok(), c.ok);
    EXPECT_EQ(dialog.RestoreCaption(), std::to_string(c.songTempo));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterTempoTest, ::testing::ValuesIn(kTempoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnterTempoKeysTest, OnlyDigitsAndBackspace)
{
    for (const char key : std::string("0123456789\b"))
    {
        EXPECT_TRUE(EnterTempo::AcceptsKey(key)) << int(key);
    }
    for (const char key : std::string("-+. aZ\t"))
    {
        EXPECT_FALSE(EnterTempo::AcceptsKey(key)) << int(key);
    }
}

TEST(EnterTempoPresetTest, DoubleClickOnPrestoAccepts160)
{
    EnterTempo dialog;
    dialog.Show(120);
    const auto presto = std::find_if(kTempoPresets.begin(), kTempoPresets.end(),
                                     [](const TempoPreset& p) { return p.name == "Presto"; });
    // ASSERT stops the test here; going on would dereference the end iterator.
    ASSERT_NE(presto, kTempoPresets.end());
    EXPECT_EQ(dialog.PresetDoubleClick(presto->tempo), 160);
}

TEST(EnterTempoCallerTest, AppliesOnlyAChangedTempo)
{
    EXPECT_EQ(TempoToApply(std::nullopt, 120), std::nullopt);
    EXPECT_EQ(TempoToApply(120, 120), std::nullopt);
    for (int tempo = kMinTempo; tempo <= kMaxTempo; ++tempo)
    {
        EnterTempo dialog;
        dialog.Show(120);
        dialog.TextChanged(std::to_string(tempo));
        dialog.KeyReleased();
        const auto applied = TempoToApply(dialog.Ok(), 120);
        // For 120 the result is empty and value_or puts 120 back, so one comparison serves the
        // unchanged tempo and the changed ones alike.
        EXPECT_EQ(applied.value_or(120), tempo);
    }
}

} // namespace
} // namespace quillon::song
