#pragma once

#include <tools/GoToLine.h>

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace quillon::tools::ui
{

// "Go to line...": a number field with up and down arrows, OK and Cancel.
class TfrmEnterNumber final : public QDialog, public EnterNumberView, public EnterNumberDialog
{
    Q_OBJECT

public:
    explicit TfrmEnterNumber(QWidget* parent = nullptr);

    // Shows the dialog modally for an editor of lineCount lines.
    std::optional<int> Execute(int lineCount) override;
    // Prepares the dialog without showing it (Execute does this first).
    void Prepare(int lineCount);

    void Update(const EnterNumberScreen& screen) override;
    void Close(notation::DialogResult result) override;

    EnterNumberPresenter& Presenter() { return m_presenter; }
    QSpinBox* NumberField() const { return m_number; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    void reject() override;

private slots:
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    EnterNumberPresenter m_presenter;
    QSpinBox* m_number = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillon::tools::ui
