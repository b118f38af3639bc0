#pragma once

// "Tablature...": checks every line, groups the lines by bars, shows the tablature window over
// the grouped text and puts the user's text back when the window closes.

#include <tools/BarGrouping.h>

#include <notation/NoteLineContext.h>
#include <notation/Prompter.h>
#include <platform/UiPump.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::tablature
{

struct TablatureCommand
{
    // The current tab; its editor must be set.
    const notation::NoteLineContext& context;
    std::string_view signature; // the song's time signature, "0404"
    platform::UiPump& pump;
    notation::Prompter& prompter;
    // The hourglass while the lines are checked; the batch flag too while they are grouped.
    tools::ToolWindow& window;
};

enum class TablatureOutcome
{
    Shown,   // the window was shown and closed
    BadLine, // a line does not parse: it is selected and "Error in line N" was shown
    Stopped, // the stop request (Escape) ended the grouping; nothing was shown
};

// Shows the window modally over the lines it is to show: the editor's lines grouped by bars and
// ended by a blank line.
using ShowTablatureWindow = std::function<void(const std::vector<std::string>& lines)>;

// The menu command. The editor holds the grouped lines while the window is open; afterwards it
// holds the text, caret line and first visible line it had before, whatever happened, and gets
// the focus. The tab is not marked modified: its text is what it was.
TablatureOutcome Tablature1Click(const TablatureCommand& command,
                                 const ShowTablatureWindow& showWindow);

} // namespace quillon::tablature
