/*
 * Computes the graphic tablature as lists of fills, lines and texts, for one tall paint box or for
 * a series of printed pages. Both paths take the bars from ShownBars, pair them into rows and
 * place them with DrawRow and DrawBar; they differ in metrics, header and page breaks. DrawTab
 * puts all rows on one surface, while PrintPages draws each row to a separate list first and
 * measures it before choosing its page. Positions are integer pixels counted from the top left
 * corner.
 */
#include <tablature/TabDrawing.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::tablature
{

namespace
{

// Printed offsets are written as pixels at this resolution and converted by Scaled.
constexpr int kReferenceDotsPerInch = 300;

TabFont Serif(int pointSize)
{
    return {std::string(kSerifFontName), pointSize};
}

// The lowest pixel row an item reaches.
int Bottom(const TabItem& item, const TabFontMetrics& fonts)
{
    if (const auto* fill = std::get_if<TabFill>(&item))
    {
        return fill->y + fill->height;
    }
    if (const auto* line = std::get_if<TabLine>(&item))
    {
        // The + 1 makes this the first row below the line, matching y + height for fills and
        // texts, so a bottom equal to the page height still fits.
        return std::max(line->y1, line->y2) + 1;
    }
    const auto& text = std::get<TabText>(item);
    return text.y + fonts.TextHeight(text.font);
}

// One bar of width CW div 2 with its top string line at y.
void DrawBar(const TabBar& bar, int x, int y, const TabSheet& sheet, const TabMetrics& metrics,
             const TabFontMetrics& fonts, std::vector<TabItem>& items)
{
    const int s = metrics.stringSpacing;
    const int half = metrics.contentWidth / 2;
    // The extra step leaves a gap before the right bar line. Four note lines give a SpacingCount
    // of 5, so a half of 380 makes steps of 380 / 6 = 63 and columns at x + 63, 126, 189 and 252.
    const int step = half / (bar.SpacingCount() + 1);
    const int textHeight = fonts.TextHeight(metrics.font);
    int columnX = x;
    for (const TabColumn* column : bar.ShownLines())
    {
        columnX += step;
        for (int slot = 0; slot < notation::kSlotCount; ++slot)
        {
            const int fret = column->frets[static_cast<std::size_t>(slot)];
            if (fret >= 0)
            {
                // Moved up by half the text height so that the number is centred on its string
                // line.
                items.emplace_back(TabText{columnX, y + slot * s - textHeight / 2,
                                           std::to_string(fret), metrics.font});
            }
        }
        if (sheet.durations)
        {
            // The lowest string lies at y + 5 * s, so with a spacing of 15 the code starts 5
            // pixels below it.
            items.emplace_back(TabText{columnX, y + 6 * s - 10,
                                       std::string(notation::Trim(column->duration)),
                                       metrics.font});
        }
    }

    const int highest = sheet.HighestStringIndex();
    // The bar lines begin at the highest used string. With four strings highest is 3, so they
    // start 2 * s lower, at slot 2, the first slot for which SlotUsed is true.
    const int top = highest > 4 ? y : y + (5 - highest) * s;
    const int bottom = y + metrics.staffHeight;
    items.emplace_back(TabLine{x, top, x, bottom});
    // RightHalfX gives the second bar of a row this same x, so the two bars share one line.
    items.emplace_back(TabLine{x + half - 1, top, x + half - 1, bottom});
    for (int slot = 0; slot < notation::kSlotCount; ++slot)
    {
        if (sheet.SlotUsed(slot))
        {
            items.emplace_back(TabLine{x, y + slot * s, x + half, y + slot * s});
        }
    }
}

// Half a staff is left between rows, which is where the duration codes go; the default staff of 75
// gives 37 + 75 = 112. PaintBoxHeight relies on the same step as the drawing.
int RowStep(const TabMetrics& metrics)
{
    return metrics.staffHeight / 2 + metrics.staffHeight;
}

int RightHalfX(const TabMetrics& metrics)
{
    return metrics.contentWidth / 2 - 1 + metrics.leftMargin;
}

// The rows of up to two bars.
std::vector<std::vector<const TabBar*>> Rows(const std::vector<TabBar>& bars)
{
    // The rows point into bars, which must stay alive and unchanged while they are used. An odd
    // last bar gets a row of its own.
    std::vector<std::vector<const TabBar*>> rows;
    for (std::size_t i = 0; i < bars.size(); i += 2)
    {
        rows.push_back({&bars[i]});
        if (i + 1 < bars.size())
        {
            rows.back().push_back(&bars[i + 1]);
        }
    }
    return rows;
}

void DrawRow(const std::vector<const TabBar*>& row, int y, const TabSheet& sheet,
             const TabMetrics& metrics, const TabFontMetrics& fonts, std::vector<TabItem>& items)
{
    DrawBar(*row[0], metrics.leftMargin, y, sheet, metrics, fonts, items);
    if (row.size() > 1)
    {
        DrawBar(*row[1], RightHalfX(metrics), y, sheet, metrics, fonts, items);
    }
}

int Scaled(int pixels, const PageGeometry& page)
{
    // Multiplied before dividing, since below 300 dots per inch the integer quotient of the two
    // resolutions would be 0. An offset of 50 becomes 25 at 150 and 100 at 600.
    return pixels * page.dotsPerInch / kReferenceDotsPerInch;
}

void DrawPageHeader(const TabSheet& sheet, const TabMetrics& metrics, const PageGeometry& page,
                    int pageNumber, const TabFontMetrics& fonts, std::vector<TabItem>& items)
{
    const TabFont numberFont = Serif(12);
    // Twice the width of a one-digit label leaves room for longer numbers and keeps the label at
    // the same x on all pages.
    const int numberX = metrics.contentWidth - 2 * fonts.TextWidth(numberFont, "Page: 1");
    items.emplace_back(TabText{numberX, 0, "Page: " + std::to_string(pageNumber), numberFont});
    const int x = Scaled(10, page);
    items.emplace_back(TabText{x, metrics.headerTop, "Tuning: " + sheet.tuningCaption, Serif(10)});
    items.emplace_back(TabText{x, Scaled(160, page), std::string(kGraphicLegend), Serif(10)});
    const TabFont titleFont = Serif(16);
    const int titleX = (metrics.contentWidth + metrics.leftMargin) / 2 -
                       fonts.TextWidth(titleFont, sheet.title) / 2;
    // A title wider than the space starts at the left edge instead of at a negative x.
    items.emplace_back(TabText{std::max(titleX, 0), Scaled(220, page), sheet.title, titleFont});
}

} // namespace

int ApproximateFontMetrics::PixelSize(const TabFont& font) const
{
    // A point is 1/72 inch: 10 points at 96 dots per inch give 960 / 72 = 13 pixels, from which
    // TextHeight makes 15.
    return font.pointSize * m_dotsPerInch / 72;
}

int ApproximateFontMetrics::TextWidth(const TabFont& font, std::string_view text) const
{
    // Halved after multiplying, so the rounding loss is at most half a pixel for the whole text:
    // three characters at 13 pixels give 19.
    return static_cast<int>(notation::CharacterCount(text)) * PixelSize(font) / 2;
}

int ApproximateFontMetrics::TextHeight(const TabFont& font) const
{
    return PixelSize(font) * 6 / 5;
}

TabMetrics ScreenMetrics(int paintBoxWidth)
{
    TabMetrics metrics;
    metrics.contentWidth = paintBoxWidth - paintBoxWidth / 20;
    return metrics;
}

int PaintBoxHeight(int barCount)
{
    // The default metrics are enough because ScreenMetrics changes only the content width. Five
    // bars need three rows: 3 * 112 + 95 = 431; without bars the height is 95.
    const TabMetrics metrics;
    return ((barCount + 1) / 2) * RowStep(metrics) + metrics.firstStaffTop;
}

TabMetrics PrinterMetrics(const PageGeometry& page)
{
    TabMetrics metrics;
    metrics.contentWidth = page.width - page.width / 10;
    metrics.stringSpacing = page.height / 60;
    // Taken from the rounded spacing, so the bar lines end exactly on the sixth string line. A
    // page 3000 high gives a spacing of 50, a staff of 250 and a first staff at 375.
    metrics.staffHeight = 5 * metrics.stringSpacing;
    metrics.leftMargin = Scaled(50, page);
    metrics.firstStaffTop = metrics.staffHeight + metrics.staffHeight / 2;
    metrics.headerTop = Scaled(110, page);
    metrics.font = TabFont{std::string(kSansFontName), 12};
    return metrics;
}

TabDrawing DrawTab(const TabSheet& sheet, const TabMetrics& metrics, const TabFontMetrics& fonts,
                   int width, int height)
{
    TabDrawing drawing;
    drawing.width = width;
    drawing.height = height;
    auto& items = drawing.items;
    // Must come first: items are painted in order, and a later fill would cover the tab.
    items.emplace_back(TabFill{0, 0, width, height});

    const TabFont titleFont = Serif(16);
    const int titleWidth = fonts.TextWidth(titleFont, sheet.title);
    const int titleX = titleWidth < metrics.contentWidth + metrics.leftMargin
                           ? metrics.contentWidth / 2 - titleWidth / 2
                           : 0;
    items.emplace_back(TabText{10, metrics.headerTop, "Tuning: " + sheet.tuningCaption, Serif(10)});
    items.emplace_back(TabText{10, metrics.headerTop + 15, std::string(kGraphicLegend), Serif(10)});
    items.emplace_back(TabText{titleX, metrics.headerTop + 45, sheet.title, titleFont});

    const std::vector<TabBar> bars = ShownBars(sheet.columns);
    int y = metrics.firstStaffTop;
    for (const auto& row : Rows(bars))
    {
        DrawRow(row, y, sheet, metrics, fonts, items);
        y += RowStep(metrics);
    }
    drawing.overflow =
        std::any_of(bars.begin(), bars.end(), [](const TabBar& bar) { return bar.Overflows(); });
    return drawing;
}

std::vector<TabDrawing> PrintPages(const TabSheet& sheet, const PageGeometry& page,
                                   const TabFontMetrics& fonts)
{
    const TabMetrics metrics = PrinterMetrics(page);
    const std::vector<TabBar> bars = ShownBars(sheet.columns);
    const bool overflow =
        std::any_of(bars.begin(), bars.end(), [](const TabBar& bar) { return bar.Overflows(); });
    std::vector<TabDrawing> pages;
    int rowsOnPage = 0;
    int y = metrics.firstStaffTop;
    const auto newPage = [&]
    {
        // Each page carries the overflow of the whole document, whichever page the long bar is on.
        pages.push_back(TabDrawing{page.width, page.height, {}, overflow});
        // Called after the page is added, so that pages.size() is already its number, from 1.
        DrawPageHeader(sheet, metrics, page, static_cast<int>(pages.size()), fonts,
                       pages.back().items);
        rowsOnPage = 0;
        y = metrics.firstStaffTop;
    };
    // Made before the loop, so a sheet without bars still prints one page with its header.
    newPage();
    std::vector<TabItem> rowItems;
    for (const auto& row : Rows(bars))
    {
        rowItems.clear();
        DrawRow(row, y, sheet, metrics, fonts, rowItems);
        int bottom = 0;
        for (const TabItem& item : rowItems)
        {
            bottom = std::max(bottom, Bottom(item, fonts));
        }
        // Only a page that already holds a row is left. A row too tall for a fresh page stays on
        // it, since moving on would just leave a page with a header alone.
        if (bottom > page.height && rowsOnPage > 0)
        {
            newPage();
            rowItems.clear();
            // Positions are absolute, so the row is drawn again at the y that newPage has reset.
            DrawRow(row, y, sheet, metrics, fonts, rowItems);
        }
        // Fetched after a possible newPage, because adding a page can move the earlier ones in
        // memory and changes which is last.
        auto& items = pages.back().items;
        items.insert(items.end(), std::make_move_iterator(rowItems.begin()),
                     std::make_move_iterator(rowItems.end()));
        ++rowsOnPage;
        y += RowStep(metrics);
    }
    return pages;
}

} // namespace quillon::tablature
