#pragma once

#include <tools/MicroManage.h>

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace quillon::tools::ui
{

// "Set Multiple Durations for Line": the line across the top (labelQVGLine), then one column per
// string with its Note, Duration and Volume lists (the Fingering row is hidden), OK and Cancel at
// the right edge.
class TFrmMicroManage final : public QDialog, public MicroManageView, public MicroManageDialog
{
    Q_OBJECT

public:
    explicit TFrmMicroManage(QWidget* parent = nullptr);

    // Shows the dialog modally on the line; the new line text after OK.
    std::optional<std::string> Execute(const notation::NoteLineContext& context,
                                       std::string_view line) override;
    // Fills the dialog without showing it (Execute does this first).
    void Prepare(const notation::NoteLineContext& context, std::string_view line);

    void Update(const MicroManageScreen& screen) override;
    void Close(notation::DialogResult result) override;

    MicroManagePresenter& Presenter() { return m_presenter; }
    QLabel* LineLabel() const { return m_line; }
    // column 0 .. 5, the first string field first.
    QComboBox* FretList(int column) const { return Column(column).fret; }
    QComboBox* DurationBox(int column) const { return Column(column).duration; }
    QComboBox* VolumeList(int column) const { return Column(column).volume; }
    QLabel* ColumnTitle(int column) const { return Column(column).title; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private slots:
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    struct ColumnWidgets
    {
        QLabel* title = nullptr;
        QComboBox* fret = nullptr;      // cboFretNumberN
        QComboBox* duration = nullptr;  // cboDurN
        QComboBox* volume = nullptr;    // cboVolN
        QComboBox* fingering = nullptr; // cboFingeringN, hidden
    };
    const ColumnWidgets& Column(int column) const
    {
        return m_columns.at(static_cast<std::size_t>(column));
    }
    void LayOut(int visibleColumns);

    MicroManagePresenter m_presenter;
    QLabel* m_line = nullptr;
    std::array<QLabel*, 4> m_rowLabels{};
    std::array<ColumnWidgets, notation::kSlotCount> m_columns{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillon::tools::ui
