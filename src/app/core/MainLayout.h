#pragma once

namespace quillon::app
{

// A rectangle in pixels, relative to its parent.
struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const Box&) const = default;
};

// Sizes the layout takes from the widgets (they depend on fonts and style).
struct LayoutMetrics
{
    int statusBarHeight = 22;
    int tabBarHeight = 26;  // the page tabs above the page
    int mixerHeight = 128;  // the mixer group's own height
    int modeBoxHeight = 20; // the "Advanced Mode" box
    int buttonPanelHeight = 30;
    int scaleBarHeight = 18; // the neck's "Scale:" row
    bool operator==(const LayoutMetrics&) const = default;
};

// Where the main window's parts go for a client area of width x height (at least kMinimumWidth x
// kMinimumHeight: a smaller window scrolls it). The window splits into a top panel of (height div
// 20) x 10 pixels and the bottom panel below. The top panel holds the play group on the left and on
// its right, top to bottom, the "Advanced Mode" box, the note-value button panel and the editor
// group. The bottom panel holds the tab pages; on the page the neck sits above the mixer group
// (shown in advanced mode only, window height div 15 below the neck), and its scale row in the gap
// between them; without the mixer the neck and its scale row reach down to the page's foot.
struct MainLayout
{
    Box topPanel;
    Box bottomPanel;
    // In the top panel:
    Box playGroup;
    Box advancedModeBox;
    // "Temporary Duration  (Shift+RMB)" beside the box (advanced mode), where the note-value
    // panel has no room left for it.
    Box temporaryDuration;
    Box noteValuePanel;
    Box editorGroup;
    // In the editor group:
    Box positionBar; // the status bar above the editor (advanced mode)
    Box editor;
    Box bottomBar; // the status bar below the editor (advanced mode)
    // In the bottom panel:
    Box pages;
    // On the current page:
    Box neck;
    Box scaleBar;
    Box mixerGroup;
    bool operator==(const MainLayout&) const = default;
};

inline constexpr int kMinimumWidth = 815;
inline constexpr int kMinimumHeight = 577;
inline constexpr int kPlayGroupWidth = 256;
inline constexpr int kSimplePlayGroupWidth = 196;

MainLayout ComputeMainLayout(int width, int height, bool advancedMode,
                             const LayoutMetrics& metrics = {});

// The smallest client height, at least kMinimumHeight, whose top panel holds a play group of
// playGroupHeight: the play group's controls need that much with the fonts in use, and a window
// less high scrolls instead of squeezing them.
int MinimumLayoutHeight(int playGroupHeight);

} // namespace quillon::app
