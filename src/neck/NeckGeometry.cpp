/*
 * Derives the whole layout of the neck from the size of the paint area, the string count and the
 * window width, and places the markers in it. Later fields build on earlier ones, so the order of
 * the assignments matters.
 */
#include <neck/NeckGeometry.h>

#include <algorithm>

namespace quillon::neck
{

NeckGeometry ComputeNeckGeometry(int width, int height, int stringCount, int windowWidth,
                                 bool leftHanded)
{
    NeckGeometry g;
    g.width = std::max(width, 0);
    g.height = std::max(height, 0);
    g.windowWidth = std::max(windowWidth, 0);
    g.strings = std::clamp(stringCount, 1, instrument::kSlotCount);
    g.leftHanded = leftHanded;

    g.a = g.width / 14;
    // A third of a is kept free at the right before the rest is shared out. For a width of 1400, a
    // = 100 and b = (1400 - 33 - 100) / 24 = 52, so the board ends at 1348.
    g.b = std::max((g.width - g.a / 3) - g.a, 0) / kHighestFret;
    g.rowHeight = g.height / 8;
    g.boardHeight = g.strings * g.rowHeight;
    g.y0 = g.height / 2 - g.boardHeight / 2;
    g.y1 = g.y0 + g.boardHeight;
    g.st = g.boardHeight / 50;
    g.fw = (kHighestFret * g.b) / 175;
    g.u = g.height / 7;
    return g;
}

NeckRect NeckGeometry::Placed(const NeckRect& rect) const
{
    if (!leftHanded)
    {
        return rect;
    }
    return {width - rect.x - rect.width, rect.y, rect.width, rect.height};
}

NeckRect NeckGeometry::NoteMarker(int slot, int fret) const
{
    const int x = FretX(fret);
    return Placed({windowWidth / 266 + x - b, StringY(slot) - rowHeight / 2, b, rowHeight});
}

NeckRect NeckGeometry::ScaleMarker(int slot, int fret) const
{
    const int x = FretX(fret);
    // Placed from the unmirrored note marker, so the square keeps its place inside the ellipse.
    const NeckRect note{windowWidth / 266 + x - b, StringY(slot) - rowHeight / 2, b, rowHeight};
    return Placed({note.x + windowWidth / 400, note.y + 2, b - 6, rowHeight - 6});
}

} // namespace quillon::neck
