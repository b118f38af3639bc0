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
inline constexpr std::string_view kSingleClickDurationCaption =
    "Single Click for Temporary Note Duration";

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
// kTemporaryDurationCaption.
void TemporaryDurationForSelection(const notation::NoteLineContext& context,
                                   const TemporaryDurationServices& services);
// Shift with the right button in the editor: the picker with kTemporaryDurationCaption, no
// selection needed.
void TemporaryDurationGesture(const notation::NoteLineContext& context,
                              const TemporaryDurationServices& services);
// The label "Temporary Duration  (Shift+RMB)": needs a line in the editor (else it says to enter
// music first), then the picker with kSingleClickDurationCaption.
void TemporaryDurationFromLabel(const notation::NoteLineContext& context,
                                const TemporaryDurationServices& services);

// Gives the selected lines (or the caret's line) the one-time code: each note line keeps its text
// up to its last comma and gets "," and the code; star lines, lines with a blank name and lines
// that do not parse are left alone. The stop question may end it between lines; it is one step
// of Undo; the lines are selected again and the tab is marked modified.
void ApplyOneTimeDuration(const notation::NoteLineContext& context, std::string_view code,
                          const TemporaryDurationServices& services);

} // namespace quillon::tools
