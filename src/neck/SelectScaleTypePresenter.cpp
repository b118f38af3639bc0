/*
 * Prepares the scale-type dialog's rows once and records how the dialog ended. Captions are stored
 * in kScaleTypes order, so a row number from a group also indexes the captions. The handlers set
 * the choice before calling Close.
 */
#include <neck/SelectScaleTypePresenter.h>

namespace quillon::neck
{

SelectScaleTypePresenter::SelectScaleTypePresenter(SelectScaleTypeView& view) : m_view(view)
{
    m_screen.caption = std::string(kSelectScaleTypeCaption);
    for (const std::string_view heading : kScaleGroups)
    {
        ScaleTypeGroup group{.heading = std::string(heading), .rows = {}};
        for (int row = 0; row < kScaleTypeCount; ++row)
        {
            // Rows are gathered by heading text; "Rock and Blues", for instance, receives rows 21,
            // 22 and 23.
            if (kScaleTypes[static_cast<std::size_t>(row)].group == heading)
            {
                group.rows.push_back(row);
            }
        }
        m_screen.groups.push_back(std::move(group));
    }
    for (const ScaleType& type : kScaleTypes)
    {
        m_screen.rowCaptions.push_back(ScaleCaption(type));
    }
    m_screen.legend.assign(kScaleLegend.begin(), kScaleLegend.end());
}

void SelectScaleTypePresenter::Open()
{
    // Resets to Cancelled with no text, so a choice from an earlier opening cannot be taken for a
    // new one.
    m_choice = {};
    m_view.Update(m_screen);
}

void SelectScaleTypePresenter::RowClicked(int row)
{
    if (row < 0 || row >= kScaleTypeCount)
    {
        return;
    }
    m_choice = {ScaleTypeOutcome::Chosen, m_screen.rowCaptions[static_cast<std::size_t>(row)]};
    m_view.Close(DialogResult::Ok);
}

void SelectScaleTypePresenter::ClearScaleClicked()
{
    // Close reports Cancel here just as CloseClicked does; only the Cleared outcome tells the two
    // apart.
    m_choice = {ScaleTypeOutcome::Cleared, {}};
    m_view.Close(DialogResult::Cancel);
}

void SelectScaleTypePresenter::CloseClicked()
{
    m_choice = {};
    m_view.Close(DialogResult::Cancel);
}

} // namespace quillon::neck
