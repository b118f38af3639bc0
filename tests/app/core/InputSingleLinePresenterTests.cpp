/*
 * Drives the presenter of the one-line input box through a view that records what it is told. The
 * tests cover which keys are taken, what text OK hands back, and how Cancel differs from closing
 * the box. AcceptsKey is asked with the text as it stands before the key, so the rules depend on
 * that text and on the limit and filter given to Open.
 */
#include <app/core/InputSingleLinePresenter.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <vector>

namespace quillon::app
{
namespace
{

class RecordingInputView
    : public notation::RecordingDialogView<InputSingleLineView, InputSingleLineScreen>
{
public:
    void FocusEdit() override { ++focused; }

    int focused = 0;
};

// An opened box with an empty text. The view is declared before the presenter because members are
// built in that order and the presenter is given a reference to the view.
struct InputBox
{
    InputBox(int maxLength, bool filter) { presenter.Open("Name", "", maxLength, filter); }

    RecordingInputView view;
    InputSingleLinePresenter presenter{view};
};

TEST(InputSingleLineTest, FilterTakesLettersDigitsBlankDashBackspace)
{
    const InputBox rules(10, true);
    for (const char key : std::string("aZ09 -\b"))
    {
        EXPECT_TRUE(rules.presenter.AcceptsKey(key, "")) << key;
    }
    for (const char key : std::string("#./_!"))
    {
        EXPECT_FALSE(rules.presenter.AcceptsKey(key, "")) << key;
    }
    const InputBox open(10, false);
    EXPECT_TRUE(open.presenter.AcceptsKey('#', ""));
}

// The limit is tested on the text before the key, without the blanks around it. With a limit of 3,
// "abc" and "  abc  " both count as 3 and take one more letter, while "abcd" counts as 4 and takes
// none.
TEST(InputSingleLineTest, OverLongTextTakesOnlyBackspaceAndBlank)
{
    const InputBox rules(3, false);
    EXPECT_TRUE(rules.presenter.AcceptsKey('d', "abc"));
    EXPECT_TRUE(rules.presenter.AcceptsKey('d', "  abc  "));
    EXPECT_FALSE(rules.presenter.AcceptsKey('e', "abcd"));
    EXPECT_TRUE(rules.presenter.AcceptsKey('\b', "abcd"));
    EXPECT_TRUE(rules.presenter.AcceptsKey(' ', "abcd"));
}

TEST(InputSingleLineTest, OkRemovesFilteredCharacters)
{
    InputBox filtered(20, true);
    filtered.presenter.OkClicked("Am7/G #2 b-5");
    EXPECT_EQ(filtered.presenter.Result(), "Am7G 2 b-5");
    EXPECT_EQ(filtered.view.closed, std::vector{DialogResult::Ok});
    InputBox open(20, false);
    open.presenter.OkClicked("Am7/G");
    EXPECT_EQ(open.presenter.Result(), "Am7/G");
}

TEST(InputSingleLineTest, OpensAsWideAsTheLimitAndCancelEmptiesWithoutClosing)
{
    InputBox box(12, true);
    box.presenter.Open("Chord Name", "Am7", 12);
    EXPECT_EQ(box.view.shown, (InputSingleLineScreen{
                                  .caption = "Chord Name", .text = "Am7", .widthInLetters = 13}));
    // Cancel empties the text and puts the focus back, and the box stays open. CloseClicked is
    // what ends it, with Cancel as the result.
    box.presenter.CancelClicked();
    EXPECT_EQ(box.view.shown.text, "");
    EXPECT_EQ(box.view.focused, 1);
    EXPECT_TRUE(box.view.closed.empty());
    box.presenter.CloseClicked();
    EXPECT_EQ(box.view.closed, std::vector{DialogResult::Cancel});
}

} // namespace
} // namespace quillon::app
