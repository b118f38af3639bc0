/*
 * Declares the find dialog, which takes its fields and behaviour from the shared form.
 */
#pragma once

#include <tools/ui/SearchDialog.h>

namespace quillon::tools::ui
{

// "Find Text".
class TFindDlg final : public SearchDialog
{
    Q_OBJECT

public:
    explicit TFindDlg(FindPresenter& presenter, QWidget* parent = nullptr);
};

} // namespace quillon::tools::ui
