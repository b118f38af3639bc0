#pragma once

#include <neck/SelectPatchPresenter.h>

#include <QDialog>
#include <QLabel>

#include <array>

namespace quillon::neck::ui
{

// One sound label of the sound dialog (Label0 ... Label127). A click or a Shift-click with
// either button is reported with the label's program.
class SoundLabel : public QLabel
{
    Q_OBJECT

public:
    SoundLabel(int program, QWidget* parent);

    int Program() const { return m_program; }

signals:
    void Clicked(int program);
    void DoubleClicked(int program);
    void ShiftClicked(int program);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_program;
    bool m_pressed = false;
};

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
    SoundLabel* Label(int program) const { return m_labels.at(static_cast<std::size_t>(program)); }

    void Update(const SelectPatchScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private slots:
    void BitBtnCloseClick();

private:
    SelectPatchPresenter m_presenter;
    std::array<SoundLabel*, 128> m_labels{};
    QLabel* m_instructions = nullptr;
};

} // namespace quillon::neck::ui
