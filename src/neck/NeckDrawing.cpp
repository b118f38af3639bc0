/*
 * Turns the geometry and the board's markers into a flat list of shapes whose order is the paint
 * order, so a later shape covers an earlier one. DrawNeck first lets DrawBoard add the fixed parts
 * in right-handed coordinates and mirrors those in place for a left-handed view. DrawMarkers then
 * appends the markers, whose rectangles the geometry has already mirrored. Nothing is painted here
 * and no state is kept between calls. The geometry must have the board's string count, since the
 * slots to draw are taken from it.
 */
#include <neck/NeckDrawing.h>

#include <neck/Scales.h>

#include <algorithm>

namespace quillon::neck
{

namespace
{

using instrument::kBlack;
using instrument::kWhite;

// The wedge type of each slot's headstock string: e and d, the wedge's ends at the left edge.
constexpr std::array<int, instrument::kSlotCount> kWedgeTypes = {0, 0, 1, 2, 3, 3};

NeckShape Box(ShapeKind kind, NeckRect rect, ShapeFill fill, instrument::Rgb brush)
{
    NeckShape shape;
    shape.kind = kind;
    shape.rect = rect;
    shape.fill = fill;
    shape.brush = brush;
    return shape;
}

// A rectangle from (x1, y1) to (x2, y2), the second corner excluded.
NeckRect Corners(int x1, int y1, int x2, int y2)
{
    return {x1, y1, x2 - x1, y2 - y1};
}

NeckShape Line(NeckPoint from, NeckPoint to)
{
    NeckShape shape;
    shape.kind = ShapeKind::Line;
    shape.points[0] = from;
    shape.points[1] = to;
    return shape;
}

// Turns one shape about the vertical middle, rect and points alike, whichever of them its kind
// uses. In an area 1000 wide a rect at x 100 with width 50 moves to x 850, and a point at x 0
// moves to 999. Left and right alignment change places so that text stays at the same end of its
// space; centred text needs no change. A second call would turn the shape back.
void Mirror(const NeckGeometry& g, NeckShape& shape)
{
    shape.rect = g.Placed(shape.rect);
    for (NeckPoint& point : shape.points)
    {
        point.x = g.PlacedX(point.x);
    }
    if (shape.align == TextAlign::Left)
    {
        shape.align = TextAlign::Right;
    }
    else if (shape.align == TextAlign::Right)
    {
        shape.align = TextAlign::Left;
    }
}

void DrawBoard(const NeckGeometry& g, std::vector<NeckShape>& shapes)
{
    const int W = g.width;
    const int H = g.height;
    shapes.push_back(Box(ShapeKind::Rectangle, {0, 0, W, H}, ShapeFill::None, kWhite));
    shapes.push_back(Box(ShapeKind::Rectangle, Corners(g.a, g.y0, g.BoardRight(), g.y1),
                         ShapeFill::Solid, kBoardColour));
    shapes.push_back(Box(ShapeKind::Rectangle, Corners(g.NutLeft(), g.y0, g.a, g.y1),
                         ShapeFill::Solid, kNutColour));
    // Wire k fills the last fw pixels of its fret space. With a = 100, b = 52 and fw = 7, wire 1
    // covers x 145 to 151.
    for (int k = 1; k <= kHighestFret; ++k)
    {
        shapes.push_back(Box(ShapeKind::Rectangle,
                             Corners(g.a + k * g.b - g.fw, g.y0, g.a + k * g.b, g.y1),
                             ShapeFill::Solid, kFretWireColour));
    }

    // Fret numbers below the board, and the inlays, both in the space left of fret wire k.
    const int u = g.u;
    for (int k = 1; k <= kHighestFret; ++k)
    {
        // The gap of 3 * fw keeps the number and the inlay clear of the wire before them. With a =
        // 100, b = 52 and fw = 7, left is 121 for fret 1 and 145 + 21 = 166 for fret 2.
        const int left = g.FretX(k - 1) + 3 * g.fw;
        NeckShape number;
        number.kind = ShapeKind::Text;
        // At least one pixel each way, since a very small area can leave nothing beside the wires
        // or below the board.
        number.rect = {left, g.y1, std::max(g.b - 3 * g.fw, 1), std::max(H - g.y1, 1)};
        number.text = std::to_string(k);
        shapes.push_back(std::move(number));

        const int right = g.FretX(k - 1) + g.b - 3 * g.fw;
        const auto inlay = [&](int top, int bottom)
        {
            shapes.push_back(Box(ShapeKind::Ellipse, Corners(left, top, right, bottom),
                                 ShapeFill::Solid, kInlayColour));
        };
        if (std::find(kSingleInlayFrets.begin(), kSingleInlayFrets.end(), k) !=
            kSingleInlayFrets.end())
        {
            // Inlay rows are measured from the top of the paint area in units of u, not from the
            // board; the string count enters through st alone. For a height of 280 and six
            // strings, u = 40 and st = 4, so the single dot runs from 135 to 149 and the pair from
            // 95 to 109 and from 175 to 189, evenly above and below it.
            inlay(3 * u + 5 * g.st - u / 8, 4 * u + u / 8 - 4 * g.st);
        }
        else if (std::find(kDoubleInlayFrets.begin(), kDoubleInlayFrets.end(), k) !=
                 kDoubleInlayFrets.end())
        {
            inlay(2 * u + 5 * g.st - u / 8, 3 * u + u / 8 - 4 * g.st);
            inlay(4 * u + 5 * g.st - u / 8, 5 * u + u / 8 - 4 * g.st);
        }
    }

    // Strings, top to bottom, then each continued to the left edge as a small wedge.
    const int stringLeft = g.a - g.rowHeight / 2;
    const int st = g.st;
    for (int slot = g.FirstSlot(); slot < instrument::kSlotCount; ++slot)
    {
        // Strings run on to the right edge of the area, past the last fret wire, and start half a
        // row left of the board, so they must follow the nut in the list to lie over it.
        shapes.push_back(Box(ShapeKind::Rectangle, Corners(stringLeft, g.StringY(slot), W,
                                                           g.StringY(slot) + st),
                             ShapeFill::Solid, kWhite));
    }
    for (int slot = g.FirstSlot(); slot < instrument::kSlotCount; ++slot)
    {
        const int y = g.StringY(slot);
        int e = y;
        int d = y + st - 1;
        // The type is looked up by the slot itself, not by its place among the used ones, so a
        // four-string neck starts with type 1 at slot 2. Types 0 and 1 bend the left end up by one
        // or two string thicknesses, types 3 and 2 bend it down by as much. In each case d = e +
        // st - 1, which keeps the string's thickness: with y = 50 and st = 4, slot 0 ends at rows
        // 46 to 49 and slot 3 at rows 58 to 61.
        switch (kWedgeTypes[static_cast<std::size_t>(slot)])
        {
        case 0:
            e = y - st;
            d = y - 1;
            break;
        case 1:
            e = y - 2 * st;
            d = y - st - 1;
            break;
        case 2:
            e = y + 2 * st;
            d = y + 3 * st - 1;
            break;
        case 3:
            e = y + st;
            d = y + 2 * st - 1;
            break;
        default:
            break;
        }
        NeckShape wedge = Box(ShapeKind::Polygon, {}, ShapeFill::Solid, kWhite);
        wedge.points = {NeckPoint{0, e}, NeckPoint{stringLeft, y},
                        NeckPoint{stringLeft, y + st - 1}, NeckPoint{0, d}};
        shapes.push_back(wedge);
    }
    shapes.push_back(Line({g.NutLeft(), g.y0}, {0, 0}));
    shapes.push_back(Line({g.NutLeft(), g.y1}, {0, H}));
}

void DrawMarkers(const NeckGeometry& g, const Fretboard& board, const NeckLook& look,
                 std::vector<NeckShape>& shapes)
{
    if (!board.Created())
    {
        return;
    }
    for (int slot = g.FirstSlot(); slot < instrument::kSlotCount; ++slot)
    {
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            const NoteMark mark = board.Mark(slot, fret);
            if (mark == NoteMark::Hidden)
            {
                continue;
            }
            NeckShape marker;
            marker.kind = ShapeKind::Ellipse;
            marker.rect = g.NoteMarker(slot, fret);
            if (mark == NoteMark::White)
            {
                marker.fill = ShapeFill::Solid;
                marker.brush = kWhite;
            }
            else if (look.tabColour)
            {
                marker.fill = ShapeFill::Solid;
                marker.brush = *look.tabColour;
            }
            else
            {
                // No colour is known here for this case; the fill kind leaves it to whoever paints
                // the list to supply the system's colour.
                marker.fill = ShapeFill::ButtonFace;
            }
            shapes.push_back(marker);
        }
    }
    // Drawn last: a shown scale marker lies on top of the note marker of its position.
    for (int slot = g.FirstSlot(); slot < instrument::kSlotCount; ++slot)
    {
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            const ScaleMark& mark = board.Scale(slot, fret);
            if (!mark.shown)
            {
                continue;
            }
            const NeckRect rect = g.ScaleMarker(slot, fret);
            shapes.push_back(
                Box(ShapeKind::Rectangle, rect, ShapeFill::Solid, DegreeColour(mark.degree)));
            if (look.scaleLabels == ScaleLabels::None)
            {
                continue;
            }
            NeckShape label;
            label.kind = ShapeKind::Text;
            // The label shares the square's rect and is added right after it, so it is painted
            // over its own square.
            label.rect = rect;
            label.align = TextAlign::Centre;
            // Readable on every degree colour: white on the dark red, blue and green squares.
            label.penColour = mark.degree == 1 || mark.degree == 3 || mark.degree == 5 ? kWhite
                                                                                       : kBlack;
            label.text = look.scaleLabels == ScaleLabels::Degrees
                             ? std::to_string(mark.degree)
                             : std::string(instrument::PitchName(mark.note));
            shapes.push_back(std::move(label));
        }
    }
}

} // namespace

std::vector<NeckShape> DrawNeck(const NeckGeometry& geometry, const Fretboard& board,
                                const NeckLook& look)
{
    std::vector<NeckShape> shapes;
    // A six-string board takes 77 shapes, and one note marker and one square for each of the 150
    // positions add 300, which fits into these 396. Labels are not counted in; with many of them
    // the vector simply grows.
    shapes.reserve(96 + 2 * instrument::kSlotCount * kFretPositions);
    DrawBoard(geometry, shapes);
    // The markers are already placed by the geometry; only the board is mirrored here.
    if (geometry.leftHanded)
    {
        for (NeckShape& shape : shapes)
        {
            Mirror(geometry, shape);
        }
    }
    DrawMarkers(geometry, board, look, shapes);
    return shapes;
}

} // namespace quillon::neck
