#pragma once

#include <neck/SelectPatchPresenter.h>

#include <widgets/ClickableLabel.h>

#include <QDialog>

#include <array>

class QLabel;

namespace quillon::neck::ui
{

// The sound dialog: 128 General MIDI sounds under sixteen headings. A click previews a sound, a
// double click makes it the tab's sound, a Shift-click inserts an "*Instrument " line.
class TfrmSelectPatch : public QDialog, public SelectPatchView
{
    Q_OBJECT

public:
    TfrmSelectPatch(midi::TMidiOutputPort& port, platform::UiPump& pump,
                    const platform::Clock& clock, QWidget* parent = nullptr);

    // Shows the dialog modally for the tab. Returns true when the tab's sound changed: the caller
    // then marks the tab modified and shows "Instrument: " followed by the tab's sound name.
    bool Execute(song::TTabStorage& tab, notation::NoteLineContext context);
    // Prepares the dialog for the tab without showing it (Execute does this first).
    void Prepare(song::TTabStorage& tab, notation::NoteLineContext context);

    SelectPatchPresenter& Presenter() { return m_presenter; }
    // The sound label of program 0-127 (Label0 ... Label127). A click previews, a double click
    // chooses, Shift with either button inserts the "*Instrument " line.
    widgets::ClickableLabel* Label(int program) const
    {
        return m_labels.at(static_cast<std::size_t>(program));
    }

    void Update(const SelectPatchScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private slots:
    void BitBtnCloseClick();

private:
    SelectPatchPresenter m_presenter;
    std::array<widgets::ClickableLabel*, 128> m_labels{};
    QLabel* m_instructions = nullptr;
};

} // namespace quillon::neck::ui
