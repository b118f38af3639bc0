#pragma once

// The graphic tablature as a list of plain drawing items (white fills, lines, texts) computed
// for given metrics, so the window, the printer and the PDF writer only paint what is listed.

#include <tablature/TabColumns.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillon::tablature
{

inline constexpr std::string_view kSansFontName = "MS Sans Serif";
inline constexpr std::string_view kSerifFontName = "Times New Roman";
// The legend of the duration codes in one line, as the graphic header shows it.
inline constexpr std::string_view kGraphicLegend =
    "(W)hole (H)alf (Q)uarter (E)ighth (S)ixteenth (T)hirtysecond sixty(F)ourth (.)dotted "
    "(/)triplet (-)tie";

struct TabFont
{
    std::string name;
    int pointSize = 10;

    bool operator==(const TabFont&) const = default;
};

// A white rectangle.
struct TabFill
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TabFill&) const = default;
};

// A one-pixel black line from (x1, y1) to (x2, y2), both ends drawn.
struct TabLine
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool operator==(const TabLine&) const = default;
};

// Black text without background; (x, y) is the top left corner of its box.
struct TabText
{
    int x = 0;
    int y = 0;
    std::string text;
    TabFont font;

    bool operator==(const TabText&) const = default;
};

using TabItem = std::variant<TabFill, TabLine, TabText>;

// One surface: the paint box, or one printed page. Items are painted in order.
struct TabDrawing
{
    int width = 0;
    int height = 0;
    std::vector<TabItem> items;
    bool overflow = false; // a bar had more note lines than are shown

    bool operator==(const TabDrawing&) const = default;
};

// The sizes of text on the surface being drawn, in its pixels.
class TabFontMetrics
{
public:
    virtual ~TabFontMetrics() = default;

    virtual int TextWidth(const TabFont& font, std::string_view text) const = 0;
    // The height of a line of text in font.
    virtual int TextHeight(const TabFont& font) const = 0;
};

// Metrics without a font engine: every character half as wide as the font's pixel size, a line
// 1.2 times as high. For tests and for callers that draw nothing.
class ApproximateFontMetrics : public TabFontMetrics
{
public:
    explicit ApproximateFontMetrics(int dotsPerInch = 96) : m_dotsPerInch(dotsPerInch) {}

    int TextWidth(const TabFont& font, std::string_view text) const override;
    int TextHeight(const TabFont& font) const override;

private:
    int PixelSize(const TabFont& font) const;

    int m_dotsPerInch;
};

// Where the staffs go, in the surface's pixels.
struct TabMetrics
{
    int contentWidth = 0;   // CW: two bars side by side share it
    int stringSpacing = 15; // S: from one string line to the next
    int staffHeight = 75;   // SH: from the top string line to the bottom one
    int leftMargin = 10;
    int firstStaffTop = 95;
    int headerTop = 10;
    TabFont font{std::string(kSansFontName), 10}; // frets and durations

    bool operator==(const TabMetrics&) const = default;
};

// The screen: the content width is the paint box's width less a twentieth.
TabMetrics ScreenMetrics(int paintBoxWidth);
// The paint box is as high as its rows of two bars need: ((bars + 1) div 2) rows of SH div 2 + SH,
// plus the header.
int PaintBoxHeight(int barCount);

// The printable area of a page in the printer's pixels and its resolution.
struct PageGeometry
{
    int width = 0;
    int height = 0;
    int dotsPerInch = 300;

    bool operator==(const PageGeometry&) const = default;
};

// A page: the content width is the page width less a tenth, a string spacing of a sixtieth of the
// page height. The fixed offsets (left margin 50, header top 110, the header lines at 110, 160
// and 220) are pixels at 300 dots per inch and scale with other resolutions.
TabMetrics PrinterMetrics(const PageGeometry& page);

// The paint box of size width x height: a white background, the header (tuning, legend, title
// centred over the content width) and the bars, the first of each row on the left half, the
// second on the right.
TabDrawing DrawTab(const TabSheet& sheet, const TabMetrics& metrics, const TabFontMetrics& fonts,
                   int width, int height);

// The printed document: every page has "Page: " and its number at the top right and the header;
// the rows of two bars follow, and a row that would pass the bottom of the page begins the next
// page, so no row is ever cut.
std::vector<TabDrawing> PrintPages(const TabSheet& sheet, const PageGeometry& page,
                                   const TabFontMetrics& fonts);

} // namespace quillon::tablature
