/*
 * Tests the time signature dialog's logic directly, with no view or prompter: calls stand for user
 * actions and the return values carry the outcome. Activate must come first, as it sets the
 * numerator text, the selected lower number and the value Restore goes back to. Ok and
 * PresetDoubleClick both give a TimeSigResult, which holds either the formatted text or an error
 * message.
 */
#include <song/EnterTimeSig.h>

#include <gtest/gtest.h>

#include <string>

namespace quillon::song
{
namespace
{

// Upper and lower number are zero-padded to two digits and joined, so 6/16 becomes "0616". A
// longer number is not cut: 100/4 gives "10004".
TEST(FormatTimeSigTest, TwoDigitsEach)
{
    EXPECT_EQ(FormatTimeSig(4, 4), "0404");
    EXPECT_EQ(FormatTimeSig(12, 8), "1208");
    EXPECT_EQ(FormatTimeSig(6, 16), "0616");
    EXPECT_EQ(FormatTimeSig(100, 4), "10004");
}

struct ActivateCase
{
    const char* name;
    int upper;
    int lower;
    // The trailing blanks count: the caption is filled up to five characters, so 3/1 is expected
    // as "3/1  ".
    std::string restoreCaption;
    // Zero-based place among the powers of two, so 8, the third power, is at 3.
    int lowerIndex;
};

const ActivateCase kActivateCases[] = {
    {"FourFour", 4, 4, "4/4  ", 2},    {"TwelveEight", 12, 8, "12/8 ", 3},
    {"FullWidth", 12, 16, "12/16", 4}, {"CutToFive", 64, 64, "64/64", 6},
    {"Whole", 3, 1, "3/1  ", 0},
};

class EnterTimeSigActivateTest : public ::testing::TestWithParam<ActivateCase>
{
};

TEST_P(EnterTimeSigActivateTest, ShowsTheOpeningValue)
{
    const ActivateCase& c = GetParam();
    EnterTimeSig dialog;
    dialog.Activate(c.upper, c.lower);
    EXPECT_EQ(dialog.RestoreCaption(), c.restoreCaption);
    EXPECT_EQ(dialog.NumeratorText(), std::to_string(c.upper));
    EXPECT_EQ(dialog.LowerIndex(), c.lowerIndex);
    // With no edit in between, Ok must give back the signature the dialog was opened with.
    EXPECT_EQ(dialog.Ok().text, FormatTimeSig(c.upper, c.lower));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterTimeSigActivateTest, ::testing::ValuesIn(kActivateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnterTimeSigTest, UnknownLowerKeepsTheListSelection)
{
    EnterTimeSig dialog;
    dialog.Activate(6, 8);
    // Reuses the dialog on purpose: the lower number 5 has no list entry, so index 3 from the 6/8
    // before stays selected and Ok combines it with the new 5.
    dialog.Activate(5, 5);
    EXPECT_EQ(dialog.LowerIndex(), 3);
    EXPECT_EQ(dialog.Ok().text, "0508");
}

TEST(EnterTimeSigTest, PresetsSetBothNumbers)
{
    for (const TimeSigPreset& preset : kTimeSigPresets)
    {
        SCOPED_TRACE(std::string(preset.caption));
        EnterTimeSig dialog;
        dialog.Activate(4, 4);
        EXPECT_EQ(dialog.PresetDoubleClick(preset.upper, preset.lower).text,
                  FormatTimeSig(preset.upper, preset.lower));
        // Choosing a preset leaves the opening value alone, so Restore brings 4/4 back.
        dialog.Restore();
        EXPECT_EQ(dialog.Ok().text, "0404");
    }
}

TEST(EnterTimeSigTest, UpDownStaysWithin1To64)
{
    EnterTimeSig dialog;
    dialog.Activate(63, 4);
    // The first step reaches 64 and the second has no effect; the same holds further down for 1.
    dialog.StepUp();
    dialog.StepUp();
    EXPECT_EQ(dialog.NumeratorText(), "64");
    dialog.Activate(2, 4);
    dialog.StepDown();
    dialog.StepDown();
    EXPECT_EQ(dialog.NumeratorText(), "1");
}

TEST(EnterTimeSigTest, BadNumeratorIsRefusedWithAMessage)
{
    struct Case
    {
        const char* numerator;
        std::string error;
    };
    // The first two rows fail as numbers, the others as values outside 1 to 99. An empty edit
    // counts as a bad number, not as zero.
    const Case cases[] = {
        {"x3", "'x3' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"0", "The upper number of the time signature must be at least 1"},
        {"-2", "The upper number of the time signature must be at least 1"},
        {"100", "The upper number of the time signature must be at most 99"},
        {"1234", "The upper number of the time signature must be at most 99"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.numerator);
        EnterTimeSig dialog;
        dialog.Activate(4, 4);
        dialog.NumeratorChanged(c.numerator);
        // A refusal leaves the text empty and fills the error, so a caller can tell the two
        // outcomes apart by either field.
        EXPECT_EQ(dialog.Ok(), (TimeSigResult{.text = "", .error = c.error}));
    }
}

TEST(EnterTimeSigTest, SameSignatureGivesTheTextPassedIn)
{
    // The caller compares with the text it passed in; 3/4 on a 3/4 song must compare equal.
    EnterTimeSig dialog;
    dialog.Activate(3, 4);
    EXPECT_EQ(dialog.PresetDoubleClick(3, 4).text, FormatTimeSig(3, 4));
}

} // namespace
} // namespace quillon::song
