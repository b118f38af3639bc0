#include <mixer/ui/MixerWidgets.h>

#include <QMouseEvent>

namespace quillon::mixer::ui
{

MixerSpinBox::MixerSpinBox(QWidget* parent) : QSpinBox(parent) {}

void MixerSpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    emit Turned();
}

void MixerSpinBox::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    emit Entered();
}

MixerTrackBar::MixerTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void MixerTrackBar::focusInEvent(QFocusEvent* event)
{
    QSlider::focusInEvent(event);
    emit Entered();
}

MixerLabel::MixerLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void MixerLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit Clicked();
    }
    QLabel::mousePressEvent(event);
}

} // namespace quillon::mixer::ui
