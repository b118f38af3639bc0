/*
 * Builds the tempo dialog and leaves its decisions to a presenter. Typing, arrow keys, preset
 * labels and buttons all turn into calls on m_presenter, which answers through Update() to refresh
 * the edit and the restore caption, and through Close() to end the showing. The widgets do no
 * tempo arithmetic, and Execute() reads the result back from the presenter after acceptance.
 * Open() must set the presenter up before the window is shown.
 */
#include <song/ui/EnterTempo.h>

#include <platform/qt/QtText.h>
#include <widgets/ClickableLabel.h>
#include <widgets/UpDownButtons.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon::song::ui
{

using platform::ToQString;
using widgets::ClickableLabel;
using widgets::UpDownButtons;

// m_presenter is declared first, so it receives this view before m_edit and m_restore are set; its
// constructor must not call Update(), which uses both.
TFrmEnterTempo::TFrmEnterTempo(QWidget* parent)
    : QDialog(parent), m_presenter(*this), m_edit(new QLineEdit(this)),
      m_upDown(new UpDownButtons(this)), m_restore(new QPushButton(this))
{
    setObjectName("FrmEnterTempo");
    setWindowTitle("Tempo");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(249, 243, 223));
    setPalette(background);

    m_edit->setObjectName("EditTempo");
    m_edit->setToolTip("Tempo - Type in or use up/down keys");
    m_edit->setMaxLength(8);
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance("00000") + 16);
    // The filter lets the dialog see the edit's keys before the edit does, which is how Up and
    // Down become tempo steps.
    m_edit->installEventFilter(this);
    m_upDown->setObjectName("UpDownTempo");
    m_upDown->setToolTip("Cilck to change tempo");
    m_restore->setObjectName("BitBtnRestoreSongTempo");
    m_restore->setToolTip("Restore default tempo for current song");
    auto* half = new QPushButton("Half", this);
    half->setObjectName("btnHalf");
    auto* twice = new QPushButton("Double", this);
    twice->setObjectName("btnDouble");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtnCancel");

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(new QLabel("Tempo:", this));
    editRow->addWidget(m_edit);
    editRow->addWidget(m_upDown);
    editRow->addSpacing(12);
    editRow->addWidget(half);
    editRow->addWidget(twice);
    editRow->addWidget(m_restore);
    // m_restore is created in the initializer list, ahead of the other two buttons, and Tab
    // follows creation order unless told otherwise.
    setTabOrder(twice, m_restore); // Tab visits the row's buttons as they stand
    editRow->addStretch();

    auto* presets = new QGridLayout;
    presets->setHorizontalSpacing(16);
    int row = 0;
    for (const TempoPreset& preset : kTempoPresets)
    {
        auto* name = new ClickableLabel(ToQString(preset.name), this);
        auto* description = new ClickableLabel(ToQString(preset.description), this);
        name->setObjectName("lbl" + name->text());
        description->setObjectName("lbl" + name->text() + "Description");
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        for (ClickableLabel* label : {name, description})
        {
            // The lambdas capture this tempo by value because they run long after the loop has
            // ended; both labels of a row therefore choose the same preset.
            const int tempo = preset.tempo;
            label->setProperty("tempo", tempo);
            connect(label, &ClickableLabel::Clicked, this,
                    [this, tempo] { m_presenter.PresetClicked(tempo); });
            connect(label, &ClickableLabel::DoubleClicked, this,
                    [this, tempo] { m_presenter.PresetDoubleClicked(tempo); });
        }
        presets->addWidget(name, row, 0);
        presets->addWidget(description, row, 1);
        ++row;
    }

    auto* note = new QLabel("Double-click to select and exit", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(editRow);
    layout->addSpacing(6);
    layout->addLayout(presets);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it cannot be resized by hand and adapts when
    // a new restore caption needs another width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited fires only for the user's changes, not for setText(), so text written by Update()
    // does not come back to the presenter as typing.
    connect(m_edit, &QLineEdit::textEdited, this, &TFrmEnterTempo::EditTempoChange);
    connect(m_upDown, &UpDownButtons::up, this, [this] { m_presenter.UpClicked(); });
    connect(m_upDown, &UpDownButtons::down, this, [this] { m_presenter.DownClicked(); });
    connect(half, &QPushButton::clicked, this, &TFrmEnterTempo::btnHalfClick);
    connect(twice, &QPushButton::clicked, this, &TFrmEnterTempo::btnDoubleClick);
    connect(m_restore, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnRestoreSongTempoClick);
    connect(ok, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnCancelClick);
}

// Open() already shows the window; exec() then makes it modal and waits until done() is called.
// Any result but Accepted gives no value, so a cancelled showing never passes on a tempo.
std::optional<int> TFrmEnterTempo::Execute(int songTempo)
{
    Open(songTempo);
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_presenter.ChosenTempo();
}

void TFrmEnterTempo::Open(int songTempo)
{
    m_presenter.Open(songTempo);
    show();
    m_edit->setFocus();
}

void TFrmEnterTempo::Update(const EnterTempoScreen& screen)
{
    m_restore->setText(ToQString(screen.restoreCaption));
    const QString text = ToQString(screen.text);
    // setText() moves the cursor to the end and clears the undo history, so equal text is left
    // alone. Otherwise an update during typing in the middle of the number would move the cursor
    // away.
    if (m_edit->text() != text)
    {
        m_edit->setText(text);
    }
}

void TFrmEnterTempo::Close(DialogResult result)
{
    // done() is called directly because reject() is overridden here to call the presenter, and
    // closing through it would lead back into CancelClicked().
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// The base class is not called, so the window stays until the presenter answers with Close().
void TFrmEnterTempo::reject()
{
    m_presenter.CancelClicked(); // Esc and the close box cancel like the Cancel button
}

// Returning true swallows an event before the edit sees it, false lets it through. Shortcuts such
// as Ctrl+V pass, so pasted text is not checked here and reaches the presenter through
// EditTempoChange().
bool TFrmEnterTempo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
    {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
        {
            key->key() == Qt::Key_Up ? m_presenter.UpClicked() : m_presenter.DownClicked();
            return true;
        }
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace)
        {
            return false;
        }
        // Keys that type something must be digits; editing keys (arrows, Delete) and shortcuts
        // pass.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        {
            // The comparison with 128 must come before the cast, since narrowing could turn a
            // letter into a digit: U+0137 is 311, whose low byte 55 is the digit 7. It is
            // swallowed at once, while a real 7 goes to AcceptsKey() and reaches the edit if
            // accepted.
            const char16_t typed = text.at(0).unicode();
            return typed >= 128 || !EnterTempoPresenter::AcceptsKey(static_cast<char>(typed));
        }
    }
    else if (event->type() == QEvent::KeyRelease)
    {
        // The edit has handled the key press by the time of the release, so its text already
        // includes the change. The release of Up or Down arrives here too.
        m_presenter.KeyReleased(m_edit->text().toStdString());
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmEnterTempo::EditTempoChange(const QString& text)
{
    m_presenter.TextChanged(text.toStdString());
}

void TFrmEnterTempo::btnHalfClick()
{
    m_presenter.HalfClicked();
}

void TFrmEnterTempo::btnDoubleClick()
{
    m_presenter.DoubleClicked();
}

void TFrmEnterTempo::BitBtnRestoreSongTempoClick()
{
    m_presenter.RestoreClicked();
}

void TFrmEnterTempo::BitBtnOKClick()
{
    // Nothing is accepted here; the dialog ends only when the presenter calls Close(), which
    // decides the value exec() returns.
    m_presenter.OkClicked();
}

void TFrmEnterTempo::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::song::ui
