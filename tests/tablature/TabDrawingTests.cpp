/*
 * Checks the positions of everything drawn for a tablature, on the screen and on printed pages.
 * Metrics are derived from the output size first, then DrawTab or PrintPages turns a sheet into a
 * list of fills, texts and lines, which ItemsOf sorts out by type for the checks. Many checks go
 * by index, so they also fix the drawing order: the header texts come first, then the frets and
 * duration of one column after another.
 */
#include <tablature/TabDrawing.h>

#include "TabTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon::tablature
{

// Readable failures.
void PrintTo(const TabText& text, std::ostream* os)
{
    *os << "text (" << text.x << ", " << text.y << ") \"" << text.text << "\" " << text.font.name
        << " " << text.font.pointSize;
}
// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of the
// drawing types and not move into the test namespace below.
void PrintTo(const TabLine& line, std::ostream* os)
{
    *os << "line (" << line.x1 << ", " << line.y1 << ")-(" << line.x2 << ", " << line.y2 << ")";
}

namespace test
{
namespace
{

const ApproximateFontMetrics kFonts; // 96 dpi: 10 points are 13 pixels, a line 15 high

// Collects copies of one alternative of the variant, in drawing order. As nothing refers back to
// the drawing, a temporary one may be passed.
template <typename Item> std::vector<Item> ItemsOf(const TabDrawing& drawing)
{
    std::vector<Item> items;
    for (const TabItem& item : drawing.items)
    {
        if (const auto* found = std::get_if<Item>(&item))
        {
            items.push_back(*found);
        }
    }
    return items;
}

bool IsVertical(const TabLine& line)
{
    return line.x1 == line.x2;
}

TEST(TabMetrics, ScreenAndPrinterValues)
{
    // Unnamed fields keep their defaults in this comparison, so the screen changes nothing but the
    // content width.
    EXPECT_EQ(ScreenMetrics(800), (TabMetrics{.contentWidth = 760}));
    EXPECT_EQ(PaintBoxHeight(0), 95);
    // Two bars share a row, so three bars need two rows of 37 + 75 = 112 each on top of the fixed
    // 95.
    EXPECT_EQ(PaintBoxHeight(3), 2 * (37 + 75) + 95);

    const TabMetrics printer = PrinterMetrics({2244, 3271, 300});
    EXPECT_EQ(printer, (TabMetrics{.contentWidth = 2020,
                                   .stringSpacing = 54,
                                   .staffHeight = 270,
                                   .leftMargin = 50,
                                   .firstStaffTop = 405,
                                   .headerTop = 110,
                                   .font = {"MS Sans Serif", 12}}));
    const TabMetrics fine = PrinterMetrics({4488, 6542, 600});
    // Twice the resolution doubles the margins in pixels, which keeps their size on paper.
    EXPECT_EQ(fine.leftMargin, 100);
    EXPECT_EQ(fine.headerTop, 220);
}

TEST(DrawTab, HeaderAndTheFirstBarOnTheScreen)
{
    TabSheet sheet = Sheet({Note("C", "x, 3, 2, 0, 1, 0"), High(12, ".E"), ""});
    sheet.title = "Title";
    const TabMetrics metrics = ScreenMetrics(800);
    const TabDrawing drawing = DrawTab(sheet, metrics, kFonts, 800, PaintBoxHeight(1));

    ASSERT_FALSE(drawing.items.empty());
    EXPECT_EQ(drawing.items[0], TabItem(TabFill{0, 0, 800, 207}));
    const auto texts = ItemsOf<TabText>(drawing);
    const TabFont serif10{"Times New Roman", 10};
    EXPECT_EQ(texts[0], (TabText{10, 10, "Tuning: E A D G B E", serif10}));
    EXPECT_EQ(texts[1], (TabText{10, 25, std::string(kGraphicLegend), serif10}));
    // 16 points: 21 pixels, "Title" 52 wide: centred over the content width.
    EXPECT_EQ(texts[2], (TabText{380 - 26, 55, "Title", {"Times New Roman", 16}}));

    // a = 3: the columns stand (760 div 2) div 4 = 95 apart; text 15 high is centred on its line.
    const TabFont sans{"MS Sans Serif", 10};
    // The "C" line has five fretted strings, so texts 3 to 7 are its frets from the 1st string
    // down. The "x" on the 6th string writes nothing, and the duration follows as text 8.
    EXPECT_EQ(texts[3], (TabText{105, 95 - 7, "0", sans}));
    EXPECT_EQ(texts[4], (TabText{105, 95 + 15 - 7, "1", sans}));
    EXPECT_EQ(texts[7], (TabText{105, 95 + 60 - 7, "3", sans}));
    EXPECT_EQ(texts[8], (TabText{105, 95 + 80, "Q", sans}));
    // The second column stands at 10 + 2 * 95 = 200, and its 1st string is at 95 - 7 = 88.
    EXPECT_EQ(texts[9], (TabText{200, 88, "12", sans}));
    EXPECT_EQ(texts[10], (TabText{200, 175, ".E", sans}));
    EXPECT_EQ(texts.size(), 11u);

    const auto lines = ItemsOf<TabLine>(drawing);
    // The two bar lines come first, then the six strings from the top, 15 apart. The closing bar
    // line is at 10 + 380 - 1 = 389, while the strings run one pixel further.
    EXPECT_EQ(lines, (std::vector<TabLine>{{10, 95, 10, 170},
                                           {389, 95, 389, 170},
                                           {10, 95, 390, 95},
                                           {10, 110, 390, 110},
                                           {10, 125, 390, 125},
                                           {10, 140, 390, 140},
                                           {10, 155, 390, 155},
                                           {10, 170, 390, 170}}));
    EXPECT_FALSE(drawing.overflow);
}

TEST(DrawTab, BarsAlternateBetweenTheHalves)
{
    const TabSheet sheet = Sheet(Concat({Bar(1), Bar(1), Bar(1)}), false);
    const TabDrawing drawing = DrawTab(sheet, ScreenMetrics(800), kFonts, 800, PaintBoxHeight(3));
    std::vector<std::pair<int, int>> barLines;
    for (const TabLine& line : ItemsOf<TabLine>(drawing))
    {
        if (IsVertical(line))
        {
            barLines.emplace_back(line.x1, line.y1);
        }
    }
    // Left half at x 10, right half at 760 div 2 - 1 + 10, each 380 wide; the third bar a row
    // lower.
    EXPECT_EQ(barLines, (std::vector<std::pair<int, int>>{
                            {10, 95}, {389, 95}, {389, 95}, {768, 95}, {10, 207}, {389, 207}}));
    // Without durations only the frets are written.
    EXPECT_EQ(ItemsOf<TabText>(drawing).size(), 3u + 3u);
}

TEST(DrawTab, FourStringTabDrawsItsOwnStrings)
{
    const TabSheet sheet = Sheet({Note("G", "0, 2, 2, 0"), ""}, true, 4);
    const auto lines =
        ItemsOf<TabLine>(DrawTab(sheet, ScreenMetrics(800), kFonts, 800, PaintBoxHeight(1)));
    ASSERT_EQ(lines.size(), 2u + 4u);
    // The two missing strings are the upper ones: the bar lines start two spacings of 15 lower and
    // still end at 170.
    EXPECT_EQ(lines[0], (TabLine{10, 95 + 30, 10, 170}));
    EXPECT_EQ(lines[2].y1, 95 + 30);
    EXPECT_EQ(lines[5].y1, 170);
}

TEST(DrawTab, BarOfMoreThanThirtyTwoLinesIsCut)
{
    const TabSheet sheet = Sheet(Bar(40), false);
    const TabDrawing drawing = DrawTab(sheet, ScreenMetrics(800), kFonts, 800, PaintBoxHeight(1));
    EXPECT_TRUE(drawing.overflow);
    // Three header texts, and one fret for each of the 32 lines that are kept; the other eight
    // notes are dropped and reported by the overflow flag.
    EXPECT_EQ(ItemsOf<TabText>(drawing).size(), 3u + 32u);
}

TEST(PrintPages, EveryPageNumberedAndNoRowCut)
{
    const PageGeometry page{2244, 3271, 300};
    // The metrics must have the resolution of the page, or the text sizes would not match the
    // printer's pixels.
    const ApproximateFontMetrics printerFonts(300);
    Lines song;
    for (int bar = 0; bar < 37; ++bar)
    {
        song = Concat({song, Bar(4)});
    }
    TabSheet sheet = Sheet(song);
    sheet.title = "Long Song";
    const std::vector<TabDrawing> pages = PrintPages(sheet, page, printerFonts);

    // Rows every 405 pixels from 405: seven rows, fourteen bars, fit on a page.
    ASSERT_EQ(pages.size(), 3u);
    // Counted over all pages, to prove that no bar is lost or printed twice at a page break.
    int bars = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(i);
        const TabDrawing& drawing = pages[i];
        const auto texts = ItemsOf<TabText>(drawing);
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "Page: " + std::to_string(i + 1));
        EXPECT_EQ(texts[0].y, 0);
        // The label starts two label widths left of the content's right edge. Measuring "Page: 1"
        // serves for every page here, as three pages need one digit only.
        EXPECT_EQ(texts[0].x,
                  2020 - 2 * printerFonts.TextWidth({"Times New Roman", 12}, "Page: 1"));
        EXPECT_EQ(texts[1], (TabText{10, 110, "Tuning: E A D G B E", {"Times New Roman", 10}}));
        EXPECT_EQ(texts[2].y, 160);
        EXPECT_EQ(texts[3].text, "Long Song");
        EXPECT_EQ(texts[3].y, 220);
        int vertical = 0;
        int horizontal = 0;
        for (const TabLine& line : ItemsOf<TabLine>(drawing))
        {
            (IsVertical(line) ? vertical : horizontal) += 1;
            // The seventh row starts at 7 * 405 = 2835 and its staff ends at 3105. An eighth would
            // end at 3240 + 270 = 3510, past the page height of 3271.
            EXPECT_LE(std::max(line.y1, line.y2), page.height);
        }
        for (const TabText& text : texts)
        {
            EXPECT_LE(text.y + printerFonts.TextHeight(text.font), page.height) << text.text;
        }
        // Whole bars only: two bar lines and six strings each, all their frets and durations.
        EXPECT_EQ(vertical % 2, 0);
        // Two bar lines go with six strings, hence three horizontal lines to each vertical one.
        EXPECT_EQ(horizontal, 3 * vertical);
        // Four header texts are taken off; each bar then has four notes with a fret and a
        // duration, so eight texts.
        EXPECT_EQ(static_cast<int>(texts.size()) - 4, vertical / 2 * 8);
        bars += vertical / 2;
        // 37 bars are split as 14 + 14 + 9.
        EXPECT_EQ(vertical / 2, i < 2 ? 14 : 9);
    }
    EXPECT_EQ(bars, 37);
}

TEST(PrintPages, AnEmptySheetIsOnePage)
{
    const std::vector<TabDrawing> pages =
        PrintPages(Sheet({}), {2244, 3271, 300}, ApproximateFontMetrics(300));
    ASSERT_EQ(pages.size(), 1u);
    // The page number, tuning, legend and title are printed even when there are no bars.
    EXPECT_EQ(ItemsOf<TabText>(pages[0]).size(), 4u);
}

} // namespace
} // namespace test
} // namespace quillon::tablature
