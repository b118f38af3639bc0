#pragma once

#include <tools/ui/SearchDialog.h>

namespace quillon::tools::ui
{

// "Replace Text": the find dialog with a "Replace" field and "Replace &All".
class TRepDlg final : public SearchDialog
{
    Q_OBJECT

public:
    explicit TRepDlg(ReplacePresenter& presenter, QWidget* parent = nullptr);

    void Update(const SearchScreen& screen) override;

    QLineEdit* ReplaceField() const { return m_replaceField; }
    QPushButton* ReplaceAllButton() const { return m_replaceAll; }

private slots:
    void ReplaceAllBtnClick();

private:
    ReplacePresenter& m_presenter;
    QLineEdit* m_replaceField = nullptr;
    QPushButton* m_replaceAll = nullptr;
};

} // namespace quillon::tools::ui
