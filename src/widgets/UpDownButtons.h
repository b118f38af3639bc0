#pragma once

#include <QWidget>

class QToolButton;

namespace quillon::widgets
{

// Two small arrow buttons stacked beside an edit: the up-down control of a number edit.
class UpDownButtons : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void up();
    void down();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace quillon::widgets
