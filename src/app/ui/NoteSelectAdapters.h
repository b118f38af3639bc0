#pragma once

// The note-duration dialog (TfrmNoteSelect) as the other subsystems ask for a duration.

#include <tools/TemporaryDuration.h>

namespace quillon::neck::ui
{
class TfrmNoteSelect;
}

namespace quillon::app::ui
{

// The line tools' one-time duration: the dialog in its one-time mode with the tool's caption.
class NoteSelectDurationPicker final : public tools::DurationPicker
{
public:
    // The dialog must outlive the picker.
    explicit NoteSelectDurationPicker(neck::ui::TfrmNoteSelect& dialog) : m_dialog(dialog) {}

    std::optional<std::string> PickOneTimeDuration(std::string_view caption) override;

private:
    neck::ui::TfrmNoteSelect& m_dialog;
};

} // namespace quillon::app::ui
