/*
 * Answers two duration requests with an optional code: one is forwarded to the neck, the other
 * runs the dialog and turns the chosen row and value into a one-time code.
 */
#include <app/ui/NoteSelectAdapters.h>

#include <neck/NeckPresenter.h>
#include <neck/NoteValues.h>
#include <neck/ui/noteselect.h>

namespace quillon::app::ui
{

std::optional<std::string> NeckDurationChooser::ChooseCurrentDuration()
{
    return m_neck.SelectCurrentDuration();
}

std::optional<std::string> NoteSelectDurationPicker::PickOneTimeDuration(std::string_view caption)
{
    const std::optional<neck::NoteChoice> choice =
        m_dialog.Execute(neck::NoteSelectMode::OneTime, caption);
    if (!choice)
    {
        return std::nullopt;
    }
    return neck::OneTimeCode(choice->row, choice->value);
}

} // namespace quillon::app::ui
