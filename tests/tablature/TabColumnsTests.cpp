/*
 * Checks how song lines become tablature columns and how the columns are gathered into bars. Lines
 * starting with a star make no column, while a blank line makes one and closes its bar, so it
 * counts in the bar's size. The later tests fix the limits on text lengths and on the lines shown
 * in a bar, and the title derived from a path.
 */
#include "TabTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::tablature::test
{
namespace
{

TEST(BuildTabColumns, NumbersBarsAndPositionsByTheBlankLines)
{
    const Lines lines = {"*** Bar 1 ***", Note("C", "x, 3, 2, 0, 1, 0", "H"),
                         High(12, "/E"),  "",
                         "*Tempo 90",     "",
                         High(0),         "   "};
    notation::NoteLineContext context;
    const TabColumns built = BuildTabColumns(lines, context);

    ASSERT_EQ(built.columns.size(), 6u); // the two star lines make no column
    // The columns still number the empty bar, so bar numbers reach 3 although the count is 2.
    EXPECT_EQ(built.barCount, 2);        // the bar between the two blank lines is empty

    const TabColumn& c = built.columns[0];
    EXPECT_EQ(c.name, "C");
    // The text gives the 6th string first, but index 0 is the 1st string; an "x" becomes -1.
    EXPECT_EQ(c.frets, (std::array<int, 6>{0, 1, 0, 2, 3, -1}));
    EXPECT_EQ(c.notes[0], 64);
    EXPECT_EQ(c.notes[5], notation::kNoNote);
    EXPECT_EQ(c.duration, "H");
    EXPECT_EQ(c.ticks, 384);
    EXPECT_EQ(c.barSize, 3);

    // Packs bar, position, bar size and the bar-end flag, in that order, to compare them at once.
    const auto place = [&](std::size_t i)
    {
        const TabColumn& column = built.columns[i];
        return std::array<int, 4>{column.bar, column.position, column.barSize,
                                  column.barEnd ? 1 : 0};
    };
    EXPECT_EQ(place(1), (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(built.columns[1].duration, "/E");
    EXPECT_EQ(place(2), (std::array<int, 4>{1, 3, 3, 1})); // the blank line closing bar 1
    EXPECT_EQ(place(3), (std::array<int, 4>{2, 1, 1, 1})); // an empty bar
    EXPECT_EQ(place(4), (std::array<int, 4>{3, 1, 2, 0}));
    EXPECT_EQ(place(5), (std::array<int, 4>{3, 2, 2, 1})); // blanks only: a blank line too
}

TEST(BuildTabColumns, LastBarWithoutABlankLineIsEndedByTheText)
{
    notation::NoteLineContext context;
    const TabColumns built = BuildTabColumns(Lines{High(1), High(2)}, context);
    EXPECT_EQ(built.barCount, 1);
    ASSERT_EQ(ShownBars(built).size(), 1u);
    // Two notes give size 3, the same as if the closing blank line were there.
    EXPECT_EQ(ShownBars(built)[0].barSize, 3);
}

TEST(BuildTabColumns, KeepsNamesAndDurationsWithinTheirLengths)
{
    notation::NoteLineContext context;
    const std::string name(90, 'N');
    const TabColumns built =
        BuildTabColumns(Lines{Note(name, "x, x, x, x, x, 0", "H-.Q-S"), ""}, context);
    EXPECT_EQ(built.columns[0].name, std::string(79, 'N')); // the parser keeps 79
    EXPECT_EQ(built.columns[0].duration, "H-.Q-");
}

TEST(ShownBars, CountsSpacingUpToThirtyTwoLines)
{
    // With their blank lines the bars have 2, 32 and 34 lines: the second just fits, the third is
    // capped at 32.
    const TabSheet sheet = Sheet(Concat({Bar(1), Bar(31), Bar(33)}));
    const std::vector<TabBar> bars = ShownBars(sheet.columns);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].SpacingCount(), 2);
    EXPECT_EQ(bars[1].SpacingCount(), 32);
    EXPECT_FALSE(bars[1].Overflows());
    EXPECT_EQ(bars[2].SpacingCount(), 32);
    EXPECT_TRUE(bars[2].Overflows());
    EXPECT_EQ(bars[2].ShownLines().size(), 32u);
}

TEST(TabTitle, IsTheFileNameWithoutFolderAndExtension)
{
    EXPECT_EQ(TabTitle("/home/me/songs/Greensleeves.qvg"), "Greensleeves");
    EXPECT_EQ(TabTitle("/opt/quillon/Untitled.qvg"), "Untitled");
    EXPECT_EQ(TabTitle("/opt/quillon/Untitled."), "Untitled");
    // Only the last dot starts the extension.
    EXPECT_EQ(TabTitle("my.song.qvg"), "my.song");
}

} // namespace
} // namespace quillon::tablature::test
