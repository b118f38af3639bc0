#pragma once

#include <instrument/Tuning.h>

#include <optional>

namespace quillon::neck
{

// The highest fret of the neck; every string has a position for frets 0..kHighestFret.
inline constexpr int kHighestFret = 24;
inline constexpr int kFretPositions = kHighestFret + 1;

// A rectangle in paint-area pixels: columns x..x+width-1, rows y..y+height-1.
struct NeckRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    int Right() const { return x + width; }   // one past the last column
    int Bottom() const { return y + height; } // one past the last row

    bool operator==(const NeckRect&) const = default;
};

// Where everything of the fretboard lies for a paint area of width x height pixels. Computed
// afresh from the area's size whenever it is painted or hit, so drawing and clicks always agree.
// All divisions are integer divisions of non-negative values.
struct NeckGeometry
{
    int width = 0;       // W, the paint area
    int height = 0;      // H
    int windowWidth = 0; // the main window's width; it shifts the position controls
    int strings = 6;     // n, the tab's string count 1-6 (slots 6-n..5)
    bool leftHanded = false;

    int a = 0;           // W div 14: left edge of the board, where the nut ends
    int b = 0;           // width of one fret space
    int rowHeight = 0;   // r = H div 8, one string's row
    int boardHeight = 0; // hb = n * r
    int y0 = 0;          // board top
    int y1 = 0;          // board bottom
    int st = 0;          // string thickness, hb div 50
    int fw = 0;          // fret wire width, 24b div 175
    int u = 0;           // H div 7, the inlays' vertical unit

    int BoardRight() const { return a + kHighestFret * b; }
    int NutLeft() const { return a - a / 4; }
    // x of fret line k: the nut (a) for k = 0, else a + k*b - fw; k 0..25.
    int FretX(int k) const { return k == 0 ? a : a + k * b - fw; }
    int FirstSlot() const { return instrument::kSlotCount - strings; }
    bool SlotUsed(int slot) const { return slot >= FirstSlot() && slot < instrument::kSlotCount; }
    // The top row of the string line of a used slot (the highest used slot is the top line).
    int StringY(int slot) const { return y0 + rowHeight / 2 + (slot - FirstSlot()) * rowHeight; }

    // The note marker (an ellipse) and the scale marker (a square) of a position, slot 0-5 and
    // fret 0-24, mirrored for a left-handed view. The fret-0 position lies left of the nut.
    NeckRect NoteMarker(int slot, int fret) const;
    NeckRect ScaleMarker(int slot, int fret) const;

    // A rectangle or a pixel column as drawn: mirrored about the middle for a left-handed view.
    NeckRect Placed(const NeckRect& rect) const;
    int PlacedX(int x) const { return leftHanded ? width - 1 - x : x; }
};

// width, height >= 0; stringCount 1-6 (clamped).
NeckGeometry ComputeNeckGeometry(int width, int height, int stringCount, int windowWidth,
                                 bool leftHanded = false);

} // namespace quillon::neck
