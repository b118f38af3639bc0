/*
 * Stacks two arrow buttons without a gap and relays their clicks as the widget's own signals; a
 * held button repeats its click, so one press can emit many.
 */
#include <widgets/UpDownButtons.h>

#include <QToolButton>
#include <QVBoxLayout>

namespace quillon::widgets
{

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_up, m_down})
    {
        button->setAutoRepeat(true);
        button->setFixedSize(18, 12);
        // Leaves the keyboard focus where it was when an arrow is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &UpDownButtons::up);
    connect(m_down, &QToolButton::clicked, this, &UpDownButtons::down);
}

} // namespace quillon::widgets
