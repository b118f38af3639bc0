#pragma once

#include <instrument/Colour.h>
#include <neck/Fretboard.h>
#include <neck/NeckGeometry.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillon::neck
{

// What a scale marker shows inside its square: nothing (as the neck always did), the note's
// name, or the scale degree.
enum class ScaleLabels
{
    None,
    NoteNames,
    Degrees,
};

// How the fretboard is drawn besides its markers.
struct NeckLook
{
    // The marked notes' colour; empty: the system's button face colour (a guitar tab).
    std::optional<instrument::Rgb> tabColour;
    ScaleLabels scaleLabels = ScaleLabels::None;

    bool operator==(const NeckLook&) const = default;
};

struct NeckPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const NeckPoint&) const = default;
};

enum class ShapeKind : unsigned char
{
    Rectangle, // rect, outlined inside its own pixels
    Ellipse,   // in rect
    Line,      // points[0] to points[1]
    Polygon,   // points[0..3]
    Text,      // text in rect, top-aligned
};

enum class ShapeFill : unsigned char
{
    None,
    Solid,      // brush
    ButtonFace, // the system's button face colour
};

enum class TextAlign : unsigned char
{
    Left,
    Right,
    Centre, // centred both ways, sized to the box
};

// One item of the display list, in paint order. Colours are exact; the widget only draws.
struct NeckShape
{
    ShapeKind kind = ShapeKind::Rectangle;
    NeckRect rect;
    std::array<NeckPoint, 4> points{};
    bool pen = true; // a one-pixel outline (the text colour for Text)
    instrument::Rgb penColour = instrument::kBlack;
    ShapeFill fill = ShapeFill::None;
    instrument::Rgb brush = instrument::kWhite;
    std::string text;
    TextAlign align = TextAlign::Left;

    bool operator==(const NeckShape&) const = default;
};

inline constexpr instrument::Rgb kBoardColour = instrument::RgbFromHex(0xB04C00);   // 176,76,0
inline constexpr instrument::Rgb kNutColour = instrument::RgbFromHex(0x9E9D9C);     // 158,157,156
inline constexpr instrument::Rgb kFretWireColour = instrument::RgbFromHex(0xF4F4F4); // 244 x 3
inline constexpr instrument::Rgb kInlayColour = instrument::RgbFromHex(0x9C1818);   // 156,24,24

// The frets with one inlay dot and with two.
inline constexpr std::array<int, 8> kSingleInlayFrets = {3, 5, 7, 9, 15, 17, 19, 22};
inline constexpr std::array<int, 2> kDoubleInlayFrets = {12, 24};

// The fretboard as a display list: frame, board, nut, fret wires, fret numbers and inlays,
// strings, headstock wedges and outline, then the note markers and on top of them the scale
// markers, all placed by the geometry (mirrored with it for a left-handed view).
std::vector<NeckShape> DrawNeck(const NeckGeometry& geometry, const Fretboard& board,
                                const NeckLook& look);

} // namespace quillon::neck
