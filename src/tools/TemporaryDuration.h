#pragma once

// "Tem&porary Duration for Selection (Shift+RMB)": the note-duration picker in its one-time mode
// gives a duration code for the selected lines; the current duration code stays as it is.

#include <tools/LineRange.h>

#include <notation/NoteLineContext.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillon::tools
{

inline constexpr std::string_view kNoNotesForDuration =
    "No notes are selected for duration change.";
inline constexpr std::string_view kTemporaryDurationCaption = "Select Temporary Note Duration";

// The note-duration picker (TfrmNoteSelect) in its one-time mode.
class DurationPicker
{
public:
    virtual ~DurationPicker() = default;
    // Shows the picker modally with the caption; the code of the button clicked (" W", " .W",
    // " /W" ... " /F"), or no value after Cancel.
    virtual std::optional<std::string> PickOneTimeDuration(std::string_view caption) = 0;
};

struct TemporaryDurationServices
{
    notation::Prompter& prompter;
    platform::UiPump& pump;
    ToolWindow& window;
    DurationPicker& picker;
};

// The menu entry: needs a selection (else kNoNotesForDuration), then the picker with
// kTemporaryDurationCaption; the code picked rewrites the durations of the selected lines (or the
// caret's line) as the note values do (neck::RewriteLineDurations), in one run of the tool, and
// marks the tab modified.
void TemporaryDurationForSelection(const notation::NoteLineContext& context,
                                   const TemporaryDurationServices& services);
// Shift with the right button in the editor: the picker with kTemporaryDurationCaption, no
// selection needed.
void TemporaryDurationGesture(const notation::NoteLineContext& context,
                              const TemporaryDurationServices& services);

} // namespace quillon::tools
