#pragma once

#include <chords/ChordCalcPresenter.h>
#include <tools/TemporaryDuration.h>

#include <optional>
#include <string>

namespace quillon::neck
{
class NeckPresenter;
}
namespace quillon::neck::ui
{
class TfrmNoteSelect;
}

namespace quillon::app::ui
{

// The other windows' duration choosers over the neck's note-duration dialog (TfrmNoteSelect).

// The chord calculator's "Set note duration for chords": the dialog in its make-current mode;
// the choice becomes the window's current duration and the note-value buttons show it.
class NeckDurationChooser final : public chords::DurationChooser
{
public:
    explicit NeckDurationChooser(neck::NeckPresenter& neck) : m_neck(neck) {}

    std::optional<std::string> ChooseCurrentDuration() override;

private:
    neck::NeckPresenter& m_neck;
};

// The line tools' temporary duration: the dialog in its one-time mode with the tool's caption;
// the code picked goes to the lines once and the current duration stays.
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
