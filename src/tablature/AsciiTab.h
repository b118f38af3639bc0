#pragma once

// The tablature as plain text: a header, then the bars two by two, each string a line of dashes
// with the frets on it and the duration codes under them.

#include <tablature/TabColumns.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::tablature
{

// The legend of the duration codes, as the text shows it in three lines.
inline constexpr std::string_view kLegendLine1 = "(W)hole (H)alf (Q)uarter (E)ighth";
inline constexpr std::string_view kLegendLine2 = "(S)ixteenth (T)hirtysecond sixty(F)ourth";
inline constexpr std::string_view kLegendLine3 = "(.)dotted (/)triplet (-)tie";

// The smallest and largest width a row of text may be limited to, and the usual limit.
inline constexpr int kMinTextWidth = 40;
inline constexpr int kMaxTextWidth = 1000;
inline constexpr int kDefaultTextWidth = 80;

struct AsciiTabOptions
{
    // A line of chord names above the strings, each column's line name over its frets.
    bool chordNames = false;
    // The longest row, in characters (kMinTextWidth..kMaxTextWidth); 0 = rows as long as two
    // bars make them. A row that would pass it holds one bar; a bar that alone passes it is
    // continued on the next row, broken between two of its note lines.
    int widthLimit = 0;

    bool operator==(const AsciiTabOptions&) const = default;
};

struct AsciiTab
{
    std::vector<std::string> lines;
    bool overflow = false; // a bar had more note lines than are shown

    bool operator==(const AsciiTab&) const = default;
};

// The text of the sheet. Without options it is the classic layout to the character: the tuning,
// the legend, the title centred on 80 columns, then per row of two bars the six string lines
// (slot 0, the highest string, on top; slots the tab does not use are empty lines) and, with
// durations, two duration lines, each row followed by two empty lines.
AsciiTab BuildAsciiTab(const TabSheet& sheet, const AsciiTabOptions& options = {});

// The lines as one text, each ended by a line feed.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace quillon::tablature
