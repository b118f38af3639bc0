#pragma once

#include <song/EnterTimeSig.h>

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quillon::notation
{
class Prompter;
}

namespace quillon::song::ui
{

class UpDownButtons;

// The time-signature dialog "Time Signature". The rules live in song::EnterTimeSig; errors are
// shown through the prompter and keep the dialog open.
class TfrmEnterTimeSig : public QDialog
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
    const std::string& ChosenText() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void BitBtnRestoreTimeSigClick();
    void BitBtnOKClick();

private:
    void Preset(int upper, int lower);
    void PresetDoubleClick(int upper, int lower);
    void Accept(const TimeSigResult& result);
    void ShowState();

    notation::Prompter& m_prompter;
    EnterTimeSig m_presenter;
    std::string m_chosen;
    QLineEdit* m_numerator;
    UpDownButtons* m_upDown;
    QComboBox* m_lower;
    QPushButton* m_restore;
};

} // namespace quillon::song::ui
