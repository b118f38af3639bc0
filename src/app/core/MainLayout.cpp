/*
 * Computes the boxes of the main window from its size, the mode and the widget sizes. It works
 * from the outside in: the two panels first, then the groups beside the play group, the editor,
 * and finally the page with mixer, neck and scale row. Later boxes are derived from earlier ones,
 * so the order of the steps matters. Coordinates are relative to the parent, which is why y starts
 * again at 0 on the page.
 */
#include <app/core/MainLayout.h>

#include <algorithm>

namespace quillon::app
{
namespace
{

constexpr int kMargin = 4;

int NonNegative(int value)
{
    return std::max(value, 0);
}

} // namespace

MainLayout ComputeMainLayout(int width, int height, bool advancedMode, const LayoutMetrics& m)
{
    MainLayout l;
    // Integer division makes the top grow in steps of 10: a height of 577 gives 28 x 10 = 280, and
    // the bottom panel gets the other 297.
    const int topHeight = std::min((height / 20) * 10, NonNegative(height));
    l.topPanel = {0, 0, NonNegative(width), topHeight};
    l.bottomPanel = {0, topHeight, NonNegative(width), NonNegative(height - topHeight)};

    const int playWidth = advancedMode ? kPlayGroupWidth : kSimplePlayGroupWidth;
    l.playGroup = {kMargin, kMargin, std::min(playWidth, NonNegative(width - 2 * kMargin)),
                   NonNegative(topHeight - 2 * kMargin)};

    // For a width of 815 in advanced mode this is 4 + 256 + 4 = 264, which leaves 547 for the
    // right side.
    const int right = l.playGroup.Right() + kMargin;
    const int rightWidth = NonNegative(width - right - kMargin);
    l.advancedModeBox = {right, kMargin, std::min(rightWidth, 140), m.modeBoxHeight};
    const int labelLeft = l.advancedModeBox.Right() + 8;
    l.temporaryDuration = {labelLeft, kMargin, NonNegative(right + rightWidth - labelLeft),
                           m.modeBoxHeight};
    l.noteValuePanel = {right, l.advancedModeBox.Bottom() + 2, rightWidth, m.buttonPanelHeight};
    const int groupTop = l.noteValuePanel.Bottom() + 2;
    l.editorGroup = {right, groupTop, rightWidth, NonNegative(topHeight - groupTop - kMargin)};

    const int groupWidth = l.editorGroup.width;
    const int groupHeight = l.editorGroup.height;
    if (advancedMode)
    {
        l.positionBar = {2, 2, NonNegative(groupWidth - 4), m.statusBarHeight};
        l.editor = {2, l.positionBar.Bottom(), NonNegative(groupWidth - 4),
                    NonNegative(groupHeight - 66)};
        l.bottomBar = {2, l.editor.Bottom(), NonNegative(groupWidth - 4), m.statusBarHeight};
    }
    else
    {
        // The two status bars keep their empty default boxes in simple mode.
        l.editor = {2, 2, NonNegative(groupWidth - 4), NonNegative(groupHeight - 5)};
    }

    l.pages = {2, 0, NonNegative(width - 4), NonNegative(l.bottomPanel.height - 2)};
    const int pageWidth = NonNegative(l.pages.width - 4);
    const int pageHeight = NonNegative(l.pages.height - m.tabBarHeight - 4);
    const int mixerWidth = std::min(NonNegative(width - width / 30), pageWidth);
    // A height of 0 in simple mode puts the mixer's top at the page's foot, so the gap below the
    // neck can be computed alike in both modes.
    const int mixerHeight = advancedMode ? std::min(m.mixerHeight, pageHeight) : 0;
    l.mixerGroup = {(pageWidth - mixerWidth) / 2, pageHeight - mixerHeight, mixerWidth,
                    mixerHeight};
    const int neckWidth = std::min(NonNegative(width - width / 47), pageWidth);
    // In advanced mode the neck keeps the height it has always had above the mixer; without the
    // mixer it reaches down to the page's foot but for its scale row, which takes the gap below it.
    const int neckBottom = advancedMode ? l.mixerGroup.y - height / 15
                                        : pageHeight - kMargin - m.scaleBarHeight - 2;
    l.neck = {(pageWidth - neckWidth) / 2, 0, neckWidth, NonNegative(neckBottom)};
    // At height 577 with the default metrics the page is 265 high. In advanced mode the mixer
    // starts at 137 and the neck ends at 137 - 38 = 99, a gap of 38; in simple mode the neck ends
    // at 241, a gap of 24. Both hold the 18 pixel scale row, set 2 below the neck.
    const int gap = NonNegative(l.mixerGroup.y - l.neck.Bottom());
    l.scaleBar = {l.neck.x, l.neck.Bottom() + std::min(2, gap), neckWidth,
                  std::min(m.scaleBarHeight, NonNegative(gap - 2))};
    return l;
}

int MinimumLayoutHeight(int playGroupHeight)
{
    // The top panel is (height div 20) x 10 and the play group stands kMargin inside it.
    const int tens = (NonNegative(playGroupHeight) + 2 * kMargin + 9) / 10;
    // Adding 9 before dividing rounds up: a play group of 300 needs 308, so 31 tens and a height
    // of 620, whose top panel of 310 leaves 302 inside the margins.
    return std::max(kMinimumHeight, tens * 20);
}

} // namespace quillon::app
