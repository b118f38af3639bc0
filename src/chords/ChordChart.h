#pragma once

#include <instrument/Colour.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::chords
{

// What the chart's dots show: "Dot" (a dot per fretted string, X and O above the nut), "Note"
// (the tone names) or "Degree " (the degrees).
enum class DotType
{
    Dot = 0,
    Note = 1,
    Degree = 2,
};
inline constexpr std::array<std::string_view, 3> kDotTypeCaptions = {"Dot", "Note", "Degree "};
// A stored dot type outside 0-2 reads as Dot.
DotType DotTypeFromIndex(int index);

// The chart being shown, read from one key line.
struct TCurrChordBox
{
    std::array<int, 6> SlotFrets{-1, -1, -1, -1, -1, -1}; // slot 0 = highest string; -1 unplayed
    std::array<int, 6> SlotNotes{-1, -1, -1, -1, -1, -1}; // fret + tuning index + slot offset
    std::array<std::string, 6> StringTones;               // lowest string first
    std::array<std::string, 6> StringDegrees;             // lowest string first
    std::string ChordName;                                // root and chord type
    int StringCount = 6;                                  // 1-6
    int Reach = 4;                                        // 1-8
    int DotType = 0;                                      // 0-2, see DotType
    std::uint8_t Valid = 0;                               // 1 once filled

    bool operator==(const TCurrChordBox&) const = default;
};

// Reads a key line (Root Type, frets lowest string first, tone names, degrees). A field that is
// "X", "-1" or no integer leaves its string unplayed; missing fields leave the rest unplayed.
TCurrChordBox ReadKeyLine(std::string_view keyLine, std::string_view tuning, int stringCount,
                          int reach, int dotType);

// The visible line of a stored key line: its name and frets as the search writes them, ending in
// durationCode (trimmed). A key line whose frets do not parse as a note line is shown as its
// first fields.
std::string VoicingLineFromKeyLine(std::string_view keyLine, int stringCount,
                                   std::string_view durationCode);

// The note line that sounds a chart: "PlayChord, X,3,2,0,1,0,Q", frets lowest string first.
std::string PlayChordLine(const TCurrChordBox& box);

// The chart as a display list, computed for a paint box of width x height pixels. The widget
// draws it in order: the background, the lines, the dots, then the texts.
struct ChartLine
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool operator==(const ChartLine&) const = default;
};

// A filled circle of diameter size whose bounding square starts at (x, y).
struct ChartDot
{
    int x = 0;
    int y = 0;
    int size = 0;
    instrument::Rgb colour = instrument::kBlack;

    bool operator==(const ChartDot&) const = default;
};

// Text whose top-left corner is (x, y), on a filled box of its own size when box is set.
struct ChartText
{
    int x = 0;
    int y = 0;
    std::string text;
    instrument::Rgb colour = instrument::kBlack;
    std::optional<instrument::Rgb> box = std::nullopt;

    bool operator==(const ChartText&) const = default;
};

struct ChordChartPicture
{
    int width = 0;
    int height = 0;
    instrument::Rgb background = instrument::kWhite;
    int fontHeight = 12; // pixels
    std::vector<ChartLine> lines;
    std::vector<ChartDot> dots;
    std::vector<ChartText> texts;

    bool operator==(const ChordChartPicture&) const = default;
};

inline constexpr instrument::Rgb kChartRootColour = instrument::kRed;
inline constexpr instrument::Rgb kChartTextBox = instrument::RgbFromHex(0xFFF8DC);
inline constexpr instrument::Rgb kChartCaptionBox = instrument::RgbFromHex(0xF0F0F0); // button face

// The chart of box in a paint box of the given size; only the background without a ChordName.
ChordChartPicture DrawChordChart(const TCurrChordBox& box, int width, int height);
// The chart as it goes to the clipboard: with the chord's name at the top-left corner on the
// button face.
ChordChartPicture ChordChartForClipboard(const TCurrChordBox& box, int width, int height);

} // namespace quillon::chords
