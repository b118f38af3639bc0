/*
 * Shows a grid of note buttons and passes each press to the presenter, which answers through
 * Update and Close. The constructor makes the buttons in the order of the presenter's screen, and
 * both Button and Update find them again by that position. Execute opens the presenter, runs the
 * modal loop and asks for the choice only if the dialog was accepted.
 */
#include <neck/ui/noteselect.h>

#include <neck/ui/NoteGlyphs.h>

#include <QPushButton>
#include <QToolButton>

namespace quillon::neck::ui
{

namespace
{

constexpr int kCancelHeight = 27;
constexpr int kGap = 4;

} // namespace

TfrmNoteSelect::TfrmNoteSelect(QWidget* parent) : QDialog(parent), m_presenter(*this)
{
    setObjectName(QStringLiteral("frmNoteSelect"));
    for (const NoteSelectButton& b : m_presenter.Screen().buttons)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromStdString(b.name));
        button->setIcon(NoteIcon(b.value, b.row));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(false);
        const int row = b.row;
        const int value = b.value;
        connect(button, &QToolButton::clicked, this,
                [this, row, value] { m_presenter.ButtonClicked(row, value); });
        m_buttons.push_back(button);
    }
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtnCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &TfrmNoteSelect::BitBtnCancelClick);
    Update(m_presenter.Screen());
}

QToolButton* TfrmNoteSelect::Button(int row, int value) const
{
    // Rows lie one after another and values count from 1: with seven values a row, row 1 and value
    // 3 give index 9. An index past the end makes at() throw.
    return m_buttons.at(static_cast<std::size_t>(row * kNoteValueCount + value - 1));
}

void TfrmNoteSelect::Prepare(NoteSelectMode mode, std::string_view caption)
{
    m_presenter.Open(mode, caption);
}

std::optional<NoteChoice> TfrmNoteSelect::Execute(NoteSelectMode mode, std::string_view caption)
{
    Prepare(mode, caption);
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_presenter.Choice();
}

void TfrmNoteSelect::Update(const NoteSelectScreen& screen)
{
    setWindowTitle(QString::fromStdString(screen.caption));
    const int w = screen.buttonWidth;
    const int h = screen.buttonHeight;
    for (std::size_t i = 0; i < screen.buttons.size() && i < m_buttons.size(); ++i)
    {
        const NoteSelectButton& b = screen.buttons[i];
        // Values count from 1 and rows from 0, so value 1 of row 0 sits at (3, 3).
        m_buttons[i]->setGeometry(3 + (b.value - 1) * w, 3 + b.row * h, w, h);
    }
    m_cancel->setGeometry(3, 3 + kNoteSelectRows * h + kGap, screen.CancelWidth(), kCancelHeight);
    setFixedSize(screen.FormWidth(), 3 + kNoteSelectRows * h + kGap + kCancelHeight + 6);
}

void TfrmNoteSelect::Close(DialogResult result)
{
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmNoteSelect::reject()
{
    // Esc and the close box arrive here. The base reject is not called: the dialog ends only when
    // Close is called, and that uses done, which does not come back here.
    m_presenter.CancelClicked();
}

void TfrmNoteSelect::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::neck::ui
