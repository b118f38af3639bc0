#pragma once

#include <QDialog>

namespace quillon::app::ui
{

// The about box: the application's title, the version and a picture of a guitar.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    TAboutBox(const QString& title, const QString& version, QWidget* parent = nullptr);
};

} // namespace quillon::app::ui
