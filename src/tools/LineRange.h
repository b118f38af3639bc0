#pragma once

// The lines the editor tools work on, and the steps every long tool shares: the stop question
// between steps and the run that holds the window's position read-out back.

#include <notation/Prompter.h>
#include <notation/TextEditor.h>
#include <platform/UiPump.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::tools
{

using notation::kStopQuestion;

// Editor lines first..last (0-based, first <= last).
struct LineRange
{
    int first = 0;
    int last = 0;

    int Count() const { return last - first + 1; }
    bool operator==(const LineRange&) const = default;
};

// True when the editor has a selection of at least one character.
bool HasSelection(const notation::TextEditor& editor);

// The lines from the one holding the selection's start to the one holding its end; the caret's
// line when nothing is selected. A selection that ends at the very start of a later line (as a
// selection of whole lines does) does not take that line in. The editor must have lines.
LineRange SelectedLines(const notation::TextEditor& editor);

// Selects the range as whole lines: from the start of its first line to the start of the line
// after its last (the end of the text for the last line).
void SelectWholeLines(notation::TextEditor& editor, LineRange range);

// Selects the whole text.
void SelectAll(notation::TextEditor& editor);

// One step of a long tool: lets pending window messages run, then, when the stop request is
// raised, asks kStopQuestion. Yes: true, the tool ends now. No: the request is cleared and the
// tool goes on (false).
bool StopAsked(platform::UiPump& pump, notation::Prompter& prompter);

// The window a tool runs in, beyond the editor.
class ToolWindow
{
public:
    virtual ~ToolWindow() = default;

    // The batch flag: while it is set, the window holds back the position read-out it updates
    // after every editor change.
    virtual void SetBatch(bool on) = 0;
    // The hourglass cursor.
    virtual void SetBusyCursor(bool busy) = 0;
    // The longest text the editor takes, in characters; 0: any length.
    virtual std::size_t CharacterLimit() const { return 0; }
};

// Whether lines of these lengths, one line break between two, fit into the window's editor.
bool FitsEditor(const ToolWindow& window, std::size_t characters);
// Said when a tool's lines would not fit into the editor: nothing was changed.
std::string TooLongForEditor(std::size_t limit);

// A tool's run, for its lifetime: the batch flag and the hourglass cursor are set, the editor is
// in one bulk update (so the whole run is one step of Undo) and the stop request is cleared. All
// of it is undone when the run ends, whichever way it ends.
class ToolRun
{
public:
    ToolRun(ToolWindow& window, notation::TextEditor& editor, platform::UiPump& pump);
    ~ToolRun();

    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

private:
    ToolWindow& m_window;
    notation::TextEditor& m_editor;
};

} // namespace quillon::tools
