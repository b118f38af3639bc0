/*
 * Adds click signals to a label and stacks two arrow buttons into one control; what a click means
 * is left to whoever connects to the signals.
 */
#include <song/ui/DialogControls.h>

#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon::song::ui
{

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit clicked();
    }
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit doubleClicked();
    }
    // The base handler passes the event on to mousePressEvent(), so clicked() is emitted once more
    // after doubleClicked().
    QLabel::mouseDoubleClickEvent(event);
}

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_up, m_down})
    {
        // A held button emits clicked repeatedly, so up() or down() repeats until it is released.
        button->setAutoRepeat(true);
        button->setFixedSize(18, 12);
        // Without focus of their own, the buttons leave the keyboard in the edit being changed.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &UpDownButtons::up);
    connect(m_down, &QToolButton::clicked, this, &UpDownButtons::down);
}

} // namespace quillon::song::ui
