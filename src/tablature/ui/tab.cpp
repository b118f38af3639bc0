/*
 * Builds the tablature window's widgets and connects them to the presenter, which makes the
 * decisions. User actions go to m_presenter as plain calls, and state comes back through Update,
 * which copies a TabScreen into the widgets. While it does so m_updating is set, so that values
 * written by the program are not reported as user changes. Closing takes the same route: reject
 * passes the request to the presenter, and Close ends the dialog.
 */
#include <tablature/ui/tab.h>

#include <platform/qt/QtText.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quillon::tablature::ui
{

TabPaintBox::TabPaintBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setFocusPolicy(Qt::NoFocus);
}

// Keeps the pointer and schedules a repaint, which happens later from the event loop, so the
// drawing must still exist then. The repaint is requested even for an unchanged pointer, since the
// drawing behind it may have new contents.
void TabPaintBox::SetDrawing(const TabDrawing* drawing)
{
    m_drawing = drawing;
    update();
}

void TabPaintBox::paintEvent(QPaintEvent* event)
{
    if (m_drawing == nullptr)
    {
        return;
    }
    QPainter painter(this);
    const QtTabFontMetrics fonts(this);
    PaintTabDrawing(painter, *m_drawing, fonts, event->rect());
}

// Reports changes of width only. Update itself sets this widget's height, and reporting that would
// send the presenter's own result back to it as a new size.
void TabPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
    {
        emit Resized(event->size().width());
    }
}

// m_screenFonts and m_printer are declared before m_presenter in the class, so they are already
// constructed when they are passed to it and are destroyed after it. Keep that order of
// declaration.
TfrmTab::TfrmTab(notation::Prompter& prompter, song::FileDialogs& dialogs, song::FileAccess& files,
                 platform::Clipboard& clipboard, QWidget* parent)
    : QDialog(parent),
      m_presenter(*this, prompter, dialogs, files, clipboard, &m_printer, m_screenFonts)
{
    setObjectName(QStringLiteral("frmTab"));
    setWindowTitle(platform::ToQString(kAsciiCaption));
    resize(820, 620);

    // Sharing this parent makes the two radio buttons exclusive: checking one unchecks the other.
    auto* tabType = new QGroupBox(this);
    tabType->setObjectName(QStringLiteral("RadioGroupTabType"));
    auto* tabTypeLayout = new QHBoxLayout(tabType);
    m_graphicButton = new QRadioButton(QStringLiteral("Graphic Tab"), tabType);
    m_asciiButton = new QRadioButton(QStringLiteral("ASCII Tab"), tabType);
    tabTypeLayout->addWidget(m_graphicButton);
    tabTypeLayout->addWidget(m_asciiButton);

    m_durations = new QCheckBox(QStringLiteral("Durations"), this);
    m_chordNames = new QCheckBox(QStringLiteral("Chord Names"), this);
    m_widthLimited = new QCheckBox(QStringLiteral("Width Limit:"), this);
    m_widthLimit = new QSpinBox(this);
    // Setting the range can change the value and emit valueChanged; the signal is connected
    // further down, so nothing reaches the presenter during set-up.
    m_widthLimit->setRange(kMinTextWidth, kMaxTextWidth);
    m_widthLimit->setSuffix(QStringLiteral(" characters"));

    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_preview = new QPushButton(QStringLiteral("Print Preview..."), this);
    m_exportPdf = new QPushButton(QStringLiteral("Export PDF..."), this);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_copy = new QPushButton(QStringLiteral("Copy To Clipboard"), this);
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    for (QPushButton* button : {m_print, m_preview, m_exportPdf, m_save, m_copy, m_exit})
    {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter, pressed in
        // the width box for example, would then click one of them.
        button->setAutoDefault(false);
    }

    m_scrollArea = new QScrollArea(this);
    // The content follows the width of the viewport, and the paint box with it, so resizing the
    // window leads to Resized. The height comes from the minimum that Update sets.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollContent = new QWidget(m_scrollArea);
    auto* contentLayout = new QVBoxLayout(m_scrollContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_paintBox = new TabPaintBox(m_scrollContent);
    contentLayout->addWidget(m_paintBox);
    // Takes up the height left over when the content is taller than the paint box, which keeps the
    // drawing at the top.
    contentLayout->addStretch();
    m_scrollArea->setWidget(m_scrollContent);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // A wrapped row would push its remainder between the strings and break the vertical alignment
    // of the tab; long rows scroll sideways instead.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setFont(ToQFont({std::string(kMemoFontName), 10}));

    auto* controls = new QHBoxLayout;
    controls->addWidget(tabType);
    controls->addWidget(m_durations);
    controls->addWidget(m_chordNames);
    controls->addWidget(m_widthLimited);
    controls->addWidget(m_widthLimit);
    controls->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_print, m_preview, m_exportPdf, m_save, m_copy})
    {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(buttons);
    // The scroll area and the memo have equal stretch, but a hidden widget takes no room, so the
    // one shown fills the space.
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(m_memo, 1);

    // clicked is emitted for user clicks and not by setChecked, so the radio buttons and check
    // boxes need no m_updating test. valueChanged of the spin box and the scroll bar is also
    // emitted by setValue, which is why those two handlers have it.
    connect(m_graphicButton, &QRadioButton::clicked, this, &TfrmTab::RadioGroupTabTypeClick);
    connect(m_asciiButton, &QRadioButton::clicked, this, &TfrmTab::RadioGroupTabTypeClick);
    connect(m_durations, &QCheckBox::clicked, this,
            [this](bool on) { m_presenter.DurationsClicked(on); });
    connect(m_chordNames, &QCheckBox::clicked, this,
            [this](bool on) { m_presenter.ChordNamesClicked(on); });
    connect(m_widthLimited, &QCheckBox::clicked, this,
            [this](bool on) { m_presenter.WidthLimitClicked(on); });
    connect(m_widthLimit, &QSpinBox::valueChanged, this,
            [this](int width)
            {
                if (!m_updating)
                {
                    m_presenter.WidthLimitChanged(width);
                }
            });
    connect(m_print, &QPushButton::clicked, this, &TfrmTab::btnPrintClick);
    connect(m_preview, &QPushButton::clicked, this, &TfrmTab::btnPreviewClick);
    connect(m_exportPdf, &QPushButton::clicked, this, &TfrmTab::btnExportPdfClick);
    connect(m_save, &QPushButton::clicked, this, &TfrmTab::btnSaveClick);
    connect(m_copy, &QPushButton::clicked, this, &TfrmTab::btnCopyClick);
    connect(m_exit, &QPushButton::clicked, this, &TfrmTab::btnExitClick);
    connect(m_paintBox, &TabPaintBox::Resized, this,
            [this](int width) { m_presenter.PaintBoxResized(width); });
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int position)
            {
                if (!m_updating)
                {
                    m_presenter.Scrolled(position);
                }
            });

    // Escape is not in this table because QDialog turns it into a call of reject.
    const std::pair<int, TabKey> keys[] = {{Qt::Key_PageUp, TabKey::PageUp},
                                           {Qt::Key_PageDown, TabKey::PageDown},
                                           {Qt::Key_Up, TabKey::Up},
                                           {Qt::Key_Down, TabKey::Down}};
    for (const auto& [key, tabKey] : keys)
    {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // tabKey is copied into the handler, as the table is gone once the constructor returns.
        connect(shortcut, &QShortcut::activated, this,
                [this, tabKey = tabKey] { m_presenter.KeyPressed(tabKey); });
        // Kept so that Update can switch the shortcuts on and off with the mode.
        m_scrollKeys.push_back(shortcut);
    }
}

void TfrmTab::Prepare(const TabSong& song, TabOptions& options)
{
    m_presenter.Open(song, options);
}

void TfrmTab::Execute(const TabSong& song, TabOptions& options)
{
    // On screen before the view is built, so that the warning about a bar too long to show comes
    // over this window and not before it.
    setWindowModality(Qt::ApplicationModal);
    // The modality is set before this call because Qt applies a change on a visible window only
    // after it is hidden and shown again.
    show();
    Prepare(song, options);
    // Runs the modal loop, which ends when Close calls done.
    exec();
}

QRadioButton* TfrmTab::TabTypeButton(TabType type) const
{
    return type == TabType::Graphic ? m_graphicButton : m_asciiButton;
}

// Every widget write lies between setting and clearing m_updating. An early return in between
// would leave the flag set, and later changes of the width limit and scroll position would be
// ignored.
void TfrmTab::Update(const TabScreen& screen)
{
    m_updating = true;
    setWindowTitle(platform::ToQString(screen.caption));
    // Qt ignores unchecking the checked button of an exclusive group, so going from graphic to
    // ASCII this line has no effect and the next one switches both.
    m_graphicButton->setChecked(screen.tabType == TabType::Graphic);
    m_asciiButton->setChecked(screen.tabType == TabType::Ascii);
    m_durations->setChecked(screen.durations);
    m_chordNames->setChecked(screen.chordNames);
    m_widthLimited->setChecked(screen.widthLimited);
    m_widthLimit->setValue(screen.widthLimit);
    m_widthLimit->setEnabled(screen.widthLimited);

    for (QWidget* widget : {static_cast<QWidget*>(m_scrollArea), static_cast<QWidget*>(m_print),
                            static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_exportPdf)})
    {
        widget->setVisible(screen.graphicShown);
    }
    // Narrows what the loop has just set for these two buttons. "Export PDF..." keeps the loop's
    // setting and stays visible in graphic mode even without printing.
    m_print->setVisible(screen.graphicShown && screen.printingAvailable);
    m_preview->setVisible(screen.graphicShown && screen.printingAvailable);
    // The durations box is in neither list, because it applies to both modes.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_memo), static_cast<QWidget*>(m_save),
          static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_chordNames),
          static_cast<QWidget*>(m_widthLimited), static_cast<QWidget*>(m_widthLimit)})
    {
        widget->setVisible(screen.asciiShown);
    }
    for (QShortcut* shortcut : m_scrollKeys)
    {
        // A shortcut takes its key before the focused widget sees it. Disabled outside graphic
        // mode, these leave the arrow and page keys to the memo and the width box.
        shortcut->setEnabled(screen.graphicShown);
    }

    // setPlainText resets the caret, selection and scrolling, so the memo is rewritten only when
    // its lines differ from the last ones shown.
    if (screen.memoLines != m_memoLines)
    {
        m_memoLines = screen.memoLines;
        QString text;
        for (const std::string& line : m_memoLines)
        {
            text += platform::ToQString(line);
            text += QLatin1Char('\n');
        }
        // Removes the line feed after the last line: "a" and "b" become "a\nb\n" and then "a\nb".
        // With no lines the text is empty and chop does nothing.
        text.chop(1);
        m_memo->setPlainText(text);
    }

    // The sizes are set before the scroll position because a scroll bar limits setValue to its
    // current range.
    m_paintBox->setFixedHeight(screen.paintBoxHeight);
    m_scrollContent->setMinimumHeight(screen.scrollRange);
    // The paint box keeps this address, so screen must outlive the call and not be a temporary.
    m_paintBox->SetDrawing(&screen.drawing);
    m_scrollArea->verticalScrollBar()->setValue(screen.scrollPosition);
    m_updating = false;
}

void TfrmTab::Close()
{
    // Calls done directly: reject is overridden to ask the presenter, so using it here would send
    // the request round again instead of closing.
    QDialog::done(QDialog::Rejected);
}

// QDialog calls this for the Escape key and also when a visible window is closed from its title
// bar, so both reach the presenter as Escape. The window stays open unless Close is called.
void TfrmTab::reject()
{
    m_presenter.KeyPressed(TabKey::Escape);
}

// Serves both buttons: the index comes from the state after the click, 1 when ASCII is checked and
// 0 otherwise. Clicking the button that is already checked reports the same index again.
void TfrmTab::RadioGroupTabTypeClick()
{
    m_presenter.RadioGroupTabTypeClick(m_asciiButton->isChecked() ? 1 : 0);
}

void TfrmTab::btnPrintClick()
{
    m_presenter.PrintClicked();
}

void TfrmTab::btnPreviewClick()
{
    m_presenter.PrintPreviewClicked();
}

void TfrmTab::btnExportPdfClick()
{
    m_presenter.ExportPdfClicked();
}

void TfrmTab::btnSaveClick()
{
    m_presenter.SaveClicked();
}

void TfrmTab::btnCopyClick()
{
    m_presenter.CopyClicked();
}

void TfrmTab::btnExitClick()
{
    m_presenter.ExitClicked();
}

} // namespace quillon::tablature::ui
