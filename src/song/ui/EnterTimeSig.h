#pragma once

#include <song/EnterTimeSigPresenter.h>

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quillon::widgets
{
class UpDownButtons;
}

namespace quillon::song::ui
{

// The time-signature dialog "Time Signature": it forwards its events to EnterTimeSigPresenter and
// shows its screen; errors go through the prompter and keep the dialog open.
class TfrmEnterTimeSig : public QDialog, public EnterTimeSigView
{
    Q_OBJECT
public:
    explicit TfrmEnterTimeSig(notation::Prompter& prompter, QWidget* parent = nullptr);

    // Shows the dialog modally on upper/lower: the new time-signature text ("0608"), or nothing
    // on Cancel.
    std::optional<std::string> Execute(int upper, int lower);

    // Prepares the dialog and shows it without waiting (Execute uses it; so do tests).
    void Open(int upper, int lower);
    // The text of the last accepted showing.
    const std::string& ChosenText() const { return m_presenter.ChosenText(); }
    EnterTimeSigPresenter& Presenter() { return m_presenter; }

    void Update(const EnterTimeSigScreen& screen) override;
    void FocusNumerator() override;
    void Close(notation::DialogResult result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private slots:
    void BitBtnRestoreTimeSigClick();
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    EnterTimeSigPresenter m_presenter;
    QLineEdit* m_numerator;
    widgets::UpDownButtons* m_upDown;
    QComboBox* m_lower;
    QPushButton* m_restore;
};

} // namespace quillon::song::ui
