/*
 * Adds to the shared search form only an object name and its presenter.
 */
#include <tools/ui/FindDlg.h>

namespace quillon::tools::ui
{

TFindDlg::TFindDlg(FindPresenter& presenter, QWidget* parent) : SearchDialog(presenter, parent)
{
    setObjectName(QStringLiteral("FindDlg"));
    presenter.Attach(*this);
}

} // namespace quillon::tools::ui
