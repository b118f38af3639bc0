#pragma once

#include <chords/ChordCalcPresenter.h>

#include <optional>
#include <string>

namespace quillon::neck
{
class NeckPresenter;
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

} // namespace quillon::app::ui
