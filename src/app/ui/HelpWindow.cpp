/*
 * Builds the help window around a QTextBrowser and connects its buttons, find box and shortcuts.
 * The browser keeps the page history, and its signals switch Back and Forward on and off. ShowPage
 * loads a page and brings the window forward, while FindNext searches from the browser's text
 * cursor, which is also moved whenever the page changes.
 */
#include <app/ui/HelpWindow.h>

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quillon::app::ui
{
namespace
{

// The button belongs to parent, which deletes it.
QToolButton* MakeButton(const QString& text, const char* name, const QString& hint,
                        QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// The Qt::Window flag makes this a window of its own even when it has a parent, which still owns
// it.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("frmHelp");
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_back = MakeButton("< &Back", "btnHelpBack", "The page shown before (Alt+Left)", this);
    m_forward = MakeButton("&Forward >", "btnHelpForward", "The next page again (Alt+Right)", this);
    auto* home = MakeButton("&Contents", "btnHelpContents", "The guide's contents", this);
    m_find = new QLineEdit(this);
    m_find->setObjectName("EditHelpFind");
    m_find->setPlaceholderText("Find in the guide (Ctrl+F), Enter for the next");
    m_find->setClearButtonEnabled(true);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("btnHelpClose");
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(home);
    bar->addSpacing(12);
    bar->addWidget(m_find, 1);
    bar->addWidget(close);
    layout->addLayout(bar);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpBrowser");
    // Links to other sites open in the desktop's browser; the guide's own pages open here.
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser, 1);

    // There is no history yet, so both start disabled; the two availability signals connected
    // below keep them up to date.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    // A clicked link stays the browser's focus mark, and Forward to the link's page would scroll
    // back to the link; a plain caret at the page's top left keeps the place that was shown.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this]
            {
                // Setting the cursor can scroll the view to make it visible, so both scroll
                // positions are saved first and restored afterwards. The point (0, 0) is the top
                // left of the visible part, not of the page, so a later find starts from what the
                // user sees.
                QScrollBar* across = m_browser->horizontalScrollBar();
                QScrollBar* down = m_browser->verticalScrollBar();
                const int x = across->value();
                const int y = down->value();
                m_browser->setTextCursor(m_browser->cursorForPosition(QPoint(0, 0)));
                across->setValue(x);
                down->setValue(y);
            });
    connect(m_find, &QLineEdit::returnPressed, this, &THelpWindow::FindNext);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this,
            [this]
            {
                // The old text is selected so that typing replaces it.
                m_find->setFocus();
                m_find->selectAll();
            });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The guide reads best some 100 letters wide and 45 lines high, within the screen.
    const QFontMetrics metrics = m_browser->fontMetrics();
    const QSize wanted(metrics.horizontalAdvance(QString(100, 'n')), metrics.height() * 45);
    // Without a screen the wanted size is used as it is. Otherwise width and height are each
    // limited to nine tenths of the free area: 1000 by 700 leaves at most 900 by 630.
    const QSize room = screen() ? screen()->availableSize() * 9 / 10 : wanted;
    resize(wanted.boundedTo(room));
}

void THelpWindow::ShowPage(const QString& caption, const QString& page)
{
    setWindowTitle(caption);
    const QUrl url = QUrl::fromLocalFile(page);
    // Loading again would lose the reader's place, so a page already shown is left alone. If the
    // user has followed a link elsewhere, the source differs and the requested page is loaded.
    if (m_browser->source() != url)
    {
        m_browser->setSource(url);
        // Clearing the history makes the requested page a fresh start, so Back does not lead to
        // what was shown before it.
        m_browser->clearHistory();
    }
    // The window may already be open behind another or without the focus, so showing it alone is
    // not enough.
    show();
    raise();
    activateWindow();
}

// Empty find text returns false without moving the cursor.
bool THelpWindow::FindNext()
{
    const QString text = m_find->text();
    if (text.isEmpty())
    {
        return false;
    }
    if (m_browser->find(text))
    {
        return true;
    }
    // Nothing was found below the cursor, so the search starts once more from the top; after the
    // last match this leads to the first. If the text is nowhere on the page, the cursor stays at
    // the top and the result is false.
    m_browser->moveCursor(QTextCursor::Start);
    return m_browser->find(text);
}

} // namespace quillon::app::ui
