#pragma once

#include <QDialog>

#include <functional>

namespace quillon::app::ui
{

// The box shown during long chord searches. Its one button asks the search to stop; the search
// closes the box when it ends.
class TfrmWait : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWait(QWidget* parent = nullptr);

    // Called by "Stop Calculating Chords".
    std::function<void()> onStop;

private slots:
    void btnStopClick();
};

} // namespace quillon::app::ui
