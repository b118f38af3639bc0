#pragma once

// "Tablature...": checks every line, groups the lines by bars and shows the tablature window over
// the grouped lines; the editor keeps the user's text.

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

// The menu command. The lines are grouped as "Group Lines By Bars" groups them, but on a copy:
// the editor's text, caret, first visible line and Undo history stay as they were, whatever the
// window does, and the editor gets the focus afterwards. The tab is not marked modified.
TablatureOutcome Tablature1Click(const TablatureCommand& command,
                                 const ShowTablatureWindow& showWindow);

} // namespace quillon::tablature
