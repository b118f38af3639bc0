/*
 * Checks the boxes ComputeMainLayout gives for a window size and for simple or advanced mode. Some
 * tests pin exact numbers, which rest on whole-number division, and others check relations that
 * must hold at several sizes. Boxes are relative to their parent: the editor's parts to the editor
 * group, the pages to the bottom panel. Two boxes can therefore be compared only when they share a
 * parent.
 */
#include <app/core/MainLayout.h>

#include <gtest/gtest.h>

namespace quillon::app
{
namespace
{

// The size is the parent's, whose corner is 0, 0 in the box's own coordinates. Touching the
// parent's edge still counts as inside.
bool Inside(const Box& inner, int width, int height)
{
    return inner.x >= 0 && inner.y >= 0 && inner.Right() <= width && inner.Bottom() <= height;
}

// Boxes that share an edge count as apart. So does an empty Box{} against a box that starts at x =
// 0 or further right, which is why the hidden position bar passes in simple mode.
bool Apart(const Box& a, const Box& b)
{
    return a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
}

TEST(MainLayoutTest, TopPanelIsHeightDiv20Times10)
{
    const MainLayout l = ComputeMainLayout(815, 599, false);
    // 599 / 20 is 29 in whole numbers, times 10 is 290; the bottom panel takes the other 309.
    EXPECT_EQ(l.topPanel, (Box{0, 0, 815, 290}));
    EXPECT_EQ(l.bottomPanel, (Box{0, 290, 815, 309}));
}

TEST(MainLayoutTest, TheSmallestHeightHoldsThePlayGroup)
{
    for (int playGroupHeight : {0, 200, 272, 273, 295, 400})
    {
        SCOPED_TRACE(playGroupHeight);
        const int height = MinimumLayoutHeight(playGroupHeight);
        EXPECT_GE(height, kMinimumHeight);
        EXPECT_GE(ComputeMainLayout(815, height, true).playGroup.height, playGroupHeight);
        // Above the floor, one pixel less must be too little, which proves the height is the
        // smallest. At the floor this need not hold, as the group may have room to spare.
        if (height > kMinimumHeight)
        {
            EXPECT_LT(ComputeMainLayout(815, height - 1, true).playGroup.height, playGroupHeight);
        }
    }
    EXPECT_EQ(MinimumLayoutHeight(200), kMinimumHeight);
}

TEST(MainLayoutTest, EditorHeightFollowsTheMode)
{
    const MainLayout simple = ComputeMainLayout(815, 599, false);
    EXPECT_EQ(simple.editor.height, simple.editorGroup.height - 5);
    EXPECT_EQ(simple.positionBar, Box{});
    const MainLayout advanced = ComputeMainLayout(815, 599, true);
    EXPECT_EQ(advanced.editor.height, advanced.editorGroup.height - 66);
    // Position bar, editor and bottom bar follow each other without a gap.
    EXPECT_EQ(advanced.editor.y, advanced.positionBar.Bottom());
    EXPECT_EQ(advanced.bottomBar.y, advanced.editor.Bottom());
}

TEST(MainLayoutTest, NeckAndMixerFollowTheWindowWidth)
{
    const MainLayout l = ComputeMainLayout(1175, 900, true);
    // Whole-number shares: 1175 / 47 is 25, so the neck is 1150 wide; 1175 / 30 is 39, so the
    // mixer is 1136 wide; the gap between them is 900 / 15 = 60.
    EXPECT_EQ(l.neck.width, 1175 - 1175 / 47);
    EXPECT_EQ(l.mixerGroup.width, 1175 - 1175 / 30);
    EXPECT_EQ(l.neck.Bottom(), l.mixerGroup.y - 900 / 15);
    // Without the mixer the neck leaves no empty strip at the window's foot.
    const MainLayout simple = ComputeMainLayout(1175, 900, false);
    EXPECT_EQ(simple.mixerGroup.height, 0);
    // The page's usable height is what the tab bar and 4 more pixels leave. The scale row must end
    // 4 pixels above its foot.
    const int pageHeight = simple.pages.height - LayoutMetrics{}.tabBarHeight - 4;
    EXPECT_EQ(simple.scaleBar.Bottom(), pageHeight - 4);
}

TEST(MainLayoutTest, PartsStayInsideTheirParentsAndApart)
{
    for (const bool advanced : {false, true})
    {
        for (const auto& [width, height] :
             {std::pair{815, 599}, {1280, 1024}, {815, 577}, {1600, 1200}})
        {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " " << advanced);
            const MainLayout l = ComputeMainLayout(width, height, advanced);
            // These boxes lie in the top panel, so its height is the bound and not the window's.
            for (const Box& box : {l.playGroup, l.advancedModeBox, l.noteValuePanel, l.editorGroup})
            {
                EXPECT_TRUE(Inside(box, width, l.topPanel.height));
            }
            EXPECT_TRUE(Apart(l.playGroup, l.editorGroup));
            EXPECT_TRUE(Apart(l.noteValuePanel, l.editorGroup));
            EXPECT_TRUE(Apart(l.advancedModeBox, l.noteValuePanel));
            EXPECT_TRUE(Inside(l.temporaryDuration, width, l.topPanel.height));
            EXPECT_TRUE(Apart(l.temporaryDuration, l.advancedModeBox));
            EXPECT_TRUE(Apart(l.temporaryDuration, l.noteValuePanel));
            EXPECT_GE(l.temporaryDuration.width, 250);
            // These are placed within the editor group, so the bound changes to the group's own
            // size.
            for (const Box& box : {l.positionBar, l.editor, l.bottomBar})
            {
                EXPECT_TRUE(Inside(box, l.editorGroup.width, l.editorGroup.height));
            }
            EXPECT_TRUE(Apart(l.positionBar, l.editor));
            EXPECT_TRUE(Apart(l.editor, l.bottomBar));
            EXPECT_TRUE(Inside(l.pages, width, l.bottomPanel.height));
            // In simple mode the mixer has no height, and where it lies against the neck does not
            // matter.
            EXPECT_TRUE(Apart(l.neck, l.mixerGroup) || l.mixerGroup.height == 0);
            // The scale row sits in the gap under the neck, above the mixer.
            EXPECT_GT(l.scaleBar.height, 0);
            EXPECT_TRUE(Apart(l.neck, l.scaleBar));
            EXPECT_LE(l.scaleBar.Bottom(), l.mixerGroup.y);
            EXPECT_EQ(l.scaleBar.width, l.neck.width);
        }
    }
}

} // namespace
} // namespace quillon::app
