/*
 * Extends the shared search form with a replacement field and a button that replaces everything.
 * Typing and clicks go to the presenter, and its screen comes back through Update, which fills the
 * inherited widgets first and then the added field.
 */
#include <tools/ui/RepDlg.h>

#include <widgets/DialogButtons.h>

#include <platform/qt/QtText.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillon::tools::ui
{

// Keeps its own reference to the presenter because the base holds it as a SearchPresenter, which
// has no ReplaceTextEdited or ReplaceAllClicked.
TRepDlg::TRepDlg(ReplacePresenter& presenter, QWidget* parent)
    : SearchDialog(presenter, parent), m_presenter(presenter)
{
    setObjectName(QStringLiteral("RepDlg"));
    auto* replaceLabel = new QLabel(QStringLiteral("Replace"), this);
    m_replaceField = new QLineEdit(this);
    m_replaceField->setObjectName(QStringLiteral("EditReplace"));
    replaceLabel->setBuddy(m_replaceField);
    Fields()->addWidget(replaceLabel, 1, 0);
    Fields()->addWidget(m_replaceField, 1, 1);
    m_replaceAll = widgets::DialogButton(this, QStringLiteral("Replace &All"),
                                         QStringLiteral("ReplaceAllBtn"));
    AddButton(m_replaceAll);
    // Tab goes from the search text to its replacement, then as the buttons stand.
    setTabOrder(FindField(), m_replaceField);
    setTabOrder(m_replaceField, WholeWord());
    // Whole Word to Match Case needs no call, as the base creates them in that order.
    setTabOrder(MatchCase(), m_replaceAll);
    setTabOrder(m_replaceAll, OkButton());
    setTabOrder(OkButton(), CancelButton());
    connect(m_replaceField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_presenter.ReplaceTextEdited(text.toStdString()); });
    connect(m_replaceAll, &QPushButton::clicked, this, &TRepDlg::ReplaceAllBtnClick);
    // Attached last: Update uses m_replaceField, so the field must exist before the presenter can
    // call it.
    presenter.Attach(*this);
}

void TRepDlg::Update(const SearchScreen& screen)
{
    SearchDialog::Update(screen);
    const QString replaceText = platform::ToQString(screen.replaceText);
    if (m_replaceField->text() != replaceText)
    {
        m_replaceField->setText(replaceText);
    }
}

void TRepDlg::ReplaceAllBtnClick()
{
    m_presenter.ReplaceAllClicked();
}

} // namespace quillon::tools::ui
