#pragma once

#include <song/EnterTempoPresenter.h>

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace quillon::widgets
{
class UpDownButtons;
}

namespace quillon::song::ui
{

// The tempo dialog "Tempo": it forwards its events to EnterTempoPresenter and shows its screen.
class TFrmEnterTempo : public QDialog, public EnterTempoView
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
    int ChosenTempo() const { return m_presenter.ChosenTempo(); }
    EnterTempoPresenter& Presenter() { return m_presenter; }

    void Update(const EnterTempoScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private slots:
    void EditTempoChange(const QString& text);
    void btnHalfClick();
    void btnDoubleClick();
    void BitBtnRestoreSongTempoClick();
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    EnterTempoPresenter m_presenter;
    QLineEdit* m_edit;
    widgets::UpDownButtons* m_upDown;
    QPushButton* m_restore;
};

} // namespace quillon::song::ui
