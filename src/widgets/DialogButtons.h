#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace quillon::widgets
{

// A button of a dialog's button row with its text and object name. Only the default button
// answers the Enter key.
QPushButton* DialogButton(QWidget* parent, const QString& text, const QString& objectName,
                          bool isDefault = false);

} // namespace quillon::widgets
