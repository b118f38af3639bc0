#pragma once

#include <neck/SelectTuningPresenter.h>

#include <widgets/ClickableLabel.h>

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

namespace quillon::neck::ui
{

// The fixed-pitch font of the neck dialogs' rows of links (tunings, scale types).
QFont RowFont();

// The tuning dialog: six string lists (cboStr1 ... cboStr6), the named tunings of the tab's kind
// as row labels, "Play Tuning", OK and Cancel.
class TfrmSelectTuning : public QDialog, public SelectTuningView
{
    Q_OBJECT

public:
    TfrmSelectTuning(midi::TMidiOutputPort& port, platform::UiPump& pump,
                     const platform::Clock& clock, QWidget* parent = nullptr);

    // Shows the dialog modally for the tab. Returns true for OK: the tab holds the new tuning and
    // the caller sets LabelSelectTuning to instrument::TuningCaption of it and clears the scale
    // display. After Cancel the tab's tuning is what it was before.
    bool Execute(song::TTabStorage& tab);
    // Prepares the dialog for the tab without showing it (Execute does this first).
    void Prepare(song::TTabStorage& tab);

    SelectTuningPresenter& Presenter() { return m_presenter; }
    // slot 0-5: cboStr1 ... cboStr6.
    QComboBox* List(int slot) const { return m_lists.at(static_cast<std::size_t>(slot)); }
    // label 1-51: an underlined navy text in a fixed-pitch font; a click chooses its row.
    widgets::ClickableLabel* RowLabel(int label) const
    {
        return m_rowLabels.at(static_cast<std::size_t>(label - 1));
    }

    void Update(const SelectTuningScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private slots:
    void BitBtnOKClick();
    void BitBtnCancelClick();
    void btnPlayTuningClick();
    void RowLabelClick(int row);

private:
    SelectTuningPresenter m_presenter;
    std::array<QComboBox*, instrument::kSlotCount> m_lists{};
    std::array<widgets::ClickableLabel*, instrument::kTuningRowLabelCount> m_rowLabels{};
    // The row each label stands for (its tag); -1 while it is hidden.
    std::array<int, instrument::kTuningRowLabelCount> m_rowTags{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_play = nullptr;
};

} // namespace quillon::neck::ui
