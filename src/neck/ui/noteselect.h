#pragma once

#include <neck/NoteSelectPresenter.h>

#include <QDialog>

#include <optional>
#include <string_view>
#include <vector>

class QPushButton;
class QToolButton;

namespace quillon::neck::ui
{

// The note-duration dialog: three rows of seven note buttons (plain, dotted, triplet), whole to
// sixty-fourth, and Cancel below them.
class TfrmNoteSelect : public QDialog, public NoteSelectView
{
    Q_OBJECT

public:
    explicit TfrmNoteSelect(QWidget* parent = nullptr);

    // Shows the dialog modally in mode (with caption when it is not the mode's own); the pressed
    // button, or none after Cancel.
    std::optional<NoteChoice> Execute(NoteSelectMode mode, std::string_view caption = {});
    // Prepares the dialog without showing it (Execute does this first).
    void Prepare(NoteSelectMode mode, std::string_view caption = {});

    NoteSelectPresenter& Presenter() { return m_presenter; }
    // row 0-2, value 1-7.
    QToolButton* Button(int row, int value) const;

    void Update(const NoteSelectScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    void reject() override;

private slots:
    void BitBtnCancelClick();

private:
    NoteSelectPresenter m_presenter;
    std::vector<QToolButton*> m_buttons;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillon::neck::ui
