#include <mixer/ui/MixerWidgets.h>

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

namespace quillon::mixer::ui
{

MixerSpinBox::MixerSpinBox(QWidget* parent) : QSpinBox(parent) {}

void MixerSpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    emit Turned();
}

namespace
{

// The focus coming back with its window or after a menu is not the user entering the control.
bool IsEntering(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

} // namespace

void MixerSpinBox::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    if (!IsEntering(event))
    {
        return;
    }
    if (event->reason() != Qt::MouseFocusReason)
    {
        emit Entered();
        return;
    }
    // The press that gave the focus is delivered after this event; only once it has been seen is
    // it known whether it hit the number or the spin buttons.
    m_pressOnButtons = false;
    QTimer::singleShot(0, this,
                       [this]
                       {
                           if (!m_pressOnButtons)
                           {
                               emit Entered();
                           }
                       });
}

void MixerSpinBox::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit = style()->hitTestComplexControl(
        QStyle::CC_SpinBox, &option, event->position().toPoint(), this);
    m_pressOnButtons = hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown;
    QSpinBox::mousePressEvent(event);
}

MixerTrackBar::MixerTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void MixerTrackBar::focusInEvent(QFocusEvent* event)
{
    QSlider::focusInEvent(event);
    if (IsEntering(event))
    {
        emit Entered();
    }
}

} // namespace quillon::mixer::ui
