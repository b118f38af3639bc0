#pragma once

#include <neck/SelectScaleTypePresenter.h>

#include <widgets/ClickableLabel.h>

#include <QDialog>

#include <vector>

class QPushButton;

namespace quillon::neck::ui
{

// The scale-type dialog: the 28 scale rows as links in a fixed-pitch font under their five
// headings, a legend of the step letters, "Clear Scale" and "Close".
class TfrmSelectScaleType : public QDialog, public SelectScaleTypeView
{
    Q_OBJECT

public:
    explicit TfrmSelectScaleType(QWidget* parent = nullptr);

    // Shows the dialog modally: a row chosen, "Clear Scale", or closed.
    ScaleTypeChoice Execute();
    void Prepare();

    SelectScaleTypePresenter& Presenter() { return m_presenter; }
    // Row 0-27.
    widgets::ClickableLabel* Row(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }

    void Update(const SelectScaleTypeScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    void reject() override;

private slots:
    void btnClearScaleClick();
    void BitBtnCloseClick();

private:
    SelectScaleTypePresenter m_presenter;
    std::vector<widgets::ClickableLabel*> m_rows;
};

} // namespace quillon::neck::ui
