#pragma once

// The columns of the tablature: one record per editor line that is not a star line, grouped into
// bars by the blank lines between them.

#include <notation/NoteLine.h>
#include <notation/NoteLineContext.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::tablature
{

// The most note lines of one bar that are shown; the rest of a longer bar is dropped with a
// warning.
inline constexpr int kMaxBarColumns = 32;
// The longest name and duration text a column keeps, in characters.
inline constexpr std::size_t kMaxColumnNameLength = 80;
inline constexpr std::size_t kMaxColumnDurationLength = 5;

// The advice shown when a bar has more note lines than are shown.
inline constexpr std::string_view kBarOverflowWarning =
    "Exit this window and then use \"Editor/Group Lines By Bar\" menu command to format lines by "
    "bar measures.";

// One editor line of the tablature: a note line, or the blank line that ends a bar.
struct TabColumn
{
    std::string name; // the line's first field (<= 80 characters); empty for a blank line
    std::array<int, notation::kSlotCount> frets{-1, -1, -1, -1, -1, -1}; // by slot, -1 not played
    std::array<int, notation::kSlotCount> notes{notation::kNoNote, notation::kNoNote,
                                                notation::kNoNote, notation::kNoNote,
                                                notation::kNoNote, notation::kNoNote};
    std::string duration; // the line's duration code, trimmed (<= 5 characters)
    int ticks = 0;
    bool barEnd = false; // a blank line: it ends its bar
    int bar = 0;         // from 1
    int position = 0;    // in the bar, from 1; a blank line's is the bar's note lines + 1
    int barSize = 0;     // the bar's note lines + 1

    bool operator==(const TabColumn&) const = default;
};

struct TabColumns
{
    std::vector<TabColumn> columns;
    int barCount = 0; // the bars that are shown: those with at least one note line

    bool operator==(const TabColumns&) const = default;
};

// The records of lines as the tab reads them (context: its string count and caption). The lines
// are the editor's after grouping, so every note line parses; a line that does not is kept with
// what its parse reached. A last bar without a blank line after it is ended by the end of the
// lines.
TabColumns BuildTabColumns(std::span<const std::string> lines,
                           const notation::NoteLineContext& context);

// One bar that is shown: its note lines in order (possibly more than kMaxBarColumns).
struct TabBar
{
    std::vector<const TabColumn*> lines;
    int barSize = 0;

    // min(barSize, 32): the count the columns are spaced by.
    int SpacingCount() const;
    // True when the bar has more note lines than are shown.
    bool Overflows() const { return static_cast<int>(lines.size()) > kMaxBarColumns; }
    // The note lines that are shown.
    std::span<const TabColumn* const> ShownLines() const;
};

// The bars with at least one note line, in order. The columns must outlive the result.
std::vector<TabBar> ShownBars(const TabColumns& columns);

// The title of a song: its file name without folder and extension ("Untitled" for a new song).
std::string TabTitle(std::string_view songFileName);

// Everything the tablature is made from.
struct TabSheet
{
    std::string title;
    std::string tuningCaption; // "E A D G B E"
    int stringCount = 6;       // 3-6; slots 6 - stringCount .. 5 are drawn
    TabColumns columns;
    bool durations = true; // the duration codes under the strings

    // The highest string index of the tab (stringCount - 1).
    int HighestStringIndex() const { return stringCount - 1; }
    // True when slot 0-5 is a string of the tab.
    bool SlotUsed(int slot) const { return slot >= notation::kSlotCount - stringCount; }

    bool operator==(const TabSheet&) const = default;
};

} // namespace quillon::tablature
