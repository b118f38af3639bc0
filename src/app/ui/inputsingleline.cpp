/*
 * Shows a one-line prompt and leaves the decisions to the presenter: which keys are let in, what
 * the result is and when to close. Open hands the presenter the request and shows the box;
 * InputSingleLine does the same and then waits in exec. Key presses, OK, Cancel and Escape go to
 * the presenter, and the box ends when Close is called.
 */
#include <app/ui/inputsingleline.h>

#include <platform/qt/QtText.h>
#include <widgets/DialogButtons.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::app::ui
{

using platform::ToQString;

// The presenter gets this view before m_edit exists, so it can't call Update or FocusEdit from its
// own constructor.
TfrmInputSingleLine::TfrmInputSingleLine(QWidget* parent)
    : QDialog(parent), m_presenter(*this), m_edit(new QLineEdit(this))
{
    setObjectName("frmInputSingleLine");
    m_edit->setObjectName("Edit1");
    m_edit->installEventFilter(this);
    QPushButton* ok = widgets::DialogButton(this, "OK", "BitBtnOK", true);
    QPushButton* cancel = widgets::DialogButton(this, "Cancel", "BitBtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &TfrmInputSingleLine::BitBtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmInputSingleLine::BitBtnCancelClick);
}

std::optional<std::string> TfrmInputSingleLine::InputSingleLine(const QString& caption,
                                                                const QString& text, int maxLength,
                                                                bool filter)
{
    Open(caption, text, maxLength, filter);
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_presenter.Result();
}

void TfrmInputSingleLine::Open(const QString& caption, const QString& text, int maxLength,
                               bool filter)
{
    // The presenter comes first, because selectAll below needs the new text to be in the edit box
    // already.
    m_presenter.Open(caption.toStdString(), text.toStdString(), maxLength, filter);
    show();
    m_edit->setFocus();
    m_edit->selectAll();
}

void TfrmInputSingleLine::Update(const InputSingleLineScreen& screen)
{
    setWindowTitle(ToQString(screen.caption));
    const QString sample(screen.widthInLetters, QChar('X'));
    // Measured in the edit's own font: 20 letters of 8 pixels give 160, and 12 more for the frame
    // make 172.
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(sample) + 12);
    m_edit->setText(ToQString(screen.text));
}

void TfrmInputSingleLine::FocusEdit()
{
    m_edit->setFocus();
}

void TfrmInputSingleLine::Close(DialogResult result)
{
    // Calls done() directly, because reject() is overridden to ask the presenter and would lead
    // back there.
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// Escape and the window's close button arrive here, so they take the presenter's way out too.
void TfrmInputSingleLine::reject()
{
    m_presenter.CloseClicked();
}

bool TfrmInputSingleLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        // Stays 0 for keys the presenter isn't asked about, such as arrows and Ctrl or Alt
        // combinations; those go straight to the edit box.
        char typed = 0;
        if (key->key() == Qt::Key_Backspace)
        {
            typed = '\b';
        }
        else if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        {
            const char16_t c = key->text().at(0).unicode();
            // One char can't hold every letter, so one beyond ASCII, such as 233, is passed as
            // 0x7f instead of being cut to a wrong value.
            typed = c < 128 ? static_cast<char>(c) : '\x7f';
        }
        if (typed != 0 && !m_presenter.AcceptsKey(typed, m_edit->text().toStdString()))
        {
            // True swallows the key press, so the edit box never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmInputSingleLine::BitBtnOKClick()
{
    m_presenter.OkClicked(m_edit->text().toStdString());
}

void TfrmInputSingleLine::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::app::ui
