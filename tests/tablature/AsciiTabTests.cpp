/*
 * Builds small tab sheets, lets BuildAsciiTab lay them out as text and compares the lines
 * character by character. The output is a header of fixed height followed by rows of equal height,
 * so the tests find a line by counting: Row cuts out one row, and direct indexes start at
 * kHeaderLines. The height of a row depends on the options: 10 lines normally, 8 without durations
 * and 11 with chord names. Most expected widths follow from the spacing c, which shrinks as a bar
 * gets more lines.
 */
#include <tablature/AsciiTab.h>

#include "TabTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon::tablature::test
{
namespace
{

constexpr std::size_t kHeaderLines = 10;
// Per row: six string lines, two duration lines, two empty lines.
constexpr std::size_t kRowLines = 10;

// Counts rows from 0. The row has to exist, since the iterators are not checked against the end of
// the tab. Pass rowLines whenever the options change the height, or the slices drift into
// neighbouring rows.
Lines Row(const AsciiTab& tab, std::size_t row, std::size_t rowLines = kRowLines)
{
    const auto first =
        tab.lines.begin() + static_cast<std::ptrdiff_t>(kHeaderLines + row * rowLines);
    return Lines(first, first + static_cast<std::ptrdiff_t>(rowLines));
}

// The count must not be negative: the cast would turn it into a huge length and the string would
// throw.
std::string Dashes(int count)
{
    return std::string(static_cast<std::size_t>(count), '-');
}

TEST(BuildAsciiTab, HeaderCentresTheTitle)
{
    // An empty song still gets the complete header and no rows.
    TabSheet sheet = Sheet({});
    sheet.title = "Greensleeves";
    const AsciiTab tab = BuildAsciiTab(sheet);
    EXPECT_EQ(tab.lines,
              (Lines{"Tuning: E A D G B E", "", "(W)hole (H)alf (Q)uarter (E)ighth",
                     "(S)ixteenth (T)hirtysecond sixty(F)ourth", "(.)dotted (/)triplet (-)tie", "",
                     "", std::string(34, ' ') + "Greensleeves", std::string(40, ' '), ""}));
    // The title is centred in 80 columns: twelve letters get (80 - 12) / 2 = 34 blanks before
    // them. One of 100 letters is wider than that, so it is written without indent and uncut.
    sheet.title = std::string(100, 'T');
    EXPECT_EQ(BuildAsciiTab(sheet).lines[7], sheet.title);
}

TEST(BuildAsciiTab, FourLineBarAsTheFirstOfARow)
{
    // c = (38 - 5) div 6 = 5: bar sign, lead-in, "-3" and five dashes, three empty columns of
    // seven dashes, bar sign.
    const Lines bar = {High(3), High(-1), High(-1), High(-1), ""};
    const AsciiTab tab = BuildAsciiTab(Sheet(bar));
    // One sign, 5 dashes, the fret with its 5 dashes, 21 for the empty columns and the closing
    // sign make 1 + 5 + 7 + 21 + 1 = 35.
    const std::string played = "|" + Dashes(5) + "-3" + Dashes(5) + Dashes(21) + "|";
    EXPECT_EQ(played.size(), 35u);
    const std::string silent = "|" + Dashes(33) + "|";
    EXPECT_EQ(Row(tab, 0),
              (Lines{played, silent, silent, silent, silent, silent, "  ",
                     std::string(6, ' ') + " Q" + std::string(5, ' ') + " Q" + std::string(5, ' ') +
                         " Q" + std::string(5, ' ') + " Q" + std::string(6, ' '),
                     "", ""}));
    EXPECT_EQ(tab.lines.size(), kHeaderLines + kRowLines);
    EXPECT_FALSE(tab.overflow);
}

TEST(BuildAsciiTab, SpacingFollowsTheBarLength)
{
    // For n lines the spacing is (38 - (n + 1)) div (n + 2), and it never drops below 0, so very
    // long bars have their frets side by side.
    struct Case
    {
        int lines;
        int spacing;
    };
    // One line: (38 - 2) div 3 = 12; 31 lines: a = 32 and c = 0; 9 lines: (38 - 10) div 11 = 2.
    for (const Case c : {Case{1, 12}, Case{31, 0}, Case{9, 2}, Case{40, 0}})
    {
        SCOPED_TRACE(c.lines);
        const AsciiTab tab = BuildAsciiTab(Sheet(Bar(c.lines)));
        std::string expected = "|" + Dashes(c.spacing);
        // A bar with more lines than kMaxBarColumns keeps that many columns, and the overflow flag
        // reports the rest.
        for (int i = 0; i < std::min(c.lines, kMaxBarColumns); ++i)
        {
            expected += "-3" + Dashes(c.spacing);
        }
        expected += "|";
        EXPECT_EQ(tab.lines[kHeaderLines], expected);
        EXPECT_EQ(tab.overflow, c.lines > kMaxBarColumns);
    }
}

TEST(BuildAsciiTab, FretsTakeTwoCharacters)
{
    // Frets are listed from the lowest string up, while the rows run from the highest down, so the
    // last fret, 24, lands in row 0. A single digit gets a dash before it and an unplayed string
    // two dashes, which keeps the string lines equally long.
    const Lines bar = {Note("A", "x, 0, 2, 2, 12, 24"), ""};
    const Lines row = Row(BuildAsciiTab(Sheet(bar)), 0);
    const std::string lead = "|" + Dashes(12);
    const std::string tail = Dashes(12) + "|";
    EXPECT_EQ(row[0], lead + "24" + tail);
    EXPECT_EQ(row[1], lead + "12" + tail);
    EXPECT_EQ(row[2], lead + "-2" + tail);
    EXPECT_EQ(row[4], lead + "-0" + tail);
    EXPECT_EQ(row[5], lead + "--" + tail);
    EXPECT_EQ(row[1].size(), row[2].size());
}

TEST(BuildAsciiTab, TwoBarsShareARowAndTheirBarSign)
{
    const AsciiTab tab = BuildAsciiTab(Sheet(Concat({Bar(1), Bar(1, "H"), Bar(1, ".Q-E")})));
    // Holds no opening sign, because the closing sign of one bar also opens the next. The third
    // bar does not fit into the pair and starts a second row.
    const std::string one = Dashes(12) + "-3" + Dashes(12) + "|";
    ASSERT_EQ(tab.lines.size(), kHeaderLines + 2 * kRowLines);
    EXPECT_EQ(Row(tab, 0)[0], "|" + one + one);
    const std::string blanks(12, ' ');
    // Long duration texts eat into the blanks after them.
    EXPECT_EQ(Row(tab, 0)[7], " " + blanks + " Q" + blanks + " " + blanks + " H" + blanks + " ");
    EXPECT_EQ(Row(tab, 1)[0], "|" + one);
    // ".Q-E" is two characters longer than " Q", so 10 blanks follow instead of 12 and the width
    // stays the same.
    EXPECT_EQ(Row(tab, 1)[7], " " + blanks + ".Q-E" + std::string(10, ' ') + " ");
}

TEST(BuildAsciiTab, WithoutDurationsOnlyTheStringLinesAreWritten)
{
    const AsciiTab tab = BuildAsciiTab(Sheet(Concat({Bar(2), Bar(2), Bar(2)}), false));
    // Six string lines and two empty ones make 8 per row, and three bars need two rows.
    ASSERT_EQ(tab.lines.size(), kHeaderLines + 2 * 8);
    for (std::size_t row = 0; row < 2; ++row)
    {
        const Lines lines = Row(tab, row, 8);
        for (std::size_t s = 0; s < 6; ++s)
        {
            EXPECT_EQ(lines[s].front(), '|');
        }
        EXPECT_EQ(lines[6], "");
        EXPECT_EQ(lines[7], "");
    }
}

TEST(BuildAsciiTab, StringsATabDoesNotHaveAreEmptyLines)
{
    // A four-string tab uses slots 2 to 5.
    const Lines bar = {Note("G", "0, 2, 2, 0", "Q"), ""};
    const Lines row = Row(BuildAsciiTab(Sheet(bar, true, 4)), 0);
    // Missing strings keep their place as empty text, so the row is as high as for six strings.
    EXPECT_EQ(row[0], "");
    EXPECT_EQ(row[1], "");
    EXPECT_EQ(row[2], "|" + Dashes(12) + "-0" + Dashes(12) + "|");
    EXPECT_EQ(row[5], "|" + Dashes(12) + "-0" + Dashes(12) + "|");
}

TEST(BuildAsciiTab, ChordNamesStandOverTheirColumns)
{
    const Lines bars = {Note("C", "x, 3, 2, 0, 1, 0"), Note("Am7", "x, 0, 2, 0, 1, 0"), "",
                        Note("Dsus4add9", "x, x, 0, 2, 3, 3"), ""};
    const AsciiTab tab = BuildAsciiTab(Sheet(bars), {.chordNames = true});
    // Two lines: c = 8, columns 10 wide; one line: c = 12, a column 14 wide.
    EXPECT_EQ(tab.lines[kHeaderLines], std::string(9, ' ') + "C" + std::string(9, ' ') + "Am7" +
                                           std::string(20, ' ') + "Dsus4add9");
    EXPECT_EQ(tab.lines[kHeaderLines + 1].substr(0, 11), "|" + Dashes(8) + "-0");
    // Names are cut to their column less one blank.
    const Lines dense(31, Note("Gmaj7", "3, 2, 0, 0, 0, 2"));
    const AsciiTab cut = BuildAsciiTab(Sheet(Concat({dense, {""}})), {.chordNames = true});
    EXPECT_EQ(cut.lines[kHeaderLines].substr(0, 6), " G G G");
}

TEST(BuildAsciiTab, WidthLimitKeepsEveryLineShort)
{
    // Two sixteen-line bars make a row of 101 characters.
    const Lines song = Concat({Bar(16), Bar(16), Bar(3), Bar(3)});
    const AsciiTab wide = BuildAsciiTab(Sheet(song));
    EXPECT_EQ(wide.lines[kHeaderLines].size(), 101u);

    const AsciiTab limited = BuildAsciiTab(Sheet(song), {.widthLimit = 80});
    ASSERT_EQ(limited.lines.size(), kHeaderLines + 3 * kRowLines);
    EXPECT_EQ(limited.lines[kHeaderLines].size(), 51u);
    EXPECT_EQ(Row(limited, 1)[0].size(), 51u);
    EXPECT_EQ(Row(limited, 2)[0], Row(wide, 1)[0]); // the short bars still share a row

    // A bar too wide for the limit alone goes on over the next rows, broken between lines.
    const AsciiTab broken =
        BuildAsciiTab(Sheet(Concat({Bar(32, "Q-E")})), {.chordNames = true, .widthLimit = 40});
    std::string strings;
    for (std::size_t i = kHeaderLines; i < broken.lines.size(); ++i)
    {
        EXPECT_LE(broken.lines[i].size(), 40u) << i;
    }
    // Picks the top string line of each row: the first line after the header holds chord names,
    // and rows are 11 lines high.
    for (std::size_t i = kHeaderLines + 1; i < broken.lines.size(); i += 11)
    {
        strings += broken.lines[i];
    }
    // Joined again, the pieces give the unbroken bar: 32 frets between two signs, with no sign
    // added where the bar was broken.
    EXPECT_EQ(
        strings, "|" +
                     []
                     {
                         std::string s;
                         for (int i = 0; i < 32; ++i)
                         {
                             s += "-3";
                         }
                         return s;
                     }() +
                     "|");
}

TEST(JoinLines, EndsEveryLine)
{
    // The last line gets its break too, while an empty list gives no break.
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\n\nb\n");
    EXPECT_EQ(JoinLines({}), "");
}

} // namespace
} // namespace quillon::tablature::test
