/*
 * Turns mouse events into the label's signals. A left press arms m_pressed, and the next release
 * reads and clears it to decide on a click. The double-click handler either replays the event as a
 * press or reports it itself.
 */
#include <widgets/ClickableLabel.h>

#include <QMetaMethod>
#include <QMouseEvent>

namespace quillon::widgets
{

ClickableLabel::ClickableLabel(QWidget* parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

bool ClickableLabel::IsShiftClick(const QMouseEvent& event) const
{
    const bool button = event.button() == Qt::LeftButton || event.button() == Qt::RightButton;
    return m_shiftClicks && button && (event.modifiers() & Qt::ShiftModifier);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (IsShiftClick(*event))
    {
        // Disarmed so that the release after a Shift press adds no Clicked.
        m_pressed = false;
        emit ShiftClicked();
        return;
    }
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
    {
        emit RightPressed();
    }
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The label still gets the release after the pointer has been dragged off it, so the position
    // test cancels such a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
    {
        emit Clicked();
    }
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press as this event instead of a press. Replaying it arms m_pressed for
    // a second Clicked; otherwise it stays false.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ClickableLabel::DoubleClicked)))
    {
        mousePressEvent(event);
        return;
    }
    // The second press of a double click is not another (Shift-)click.
    event->accept();
    if (event->button() == Qt::LeftButton && !IsShiftClick(*event))
    {
        emit DoubleClicked();
    }
}

void ShowAsLink(QLabel& label, QFont font)
{
    font.setUnderline(true);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label.setPalette(palette);
}

} // namespace quillon::widgets
