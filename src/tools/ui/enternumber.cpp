/*
 * Asks for a number in a modal dialog whose range, value and result belong to the presenter.
 * Execute opens the presenter with the line count, blocks in exec and then reads the presenter's
 * result, not the dialog's return code. Changes to the field go to the presenter, and Update
 * copies its screen back with the field's signals blocked.
 */
#include <tools/ui/enternumber.h>

#include <widgets/DialogButtons.h>

#include <platform/qt/QtText.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quillon::tools::ui
{

// The presenter is constructed with this dialog as its view before m_number exists, so it must not
// call Update from its constructor.
TfrmEnterNumber::TfrmEnterNumber(QWidget* parent) : QDialog(parent), m_presenter(*this)
{
    setObjectName(QStringLiteral("frmEnterNumber"));
    auto* layout = new QVBoxLayout(this);
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("UpDownNumber"));
    m_number->setMinimumWidth(120);
    setMinimumWidth(240);
    layout->addWidget(m_number);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_ok = widgets::DialogButton(this, QStringLiteral("OK"), QStringLiteral("BitBtnOK"), true);
    m_cancel =
        widgets::DialogButton(this, QStringLiteral("Cancel"), QStringLiteral("BitBtnCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_number, &QSpinBox::valueChanged, this,
            [this](int value) { m_presenter.ValueChanged(value); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmEnterNumber::BitBtnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmEnterNumber::BitBtnCancelClick);
}

void TfrmEnterNumber::Prepare(int lineCount)
{
    m_presenter.Open(lineCount);
}

std::optional<int> TfrmEnterNumber::Execute(int lineCount)
{
    Prepare(lineCount);
    m_number->setFocus();
    m_number->selectAll();
    exec();
    return m_presenter.Result();
}

void TfrmEnterNumber::Update(const EnterNumberScreen& screen)
{
    setWindowTitle(platform::ToQString(screen.caption));
    const QSignalBlocker blocker(m_number); // a copy, not the user's change
    // The range goes first because setValue clamps to the current one: a new spin box holds 0 to
    // 99, so setting 250 before a maximum of 300 would leave 99.
    m_number->setRange(screen.minimum, screen.maximum);
    m_number->setValue(screen.value);
}

void TfrmEnterNumber::Close(notation::DialogResult result)
{
    done(result == notation::DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmEnterNumber::reject()
{
    // Does not call the base reject, so Escape leaves the dialog open until the presenter calls
    // Close.
    m_presenter.CancelClicked();
}

void TfrmEnterNumber::BitBtnOKClick()
{
    // A number typed but not yet committed still counts.
    m_number->interpretText();
    // By now interpretText has sent any changed number through valueChanged, so the presenter
    // decides with the latest value.
    m_presenter.OkClicked();
}

void TfrmEnterNumber::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::tools::ui
