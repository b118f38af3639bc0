// The main window's part in crash recovery: the folder of the copies and the timer that lets
// the presenter hand a copy of a changed song to the recovery store's thread.

#include <app/ui/main.h>

#include <QStandardPaths>
#include <QTimer>

namespace quillon::app::ui
{

std::string RecoveryFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? std::string() : (data + "/recovery").toStdString();
}

void TfrmMain::StartRecoveryTimer()
{
    auto* timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { m_presenter->RecoveryTimerTick(); });
    timer->start();
}

} // namespace quillon::app::ui
