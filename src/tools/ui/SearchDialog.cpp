/*
 * Builds the form the search dialogs share and keeps no search state in it: edits, toggles and
 * clicks go to the presenter, which sends back a whole screen through Update. ShowModal blocks
 * until the presenter calls Close, so neither the buttons nor reject end the dialog by themselves.
 */
#include <tools/ui/SearchDialog.h>

#include <widgets/DialogButtons.h>

#include <platform/qt/QtText.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::tools::ui
{

// Does not attach to the presenter: a derived dialog does so at the end of its own constructor,
// once the widgets its Update needs exist.
SearchDialog::SearchDialog(SearchPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter)
{
    auto* layout = new QVBoxLayout(this);
    // Created without a parent; addLayout below hands it to the dialog's layout, which then owns
    // it.
    m_fields = new QGridLayout();
    auto* findLabel = new QLabel(QStringLiteral("Find:"), this);
    m_findField = new QLineEdit(this);
    m_findField->setObjectName(QStringLiteral("EditFind"));
    m_findField->setMinimumWidth(220);
    findLabel->setBuddy(m_findField);
    m_fields->addWidget(findLabel, 0, 0);
    m_fields->addWidget(m_findField, 0, 1);
    layout->addLayout(m_fields);

    auto* options = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* optionsLayout = new QHBoxLayout(options);
    m_wholeWord = new QCheckBox(QStringLiteral("Whole Word"), options);
    m_wholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    m_matchCase = new QCheckBox(QStringLiteral("Match Case"), options);
    m_matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    optionsLayout->addWidget(m_wholeWord);
    optionsLayout->addWidget(m_matchCase);
    layout->addWidget(options);

    m_buttons = new QHBoxLayout();
    // The stretch holds index 0 and pushes the buttons to the right edge.
    m_buttons->addStretch();
    m_ok = widgets::DialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    m_cancel = widgets::DialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    m_buttons->addWidget(m_ok);
    m_buttons->addWidget(m_cancel);
    layout->addLayout(m_buttons);

    connect(m_findField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_presenter.FindTextEdited(text.toStdString()); });
    // clicked: the user's toggles only, never the copies Update makes.
    connect(m_wholeWord, &QCheckBox::clicked, this,
            [this](bool on) { m_presenter.WholeWordToggled(on); });
    connect(m_matchCase, &QCheckBox::clicked, this,
            [this](bool on) { m_presenter.MatchCaseToggled(on); });
    connect(m_ok, &QPushButton::clicked, this, &SearchDialog::OKBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &SearchDialog::CancelBtnClick);
}

void SearchDialog::AddButton(QPushButton* button)
{
    // Index 1 is just after the stretch, so a later button would land left of an earlier one.
    m_buttons->insertWidget(1, button);
}

void SearchDialog::Update(const SearchScreen& screen)
{
    setWindowTitle(platform::ToQString(screen.caption));
    const QString findText = platform::ToQString(screen.findText);
    // setText puts the cursor at the end, so an unchanged text is left alone and the user can edit
    // in the middle of it.
    if (m_findField->text() != findText)
    {
        m_findField->setText(findText);
    }
    m_wholeWord->setChecked(screen.options.wholeWord);
    m_matchCase->setChecked(screen.options.matchCase);
}

void SearchDialog::ShowModal()
{
    m_findField->setFocus();
    // With the old text selected, the first key typed replaces it.
    m_findField->selectAll();
    exec();
}

void SearchDialog::Close(notation::DialogResult result)
{
    // done ends exec without going through reject, so closing does not report a second cancel to
    // the presenter.
    done(result == notation::DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void SearchDialog::reject()
{
    m_presenter.CancelClicked(); // Escape and the close box cancel like the button
}

void SearchDialog::OKBtnClick()
{
    m_presenter.OkClicked();
}

void SearchDialog::CancelBtnClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::tools::ui
