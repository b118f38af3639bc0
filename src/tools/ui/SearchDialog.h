#pragma once

#include <tools/TextSearch.h>

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace quillon::tools::ui
{

// What the find and replace dialogs share: the "Find:" field, the "Search Options" group with
// "Whole Word" and "Match Case", "OK" and a cancel button. Shown modally by TextSearch.
class SearchDialog : public QDialog, public SearchView, public ModalDialog
{
    Q_OBJECT

public:
    void Update(const SearchScreen& screen) override;
    void Close(notation::DialogResult result) override;
    void ShowModal() override;

    QLineEdit* FindField() const { return m_findField; }
    QCheckBox* WholeWord() const { return m_wholeWord; }
    QCheckBox* MatchCase() const { return m_matchCase; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    SearchDialog(SearchPresenter& presenter, QWidget* parent);
    // The grid of the fields: row 0 holds "Find:"; a dialog adds its rows below.
    QGridLayout* Fields() const { return m_fields; }
    // The row of buttons; a dialog adds its own before OK.
    void AddButton(QPushButton* button);
    void reject() override;

private slots:
    void OKBtnClick();
    void CancelBtnClick();

private:
    SearchPresenter& m_presenter;
    QGridLayout* m_fields = nullptr;
    QLineEdit* m_findField = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};

} // namespace quillon::tools::ui
