/*
 * Creates a named push button owned by its parent.
 */
#include <widgets/DialogButtons.h>

#include <QPushButton>

namespace quillon::widgets
{

QPushButton* DialogButton(QWidget* parent, const QString& text, const QString& objectName,
                          bool isDefault)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setDefault(isDefault);
    // Buttons inside a QDialog start as auto-default and would take Enter when focused.
    button->setAutoDefault(isDefault);
    return button;
}

} // namespace quillon::widgets
