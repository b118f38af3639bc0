#include <app/ui/NoteSelectAdapters.h>

#include <neck/NeckPresenter.h>

namespace quillon::app::ui
{

std::optional<std::string> NeckDurationChooser::ChooseCurrentDuration()
{
    return m_neck.SelectCurrentDuration();
}

} // namespace quillon::app::ui
