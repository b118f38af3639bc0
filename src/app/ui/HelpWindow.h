#pragma once

#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace quillon::app::ui
{

// The program's own help window: the user guide's HTML pages in a browser with Back, Forward
// and Contents, and a find box. It is a window of its own beside the main window, not modal, so
// the guide stays open while the user writes.
class THelpWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows page (a local HTML file) under caption and brings the window to the front; a page
    // already shown keeps its place in the text.
    void ShowPage(const QString& caption, const QString& page);

    QTextBrowser& Browser() { return *m_browser; }
    // Finds the find box's text after the current match, from the top once it is not found
    // further down; true when found.
    bool FindNext();

private:
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_find = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

} // namespace quillon::app::ui
