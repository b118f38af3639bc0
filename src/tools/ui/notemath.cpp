/*
 * Builds the note-length dialog once in the constructor; after that only texts and fonts change.
 * Execute fills the labels through Prepare, which hands the screen to the presenter, and then
 * blocks in exec(). The presenter holds this dialog as its view: Update writes a screen into the
 * labels and Close ends the modal loop. Button clicks and Escape go to the presenter rather than
 * closing the dialog directly.
 */
#include <tools/ui/notemath.h>

#include <widgets/DialogButtons.h>

#include <platform/qt/QtText.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::tools::ui
{

namespace
{

// Right alignment lines the digits up in a column, and the minimum width keeps short numbers from
// narrowing it. The parent owns the label.
QLabel* NumberLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(48);
    return label;
}

} // namespace

// The presenter receives *this before any label exists, so Update may only run once this body has
// filled the label arrays.
TfrmNoteMath::TfrmNoteMath(platform::Shell& shell, notation::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_presenter(*this, shell, prompter)
{
    setObjectName(QStringLiteral("frmNoteMath"));
    setWindowTitle(platform::ToQString(kNoteMathTitle));
    auto* layout = new QVBoxLayout(this);
    m_tickCount = new QLabel(this);
    m_tickCount->setObjectName(QStringLiteral("lblTickCount"));
    QFont tickFont = m_tickCount->font();
    tickFont.setBold(true);
    m_tickCount->setFont(tickFont);
    layout->addWidget(m_tickCount);

    auto* tables = new QHBoxLayout();
    auto* equivalents = new QGroupBox(platform::ToQString(kEquivalentsHeading), this);
    auto* equivalentsGrid = new QGridLayout(equivalents);
    auto* reference = new QGroupBox(platform::ToQString(kReferenceHeading), this);
    auto* referenceGrid = new QGridLayout(reference);
    const std::array<std::string_view, 3> headings = {kRegularHeading, kDottedHeading,
                                                      kTripletHeading};
    for (int column = 0; column < 3; ++column)
    {
        auto* heading =
            new QLabel(platform::ToQString(headings[static_cast<std::size_t>(column)]), reference);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        referenceGrid->addWidget(heading, 0, column + 1);
    }
    // Row 0 and column 0 of the reference grid hold headings and names, hence the + 1: value 2,
    // dotted (column 1), lands in row 3, column 2. The equivalents grid has no heading row.
    for (int value = 0; value < kNoteValueCount; ++value)
    {
        const auto v = static_cast<std::size_t>(value);
        const QString name = platform::ToQString(kNoteValueNames[v]);
        equivalentsGrid->addWidget(new QLabel(name, equivalents), value, 0);
        m_counts[v] = NumberLabel(equivalents);
        // Object names count from 1, so value 0 is lblCount1.
        m_counts[v]->setObjectName(QStringLiteral("lblCount%1").arg(value + 1));
        equivalentsGrid->addWidget(m_counts[v], value, 1);
        referenceGrid->addWidget(new QLabel(name, reference), value + 1, 0);
        for (int column = 0; column < 3; ++column)
        {
            QLabel* length = NumberLabel(reference);
            m_lengths[v][static_cast<std::size_t>(column)] = length;
            referenceGrid->addWidget(length, value + 1, column + 1);
        }
    }
    tables->addWidget(equivalents);
    tables->addWidget(reference);
    layout->addLayout(tables);

    auto* buttons = new QHBoxLayout();
    m_calculator =
        widgets::DialogButton(this, QStringLiteral("Calculator"), QStringLiteral("btnCalculator"));
    m_ok = widgets::DialogButton(this, QStringLiteral("OK"), QStringLiteral("BitBtnOK"), true);
    buttons->addWidget(m_calculator);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    connect(m_calculator, &QPushButton::clicked, this, &TfrmNoteMath::btnCalculatorClick);
    connect(m_ok, &QPushButton::clicked, this, &TfrmNoteMath::BitBtnOKClick);
}

void TfrmNoteMath::Prepare(const NoteMathScreen& screen)
{
    m_presenter.Open(screen);
}

void TfrmNoteMath::Execute(const NoteMathScreen& screen)
{
    Prepare(screen);
    // Returns only after done() has run, so the labels must be filled before this call.
    exec();
}

void TfrmNoteMath::Update(const NoteMathScreen& screen)
{
    setWindowTitle(platform::ToQString(screen.caption));
    m_tickCount->setText(platform::ToQString(screen.tickCount));
    for (std::size_t v = 0; v < m_counts.size(); ++v)
    {
        QLabel* count = m_counts[v];
        count->setText(platform::ToQString(screen.counts[v].text));
        QFont font = count->font();
        // Set for both states, so a count that was bold on an earlier screen becomes plain again.
        font.setBold(screen.counts[v].bold);
        count->setFont(font);
        const NoteLengthRow& row = screen.lengths[v];
        m_lengths[v][0]->setText(QString::number(row.regular));
        m_lengths[v][1]->setText(QString::number(row.dotted));
        m_lengths[v][2]->setText(QString::number(row.triplet));
    }
}

void TfrmNoteMath::Close(notation::DialogResult result)
{
    // done() does not pass through the overridden reject(), so closing does not call back into the
    // presenter.
    done(result == notation::DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// Closing the window from its title bar arrives here too. The base version is not called, so the
// dialog stays open until the presenter calls Close.
void TfrmNoteMath::reject()
{
    m_presenter.OkClicked(); // Escape closes it as OK does: it changes nothing
}

void TfrmNoteMath::btnCalculatorClick()
{
    m_presenter.CalculatorClicked();
}

void TfrmNoteMath::BitBtnOKClick()
{
    m_presenter.OkClicked();
}

} // namespace quillon::tools::ui
