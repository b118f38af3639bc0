/*
 * Tests the tuning state on its own, without a view or MIDI port. Open fills the lists from a
 * tuning text, a row or list change alters them, and Accept or Cancel settles which tuning the tab
 * keeps. The last two tests cover the free functions for playback notes, caption and layout.
 */
#include <neck/TuningSelection.h>

#include <gtest/gtest.h>

namespace quillon::neck
{
namespace
{

TEST(TuningSelectionTest, OpenLoadsTheTabsTuningAfterTheStandardRow)
{
    TuningSelection selection;
    selection.Open("222223242422", 6, 0);
    // Row 0 is the standard tuning, so getting this text back shows that the tab's own tuning was
    // loaded over it.
    EXPECT_EQ(selection.StoreTuningFromLists(), "222223242422");
    EXPECT_EQ(selection.RememberedIndices(), selection.ListIndices());
    EXPECT_FALSE(selection.SlotShown(-1));
    selection.Open("242412121212", 4, 61);
    // With four strings the shown slots start at 2.
    EXPECT_FALSE(selection.SlotShown(1));
    EXPECT_TRUE(selection.SlotShown(2));
}

TEST(TuningSelectionTest, RowClickChangesOnlyTheListsAndCancelKeepsTheTabsTuning)
{
    TuningSelection selection;
    selection.Open(instrument::kStandardTuning, 6, 0);
    ASSERT_TRUE(selection.ApplyTuningRow(1));
    // Reading the lists as text does not store them in the tab, as the next check shows.
    EXPECT_EQ(selection.StoreTuningFromLists(), "222424242222");
    EXPECT_EQ(selection.TabTuning(), instrument::kStandardTuning);
    selection.Cancel();
    EXPECT_EQ(selection.TabTuning(), instrument::kStandardTuning);
}

TEST(TuningSelectionTest, ListChangeTunesTheTabAtOnceUntilCancel)
{
    TuningSelection selection;
    selection.Open(instrument::kStandardTuning, 6, 0);
    selection.SetListIndex(5, 22);
    EXPECT_EQ(selection.TabTuning(), "242424242422");
    selection.SetListIndex(5, 61); // outside the list: ignored
    EXPECT_EQ(selection.TabTuning(), "242424242422");
    selection.Cancel();
    EXPECT_EQ(selection.TabTuning(), instrument::kStandardTuning);

    selection.Open(instrument::kStandardTuning, 6, 0);
    // Accept keeps what the list change already wrote, where Cancel above put the old tuning back.
    selection.SetListIndex(0, 25);
    selection.Accept();
    EXPECT_EQ(selection.TabTuning(), "252424242424");
}

// A refused row must leave the lists as they were, so they are checked after each attempt.
TEST(TuningSelectionTest, RowsBeyondTheListsAreRefused)
{
    TuningSelection selection;
    selection.Open(instrument::kStandardTuning, 5, 51);
    for (int row : {73, 74, 75, 76, -1})
    {
        SCOPED_TRACE(row);
        EXPECT_FALSE(selection.ApplyTuningRow(row));
        EXPECT_EQ(selection.StoreTuningFromLists(), instrument::kStandardTuning);
    }
}

// The second argument is the highest string index, not a count: 5 gives six notes.
TEST(TuningSelectionTest, PlayTuningSoundsTheKindsStringsLowestFirst)
{
    const instrument::TuningIndices standard{24, 24, 24, 24, 24, 24};
    EXPECT_EQ(PlayTuningNotes(standard, 5), (std::vector<int>{40, 45, 50, 55, 59, 64}));
    EXPECT_EQ(PlayTuningNotes(*instrument::ParseTuningText("242412121212"), 3),
              (std::vector<int>{28, 33, 38, 43}));
    // The order follows the slots, not the pitch: the lowest slot holds 46 and sounds 40 + 22 =
    // 62, above its neighbour at 45 + 5 = 50.
    EXPECT_EQ(PlayTuningNotes(*instrument::ParseTuningText("242728292946"), 4),
              (std::vector<int>{62, 50, 55, 59, 62}));
    // Even an index of 0 yields three notes.
    EXPECT_EQ(PlayTuningNotes(standard, 0), (std::vector<int>{40, 45, 50}));
}

TEST(TuningSelectionTest, DialogCaptionAndLayoutFollowTheKind)
{
    EXPECT_EQ(TuningDialogCaption("Guitar"), "Guitar Tuning");
    // In these three layouts the buttons start 70 above the bottom edge and OK starts 100 from the
    // right: 200 - 130 and 470 - 370.
    EXPECT_EQ(LayoutForStringCount(4), (TuningDialogLayout{470, 200, 130, 370}));
    EXPECT_EQ(LayoutForStringCount(5), (TuningDialogLayout{470, 430, 360, 370}));
    EXPECT_EQ(LayoutForStringCount(6), (TuningDialogLayout{670, 520, 450, 570}));
}

} // namespace
} // namespace quillon::neck
