#include <neck/Fretboard.h>
#include <neck/NeckDrawing.h>
#include <neck/NeckGeometry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace quillon::neck
{
namespace
{

// A window 1021 pixels wide gives a paint box of 1000 (1021 - 1021 div 47).
constexpr int kWindowWidth = 1021;

NeckGeometry Guitar1000x240(bool leftHanded = false)
{
    return ComputeNeckGeometry(1000, 240, 6, kWindowWidth, leftHanded);
}

TEST(NeckGeometryTest, GuitarOn1000By240)
{
    const NeckGeometry g = Guitar1000x240();
    EXPECT_EQ(g.a, 71);
    EXPECT_EQ(g.b, 37);
    EXPECT_EQ(g.BoardRight(), 959);
    EXPECT_EQ(g.rowHeight, 30);
    EXPECT_EQ(g.boardHeight, 180);
    EXPECT_EQ(g.y0, 30);
    EXPECT_EQ(g.y1, 210);
    EXPECT_EQ(g.st, 3);
    EXPECT_EQ(g.fw, 5);
    EXPECT_EQ(g.FretX(0), 71);
    EXPECT_EQ(g.FretX(1), 71 + 37 - 5);
    // The top string line is string 1 (slot 0), the bottom one string 6 (slot 5).
    EXPECT_EQ(g.StringY(0), 45);
    EXPECT_EQ(g.StringY(5), 195);
}

TEST(NeckGeometryTest, PositionsSpanTheFretSpaceLeftOfTheirWire)
{
    const NeckGeometry g = Guitar1000x240();
    // The position of fret 0 lies left of the nut.
    const NeckRect open = g.NoteMarker(5, 0);
    EXPECT_EQ(open, (NeckRect{3 + 71 - 37, 180, 37, 30}));
    EXPECT_LT(open.x, g.NutLeft());
    EXPECT_LT(open.x + open.width / 2, g.a);
    // Fret f spans the space that ends at fret wire f, shifted by window width div 266.
    EXPECT_EQ(g.NoteMarker(0, 3), (NeckRect{3 + g.FretX(3) - 37, 30, 37, 30}));
    EXPECT_EQ(g.NoteMarker(0, 24).Right(), 3 + g.FretX(24));
    EXPECT_EQ(g.FretX(24) + g.fw, g.BoardRight());
    // The scale marker sits inside: shifted by window width div 400 and 2 down, 6 smaller.
    EXPECT_EQ(g.ScaleMarker(0, 3), (NeckRect{3 + g.FretX(3) - 37 + 2, 32, 31, 24}));
}

TEST(NeckGeometryTest, FewerStringsCentreTheBoard)
{
    const NeckGeometry bass = ComputeNeckGeometry(1000, 240, 4, kWindowWidth);
    EXPECT_EQ(bass.boardHeight, 120);
    EXPECT_EQ(bass.y0, 60);
    EXPECT_EQ(bass.FirstSlot(), 2);
    EXPECT_EQ(bass.StringY(2), 75);
    EXPECT_FALSE(bass.SlotUsed(1));
}

// The frets with inlay dots, and how many each has.
std::map<int, int> InlaysByFret(const NeckGeometry& g)
{
    std::map<int, int> frets;
    Fretboard board;
    for (const NeckShape& shape : DrawNeck(g, board, {}))
    {
        if (shape.kind != ShapeKind::Ellipse || shape.brush != kInlayColour)
        {
            continue;
        }
        for (int k = 1; k <= kHighestFret; ++k)
        {
            if (shape.rect.x == g.FretX(k - 1) + 3 * g.fw)
            {
                ++frets[k];
            }
        }
    }
    return frets;
}

TEST(NeckDrawingTest, InlaysAt22NotAt21AndTwoAt12And24)
{
    const std::map<int, int> inlays = InlaysByFret(Guitar1000x240());
    EXPECT_EQ(inlays, (std::map<int, int>{{3, 1}, {5, 1}, {7, 1}, {9, 1}, {12, 2}, {15, 1},
                                          {17, 1}, {19, 1}, {22, 1}, {24, 2}}));
}

TEST(NeckDrawingTest, BoardNutWiresStringsAndNumbersInPaintOrder)
{
    const NeckGeometry g = Guitar1000x240();
    Fretboard board;
    const std::vector<NeckShape> shapes = DrawNeck(g, board, {});
    ASSERT_GE(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].rect, (NeckRect{0, 0, 1000, 240})); // the frame
    EXPECT_EQ(shapes[0].fill, ShapeFill::None);
    EXPECT_EQ(shapes[1].rect, (NeckRect{71, 30, 888, 180}));
    EXPECT_EQ(shapes[1].brush, kBoardColour);
    EXPECT_EQ(shapes[2].rect, (NeckRect{71 - 17, 30, 17, 180}));
    EXPECT_EQ(shapes[2].brush, kNutColour);
    EXPECT_EQ(shapes[3].rect, (NeckRect{71 + 37 - 5, 30, 5, 180}));
    EXPECT_EQ(shapes[3].brush, kFretWireColour);

    const auto number = std::find_if(shapes.begin(), shapes.end(), [](const NeckShape& s)
                                     { return s.kind == ShapeKind::Text && s.text == "12"; });
    ASSERT_NE(number, shapes.end());
    EXPECT_EQ(number->rect.x, g.FretX(11) + 15);
    EXPECT_EQ(number->rect.y, 210);
    // Six strings from the nut's left minus half a row to the right edge, st thick.
    const long strings = std::count_if(shapes.begin(), shapes.end(), [](const NeckShape& s)
                                       { return s.kind == ShapeKind::Rectangle &&
                                                s.rect.x == 71 - 15 && s.rect.height == 3; });
    EXPECT_EQ(strings, 6);
}

TEST(NeckDrawingTest, MarkersInTheTabColourAndScaleMarkersOnTop)
{
    const NeckGeometry g = Guitar1000x240();
    Fretboard board;
    board.SetUp(6);
    board.SetStringMarker(5, 3);
    board.ShowScaleMarker(5, 3, 1, 43);
    board.ShowScaleMarker(4, 0, 2, 45);
    const std::vector<NeckShape> plain = DrawNeck(g, board, {});
    const std::vector<NeckShape> coloured =
        DrawNeck(g, board, {.tabColour = instrument::kYellow, .scaleLabels = ScaleLabels::Degrees});

    ASSERT_GE(plain.size(), 3u);
    const NeckShape& note = plain[plain.size() - 3];
    EXPECT_EQ(note.kind, ShapeKind::Ellipse);
    EXPECT_EQ(note.rect, g.NoteMarker(5, 3));
    EXPECT_EQ(note.fill, ShapeFill::ButtonFace);
    EXPECT_EQ(plain[plain.size() - 2].rect, g.ScaleMarker(4, 0));
    EXPECT_EQ(plain[plain.size() - 2].brush, instrument::kWhite);
    EXPECT_EQ(plain.back().rect, g.ScaleMarker(5, 3));
    EXPECT_EQ(plain.back().brush, instrument::kRed);

    // With labels each scale marker carries its degree; a tab colour fills the note marker.
    ASSERT_EQ(coloured.size(), plain.size() + 2);
    EXPECT_EQ(coloured[coloured.size() - 5].brush, instrument::kYellow);
    EXPECT_EQ(coloured.back().text, "1");
    EXPECT_EQ(coloured.back().rect, g.ScaleMarker(5, 3));
}

TEST(NeckDrawingTest, LeftHandedBoardIsMirroredAndClicksFollowIt)
{
    const NeckGeometry right = Guitar1000x240();
    const NeckGeometry left = Guitar1000x240(true);
    Fretboard board;
    board.SetUp(6);
    const std::vector<NeckShape> shapes = DrawNeck(left, board, {});
    EXPECT_EQ(shapes[1].rect, (NeckRect{1000 - 959, 30, 888, 180}));
    EXPECT_EQ(shapes[2].rect.x, 1000 - 71);

    const NeckRect r = right.NoteMarker(5, 3);
    const NeckRect l = left.NoteMarker(5, 3);
    EXPECT_EQ(l.x, 1000 - r.Right());
    const auto hit = HitTest(left, board, l.x + l.width / 2, l.y + l.height / 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (NeckHit{.slot = 5, .fret = 3, .scaleMarker = false}));
    // The fret numbers stay readable: they are placed, not mirrored as glyphs.
    const auto number = std::find_if(shapes.begin(), shapes.end(), [](const NeckShape& s)
                                     { return s.kind == ShapeKind::Text && s.text == "1"; });
    ASSERT_NE(number, shapes.end());
    EXPECT_EQ(number->align, TextAlign::Right);
}

TEST(NeckHitTest, ScaleMarkerTakesTheClickBeforeTheNoteMarker)
{
    const NeckGeometry g = Guitar1000x240();
    Fretboard board;
    board.SetUp(6);
    const NeckRect note = g.NoteMarker(0, 2);
    const NeckRect square = g.ScaleMarker(0, 2);
    const int cx = square.x + square.width / 2;
    const int cy = square.y + square.height / 2;

    EXPECT_EQ(HitTest(g, board, cx, cy), (NeckHit{0, 2, false}));
    board.ShowScaleMarker(0, 2, 3, 66);
    EXPECT_EQ(HitTest(g, board, cx, cy), (NeckHit{0, 2, true}));
    // The note marker's edge, outside the square, is still the note marker.
    EXPECT_EQ(HitTest(g, board, note.x + 1, note.y + 1), (NeckHit{0, 2, false}));
    // Off the positions (the headstock, below the board) nothing is hit.
    EXPECT_FALSE(HitTest(g, board, 2, 120));
    EXPECT_FALSE(HitTest(g, board, 500, 230));
}

} // namespace
} // namespace quillon::neck
