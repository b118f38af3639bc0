#pragma once

#include <tools/NoteMath.h>

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace quillon::tools::ui
{

// "Note Math": the tick count, the count of each note value ("Equivilants") and the table of note
// lengths in ticks, with "Calculator" and "OK".
class TfrmNoteMath final : public QDialog, public NoteMathView, public NoteMathDialog
{
    Q_OBJECT

public:
    TfrmNoteMath(platform::Shell& shell, notation::Prompter& prompter, QWidget* parent = nullptr);

    // Shows the dialog modally with the screen.
    void Execute(const NoteMathScreen& screen) override;
    // Fills the dialog without showing it (Execute does this first).
    void Prepare(const NoteMathScreen& screen);

    void Update(const NoteMathScreen& screen) override;
    void Close(notation::DialogResult result) override;

    NoteMathPresenter& Presenter() { return m_presenter; }
    QLabel* TickCount() const { return m_tickCount; }
    // note value 0 (whole) .. 6 (sixty-fourth)
    QLabel* Count(int value) const { return m_counts.at(static_cast<std::size_t>(value)); }
    QPushButton* CalculatorButton() const { return m_calculator; }

protected:
    void reject() override;

private slots:
    void btnCalculatorClick();
    void BitBtnOKClick();

private:
    NoteMathPresenter m_presenter;
    QLabel* m_tickCount = nullptr;
    std::array<QLabel*, kNoteValueCount> m_counts{};
    // Regular, dotted and triplet lengths per note value.
    std::array<std::array<QLabel*, 3>, kNoteValueCount> m_lengths{};
    QPushButton* m_calculator = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace quillon::tools::ui
