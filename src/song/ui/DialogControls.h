#pragma once

#include <QLabel>
#include <QWidget>

class QToolButton;

namespace quillon::song::ui
{

// A label that reports single and double clicks (the presets of the tempo and time-signature
// dialogs). A double click reports clicked() first, from its first press.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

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

} // namespace quillon::song::ui
