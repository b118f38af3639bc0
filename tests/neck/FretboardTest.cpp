/*
 * Tests the marks on the neck and the hover texts, without any drawing. A board has no positions
 * until SetUp gives it a string count, so marks set earlier are dropped. String markers, clicked
 * marks and scale markers are set through separate calls and checked through their own queries.
 */
#include <neck/Fretboard.h>

#include <gtest/gtest.h>

namespace quillon::neck
{
namespace
{

TEST(FretboardTest, SetStringMarkerIgnoresFretsOutsideTheNeckAndMinusOneClears)
{
    Fretboard board;
    board.SetStringMarker(0, 3); // the positions do not exist yet
    EXPECT_FALSE(board.NoteMarked(0, 3));

    board.SetUp(6);
    board.SetStringMarker(0, 3);
    EXPECT_EQ(board.Mark(0, 3), NoteMark::TabColour);
    // Fret 25, fret -2 and string 6 all lie outside a six-string neck, whose strings count from 0
    // to 5, and must leave the mark at fret 3 in place.
    board.SetStringMarker(0, 25);
    board.SetStringMarker(0, -2);
    board.SetStringMarker(6, 1);
    EXPECT_TRUE(board.NoteMarked(0, 3));

    board.SetStringMarker(0, 5); // one fret per string
    EXPECT_FALSE(board.NoteMarked(0, 3));
    EXPECT_TRUE(board.NoteMarked(0, 5));
    board.SetStringMarker(0, -1);
    for (int fret = 0; fret <= kHighestFret; ++fret)
    {
        EXPECT_FALSE(board.NoteMarked(0, fret)) << fret;
    }
}

TEST(FretboardTest, ShowFretsOnNeckSetsTheUsedSlotsOnly)
{
    Fretboard board;
    board.SetUp(4);
    // With four strings, the used slots are 2 to 5, so the first two frets are ignored. Fret 0 is
    // a real mark for an open string.
    board.ShowFretsOnNeck({1, 2, 3, -1, 0, 24});
    EXPECT_FALSE(board.NoteMarked(0, 1));
    EXPECT_FALSE(board.NoteMarked(1, 2));
    EXPECT_TRUE(board.NoteMarked(2, 3));
    EXPECT_TRUE(board.NoteMarked(4, 0));
    EXPECT_TRUE(board.NoteMarked(5, 24));
    board.MarkClicked(3, 7);
    EXPECT_EQ(board.Mark(3, 7), NoteMark::White);
    board.ClearStringMarkers();
    EXPECT_FALSE(board.NoteMarked(3, 7));
    EXPECT_FALSE(board.NoteMarked(5, 24));
}

TEST(FretboardTest, ClearScaleDisplayHidesTheMarkersAndLiftsTheFlag)
{
    Fretboard board;
    board.SetUp(6);
    board.ShowScaleMarker(2, 5, 1, 60);
    board.SetScaleShown();
    EXPECT_TRUE(board.Scale(2, 5).shown);
    EXPECT_TRUE(board.ScaleShown());
    board.ClearScaleDisplay();
    EXPECT_FALSE(board.Scale(2, 5).shown);
    EXPECT_FALSE(board.ScaleShown());
}

TEST(FretboardTest, HoverNamesSharpsAsPairsAndGivesThePositionHint)
{
    EXPECT_EQ(HoverText("242424242424", 0, 2),
              (PositionHover{"Gb/F#", "Gb/F# (String: 1 Fret: 2)"}));
    EXPECT_EQ(HoverText("242424242424", 5, 3).name, "G");
    // Strings are passed from 0 but named from 1 in the hint. Fret 18 is an octave and six half
    // steps above the open E, which gives Bb.
    EXPECT_EQ(HoverText("242424242424", 5, 18).name, "Bb/A#");
    // Drop D: string 6 open is D.
    EXPECT_EQ(HoverText("242424242422", 5, 0).hint, "D (String: 6 Fret: 0)");
}

} // namespace
} // namespace quillon::neck
