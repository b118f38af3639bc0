#pragma once

// "Group Lines By Bars": rewrites the editor so that each bar begins with a blank line and a bar
// marker line ("*** Bar 2 ***"). Old markers and blank lines are dropped first, so grouping twice
// gives the text of grouping once.

#include <tools/LineRange.h>

#include <notation/NoteLineContext.h>
#include <notation/Prompter.h>
#include <platform/UiPump.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::tools
{

// The caption of the menu command and of the label, and the shortcut of the menu command.
inline constexpr std::string_view kGroupLinesMenuCaption = "G&roup Lines By Bars (Alt+RMB)";
inline constexpr std::string_view kGroupLinesLabelCaption = "Group Lines By Bars (Alt+RMB)";
inline constexpr std::string_view kGroupLinesShortcut = "Shift+Ctrl+F1";

// "*** Bar %d ***" for bar 1 and up.
std::string BarMarkerLine(int bar);
// A line whose first eight characters, upper-cased, are "*** BAR ": a marker of an earlier
// grouping, dropped when grouping again.
bool IsOldBarMarker(std::string_view line);

// Where the grouping reads the song: the parser's view of the tab (a line opens a bar only when it
// parses) and the song's time signature ("0404"), which places the lines in bars.
struct BarGroupingSong
{
    const notation::NoteLineContext& context;
    std::string_view signature;
};

// The lines grouped by bars: without old markers and blank lines; the leading star lines as they
// are; then a blank line and the bar's marker before every valid note line that starts within
// beat 1 of a bar that has no marker yet. Every line's start comes from one pass over the lines.
// pump.ProcessEvents() runs before each line; a raised stop request gives no value.
std::optional<std::vector<std::string>>
GroupLines(std::span<const std::string> lines, const BarGroupingSong& song, platform::UiPump& pump);

enum class GroupingOutcome
{
    Grouped, // the editor holds the grouped text and the tab is marked modified
    Stopped, // the stop request (Escape) ended the command; the editor is as it was
    Empty,   // the label was clicked on an empty editor; the user was told
    TooLong, // the grouped lines would not fit into the editor (TooLongForEditor); unchanged
};

// The menu command (and the Alt+right-click of the editor) on the editor of song.context, which
// must not be null. It runs as a tool (the window's batch flag and hourglass, one bulk update,
// the stop request cleared first), groups the lines, puts the caret back on its line index (the
// last line when the text got shorter) and the first visible line back at the top when it still
// exists, and marks the tab modified.
GroupingOutcome GroupLinesByBars(const BarGroupingSong& song, platform::UiPump& pump,
                                 ToolWindow& window);
// The label "Group Lines By Bars (Alt+RMB)": an empty editor gets sequencing::kEnterMusicFirst
// instead.
GroupingOutcome GroupLinesByBarsLabelClick(const BarGroupingSong& song, platform::UiPump& pump,
                                           ToolWindow& window, notation::Prompter& prompter);

} // namespace quillon::tools
