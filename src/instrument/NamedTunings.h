#pragma once

#include <instrument/Tuning.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::instrument
{

// One row of the named tunings table; the row number is its identity.
struct NamedTuning
{
    int stringCount = 6;     // 3-6
    std::string_view name;   // at most 14 characters
    std::string_view tuning; // six indices as the dialog sets its lists, slot 0 first

    bool operator==(const NamedTuning&) const = default;
};

// Rows 0-72. Rows 0-49 are the six-string guitar tunings; 50-72 serve the other kinds.
inline constexpr int kNamedTuningCount = 73;
extern const std::array<NamedTuning, kNamedTuningCount> kNamedTunings;

// The rows the list setter knows: 0-72 from the table and 73-75 (G capo 10-12), which have no
// entry in the table and cannot be picked.
inline constexpr int kTuningSetterRows = 76;

// The six list indices the setter gives row 0-75, or no value for other rows. Rows 73-75 hold
// indices above 60 on their short string.
std::optional<TuningIndices> TuningRowIndices(int row);

// A row of the full list: "%d %-14s %s %s %s %s %s %s" of the string count, the name and six
// note labels, lowest string first; unused strings have empty labels. Row 0-72, else empty.
std::string NamedTuningRowText(int row);

// One row label of the tuning dialog: its text and the row number it stands for (its tag).
struct TuningRowLabel
{
    std::string text;
    int row = 0;

    bool operator==(const TuningRowLabel&) const = default;
};

// The row labels the dialog fills, in order, for a tab with stringCount strings: every row of
// that string count, its text without the leading count. A guitar gets rows 0-49.
std::vector<TuningRowLabel> TuningRowLabels(int stringCount);

// The dialog has this many row labels; the guitar fills 50 of them.
inline constexpr int kTuningRowLabelCount = 51;

} // namespace quillon::instrument
