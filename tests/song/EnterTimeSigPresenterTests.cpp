/*
 * Tests the time signature dialog's presenter against a view that records what it is told and a
 * prompter that records messages. Open fills the view from an upper and a lower number, clicks and
 * edits change the shown values, and OK or a preset's double-click either closes the dialog with a
 * text such as "0404" or reports an error and leaves it open. Expectations therefore look at three
 * places: the recorded screen, the prompter's messages and the presenter's own result.
 */
#include <song/EnterTimeSigPresenter.h>

#include <notation/ScriptedPrompter.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::song
{
namespace
{

class RecordingTimeSigView
    : public notation::RecordingDialogView<EnterTimeSigView, EnterTimeSigScreen>
{
public:
    // Counts calls instead of moving a focus, so a test can tell the focus given on opening from a
    // second one after a refused OK.
    void FocusNumerator() override { ++focused; }

    int focused = 0;
};

// A presenter over a recording view and a scripted prompter.
struct TimeSigDialog
{
    // The presenter is built from the view and the prompter, so it is declared last: members are
    // initialised in declaration order and destroyed in reverse.
    RecordingTimeSigView view;
    notation::ScriptedPrompter prompter;
    EnterTimeSigPresenter presenter{view, prompter};
};

TEST(FormatTimeSigTest, TwoDigitsEach)
{
    EXPECT_EQ(FormatTimeSig(4, 4), "0404");
    EXPECT_EQ(FormatTimeSig(12, 8), "1208");
    EXPECT_EQ(FormatTimeSig(6, 16), "0616");
    // Two digits is a minimum width, not a limit: 100 keeps its three digits and the text grows to
    // five characters.
    EXPECT_EQ(FormatTimeSig(100, 4), "10004");
}

struct ActivateCase
{
    const char* name;
    int upper;
    int lower;
    // Padded with blanks to five characters: "4/4" gets two, "12/8" one and "12/16" none.
    std::string restoreCaption;
    // Position of the lower number in a list of powers of two: 1 is at 0, 4 at 2, 8 at 3, 16 at 4
    // and 64 at 6.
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
    TimeSigDialog dialog;
    dialog.presenter.Open(c.upper, c.lower);
    EXPECT_EQ(dialog.view.shown.restoreCaption, c.restoreCaption);
    EXPECT_EQ(dialog.view.shown.numerator, std::to_string(c.upper));
    EXPECT_EQ(dialog.view.shown.lowerIndex, c.lowerIndex);
    EXPECT_EQ(dialog.presenter.Result().text, FormatTimeSig(c.upper, c.lower));
    EXPECT_EQ(dialog.view.focused, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterTimeSigActivateTest, ::testing::ValuesIn(kActivateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnterTimeSigTest, UnknownLowerKeepsTheListSelection)
{
    TimeSigDialog dialog;
    dialog.presenter.Open(6, 8);
    // 5 is not in the list, so the selection stays on the 8 from the first Open. The result pairs
    // the new upper number with that old lower one: "0508".
    dialog.presenter.Open(5, 5);
    EXPECT_EQ(dialog.view.shown.lowerIndex, 3);
    EXPECT_EQ(dialog.presenter.Result().text, "0508");
}

TEST(EnterTimeSigTest, PresetsSetBothNumbers)
{
    for (const TimeSigPreset& preset : kTimeSigPresets)
    {
        SCOPED_TRACE(std::string(preset.caption));
        TimeSigDialog dialog;
        dialog.presenter.Open(4, 4);
        dialog.presenter.PresetDoubleClicked(preset.upper, preset.lower);
        EXPECT_EQ(dialog.presenter.ChosenText(), FormatTimeSig(preset.upper, preset.lower));
        EXPECT_EQ(dialog.view.closed, std::vector{notation::DialogResult::Ok});
        // Restoring goes back to the numbers given to Open, not to the preset, even after the
        // double-click has closed the dialog.
        dialog.presenter.RestoreClicked();
        EXPECT_EQ(dialog.presenter.Result().text, "0404");
    }
}

// The buttons stop at the ends instead of wrapping: 63 goes to 64 and stays, 2 goes to 1 and
// stays. Their upper end is 64, while a typed numerator may go up to 99.
TEST(EnterTimeSigTest, UpDownStaysWithin1To64)
{
    TimeSigDialog dialog;
    dialog.presenter.Open(63, 4);
    dialog.presenter.UpClicked();
    dialog.presenter.UpClicked();
    EXPECT_EQ(dialog.view.shown.numerator, "64");
    dialog.presenter.Open(2, 4);
    dialog.presenter.DownClicked();
    dialog.presenter.DownClicked();
    EXPECT_EQ(dialog.view.shown.numerator, "1");
}

TEST(EnterTimeSigTest, BadNumeratorIsRefusedWithAMessage)
{
    struct Case
    {
        const char* numerator;
        std::string error;
    };
    // Text that is no integer is quoted in the message; an integer out of range gets the limit it
    // broke. "-2" parses as an integer, so it falls in the second group.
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
        TimeSigDialog dialog;
        dialog.presenter.Open(4, 4);
        dialog.presenter.NumeratorChanged(c.numerator);
        EXPECT_EQ(dialog.presenter.Result(), (TimeSigResult{.text = "", .error = c.error}));
        // OK shows the error, gives the numerator the focus and keeps the dialog open.
        dialog.presenter.OkClicked();
        EXPECT_EQ(dialog.prompter.Messages(), (std::vector<notation::ScriptedPrompter::Shown>{
                                                  {notation::PromptKind::Error, c.error}}));
        // One focus comes from Open, the second from the refused OK.
        EXPECT_EQ(dialog.view.focused, 2);
        EXPECT_TRUE(dialog.view.closed.empty());
    }
}

TEST(EnterTimeSigTest, SameSignatureGivesTheTextPassedIn)
{
    // The caller compares with the text it passed in; 3/4 on a 3/4 song must compare equal.
    TimeSigDialog dialog;
    dialog.presenter.Open(3, 4);
    dialog.presenter.PresetDoubleClicked(3, 4);
    EXPECT_EQ(dialog.presenter.ChosenText(), FormatTimeSig(3, 4));
}

} // namespace
} // namespace quillon::song
