#pragma once

#include <song/EnterTempo.h>

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace quillon::song::ui
{

class UpDownButtons;

// The tempo dialog "Tempo". The rules live in song::EnterTempo; this form forwards its events and
// shows the presenter's text.
class TFrmEnterTempo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEnterTempo(QWidget* parent = nullptr);

    // Shows the dialog modally on the song's tempo: the chosen tempo, or nothing on Cancel.
    std::optional<int> Execute(int songTempo);

    // Prepares the dialog for songTempo and shows it without waiting (Execute uses it; so do
    // tests).
    void Open(int songTempo);
    // The tempo of the last accepted showing.
    int ChosenTempo() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void EditTempoChange(const QString& text);
    void btnHalfClick();
    void btnDoubleClick();
    void BitBtnRestoreSongTempoClick();
    void BitBtnOKClick();

private:
    void PresetClick(int tempo);
    void PresetDoubleClick(int tempo);
    void ShowText();

    EnterTempo m_presenter;
    int m_chosen = 120;
    QLineEdit* m_edit;
    UpDownButtons* m_upDown;
    QPushButton* m_restore;
};

} // namespace quillon::song::ui
