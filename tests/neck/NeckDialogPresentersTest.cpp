/*
 * Tests three selection dialogs through their presenters, each with a view that records the screen
 * it was shown and the results it was closed with. Open fills the screen, a click stores the
 * choice and closes the dialog, and the test then reads the choice from the presenter. The
 * recorded close results add up over repeated openings, so the expected lists cover a whole test.
 */
#include <neck/NoteSelectPresenter.h>
#include <neck/SelectKeyPresenter.h>
#include <neck/SelectScaleTypePresenter.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <vector>

namespace quillon::neck
{
namespace
{

// One recording view for all three dialogs.
template <typename Screen, typename View>
using Recording = notation::RecordingDialogView<View, Screen>;

TEST(NoteSelectPresenterTest, TwentyOneButtonsInThreeRowsAndTwoModes)
{
    Recording<NoteSelectScreen, NoteSelectView> view;
    NoteSelectPresenter presenter(view);
    presenter.Open(NoteSelectMode::OneTime);
    EXPECT_EQ(view.shown.caption, "Single Click for Temporary Note Duration");
    ASSERT_EQ(view.shown.buttons.size(), 21u);
    // Buttons run row by row with seven columns counted from 1, so index 7 starts the dotted row
    // and index 20 is column 7 of the triplet row.
    EXPECT_EQ(view.shown.buttons[0], (NoteSelectButton{"SpeedButtonWhole", kPlainRow, 1}));
    EXPECT_EQ(view.shown.buttons[6].name, "SpeedButtonSixtyFourth");
    EXPECT_EQ(view.shown.buttons[7], (NoteSelectButton{"SpeedButtonWholeD", kDottedRow, 1}));
    EXPECT_EQ(view.shown.buttons[20],
              (NoteSelectButton{"SpeedButtonSixtyFourthT", kTripletRow, 7}));
    EXPECT_EQ(view.shown.FormWidth(), 7 * view.shown.buttonWidth + 7);
    EXPECT_EQ(view.shown.CancelWidth(), 7 * view.shown.buttonWidth);

    presenter.ButtonClicked(kTripletRow, 3);
    EXPECT_EQ(presenter.Choice(), (NoteChoice{kTripletRow, 3}));
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok}));

    presenter.Open(NoteSelectMode::MakeCurrent);
    EXPECT_EQ(view.shown.caption, "Select Current Note Duration");
    // Opening again has to forget the earlier triplet choice, or a cancel would still report it.
    EXPECT_FALSE(presenter.Choice());
    presenter.CancelClicked();
    EXPECT_FALSE(presenter.Choice());
    EXPECT_EQ(view.closed.back(), DialogResult::Cancel);
    EXPECT_EQ(presenter.Mode(), NoteSelectMode::MakeCurrent);
}

TEST(SelectKeyPresenterTest, AnOctaveOfKeysAndAClickChoosesOne)
{
    Recording<SelectKeyScreen, SelectKeyView> view;
    SelectKeyPresenter presenter(view);
    presenter.Open();
    EXPECT_EQ(view.shown.caption, "Single Click to Select The Key For Scale");
    EXPECT_EQ(presenter.Chosen(), 4); // C
    ASSERT_EQ(view.shown.keys.size(), 12u);
    // Naturals side by side from C, each sharp over the gap between its naturals.
    EXPECT_EQ(view.shown.keys[0], (KeyButton{4, "C", false, 0}));
    // The last number is a place in half-key steps: naturals take the even places 0 to 12 and
    // sharps the odd ones, so C#/Db at 1 sits between C at 0 and D at 2. The first number is the
    // key itself, counted in half steps from A as 1, which makes B 3 and C 4.
    EXPECT_EQ(view.shown.keys[6], (KeyButton{3, "B", false, 12}));
    EXPECT_EQ(view.shown.keys[7], (KeyButton{5, "C#/Db", true, 1}));
    EXPECT_EQ(view.shown.keys[11], (KeyButton{2, "A#/Bb", true, 11}));

    presenter.KeyClicked(10);
    EXPECT_EQ(presenter.Chosen(), 10);
    EXPECT_EQ(KeyName(presenter.Chosen()), "F#/Gb");
    // Closing after a choice keeps the chosen key, although the view is told Cancel.
    presenter.CloseClicked();
    EXPECT_EQ(presenter.Chosen(), 10);
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok, DialogResult::Cancel}));

    presenter.Open("Root");
    EXPECT_EQ(view.shown.caption, "Root");
}

TEST(SelectScaleTypePresenterTest, TwentyEightRowsUnderFiveHeadings)
{
    Recording<SelectScaleTypeScreen, SelectScaleTypeView> view;
    SelectScaleTypePresenter presenter(view);
    presenter.Open();
    EXPECT_EQ(view.shown.caption, "Single Click to Select Scale Type");
    ASSERT_EQ(view.shown.groups.size(), 5u);
    std::vector<std::size_t> sizes;
    for (const ScaleTypeGroup& group : view.shown.groups)
    {
        sizes.push_back(group.rows.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{7, 7, 7, 3, 4}));
    EXPECT_EQ(view.shown.groups[3].heading, "Rock and Blues");
    // Row captions are numbered through all the groups: the first three hold 21 rows, so rows 21
    // to 23 belong to the fourth, and 23 is its last.
    EXPECT_EQ(view.shown.rowCaptions[23], "Blues Scale                 =MWHHMW");
    EXPECT_EQ(view.shown.legend,
              (std::vector<std::string>{"W = Whole Step", "H = Half Step", "M = Third"}));

    presenter.RowClicked(22);
    // The choice carries the full caption, padding and step pattern included, so a change in the
    // spacing changes the result too.
    EXPECT_EQ(presenter.Choice(),
              (ScaleTypeChoice{ScaleTypeOutcome::Chosen, "Pentatonic (Minor)          =MWWMW"}));
    presenter.Open();
    presenter.ClearScaleClicked();
    EXPECT_EQ(presenter.Choice().outcome, ScaleTypeOutcome::Cleared);
    presenter.Open();
    presenter.CloseClicked();
    EXPECT_EQ(presenter.Choice().outcome, ScaleTypeOutcome::Cancelled);
    // Clearing the scale and closing the dialog both end with Cancel; only the outcome in the
    // choice tells them apart.
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok, DialogResult::Cancel,
                                                      DialogResult::Cancel}));
}

} // namespace
} // namespace quillon::neck
