/*
 * Builds the time-signature dialog around a presenter that holds the state and makes the
 * decisions. Edits, arrow steps, list choices and preset clicks go to m_presenter, and the view
 * shows whatever screen comes back through Update(). Presets from one table are spread over two
 * group boxes, one for simple and one for compound time. The lower number travels as a position in
 * kSigLowers, so the list must keep that table's order. Execute() opens the dialog, waits, and
 * returns the presenter's text only after acceptance.
 */
#include <song/ui/EnterTimeSig.h>

#include <platform/qt/QtText.h>
#include <widgets/ClickableLabel.h>
#include <widgets/UpDownButtons.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::song::ui
{

using platform::ToQString;
using widgets::ClickableLabel;
using widgets::UpDownButtons;

// The presenter is constructed before the widget pointers are set, so its constructor may keep the
// view but must not call Update() or FocusNumerator() on it.
TfrmEnterTimeSig::TfrmEnterTimeSig(notation::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_presenter(*this, prompter), m_numerator(new QLineEdit(this)),
      m_upDown(new UpDownButtons(this)), m_lower(new QComboBox(this)),
      m_restore(new QPushButton(this))
{
    setObjectName("frmEnterTimeSig");
    setWindowTitle("Time Signature");
    setAutoFillBackground(true);
    // palette() returns a const reference, so a copy is changed and set back. Child widgets
    // without a palette of their own inherit the colour.
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(223, 247, 240));
    setPalette(background);

    m_numerator->setObjectName("edtNumerator");
    m_numerator->setFixedWidth(m_numerator->fontMetrics().horizontalAdvance("0000") + 16);
    m_numerator->installEventFilter(this);
    m_upDown->setObjectName("UpDownNumerator");
    m_lower->setObjectName("ComboBoxTimeSigLower");
    m_lower->setToolTip("Time Sig: Type of note that a beat consists of");
    // Items are added in table order, which makes an item's index the same as its position in
    // kSigLowers. LowerChosen() and screen.lowerIndex both rely on this, so sorting or filtering
    // the list would select the wrong note value.
    for (const int lower : kSigLowers)
    {
        m_lower->addItem(QString::number(lower));
    }
    // The list opens at full length, without scrolling, however many entries the table has.
    m_lower->setMaxVisibleItems(static_cast<int>(kSigLowers.size()));
    m_restore->setObjectName("BitBtnRestoreTimeSig");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtnCancel");

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(new QLabel("Time Sig:", this));
    editRow->addWidget(m_numerator);
    editRow->addWidget(m_upDown);
    editRow->addWidget(new QLabel("/", this));
    editRow->addWidget(m_lower);
    editRow->addSpacing(12);
    editRow->addWidget(m_restore);
    editRow->addStretch();

    auto* simple = new QGroupBox("Simple Time", this);
    auto* simpleGrid = new QGridLayout(simple);
    auto* compound = new QGroupBox("Compound Time", this);
    auto* compoundGrid = new QGridLayout(compound);
    int simpleRow = 0;
    int compoundRow = 0;
    for (const TimeSigPreset& preset : kTimeSigPresets)
    {
        const int upper = preset.upper;
        const int lower = preset.lower;
        // The slash is dropped to form object names: a caption of 6/8 gives 68, and so
        // lblCaption68, lblDescription68 and lblStyles68.
        const QString key = ToQString(preset.caption).remove('/');
        QLabel* caption = nullptr;
        QLabel* styles = nullptr;
        auto* description = new ClickableLabel(ToQString(preset.description), this);
        description->setObjectName("lblDescription" + key);
        // The description is clickable in every row. A simple-time row adds its caption and styles
        // below, while a compound row keeps those two as plain labels that ignore clicks.
        std::vector<ClickableLabel*> clickable{description};
        if (preset.compound)
        {
            caption = new QLabel(ToQString(preset.caption), this);
            styles = new QLabel(ToQString(preset.styles), this);
        }
        else
        {
            auto* clickCaption = new ClickableLabel(ToQString(preset.caption), this);
            auto* clickStyles = new ClickableLabel(ToQString(preset.styles), this);
            clickable.push_back(clickCaption);
            clickable.push_back(clickStyles);
            // Both kinds of label are handled as QLabel from here on, so naming, font and placing
            // need no second branch.
            caption = clickCaption;
            styles = clickStyles;
        }
        caption->setObjectName("lblCaption" + key);
        styles->setObjectName("lblStyles" + key);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        for (ClickableLabel* label : clickable)
        {
            // upper and lower are copied into the lambda, since the signal arrives after the
            // loop's variables are gone.
            connect(label, &ClickableLabel::Clicked, this,
                    [this, upper, lower] { m_presenter.PresetClicked(upper, lower); });
            connect(label, &ClickableLabel::DoubleClicked, this,
                    [this, upper, lower] { m_presenter.PresetDoubleClicked(upper, lower); });
        }
        QGridLayout* grid = preset.compound ? compoundGrid : simpleGrid;
        // The reference picks the row counter of the chosen grid, so the increment below advances
        // only that one. Presets in the order simple, compound, simple would land in rows 0, 0 and
        // 1 of their own grids.
        int& row = preset.compound ? compoundRow : simpleRow;
        // The labels were created as children of the dialog; adding them to the grid moves them
        // into its group box, which then owns them.
        grid->addWidget(caption, row, 0);
        grid->addWidget(description, row, 1);
        grid->addWidget(styles, row, 2);
        ++row;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel("Double-click to select and exit", this));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(editRow);
    layout->addWidget(simple);
    layout->addWidget(compound);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only typing by the user emits textEdited, so a numerator set by Update() is not reported
    // back as a change.
    connect(m_numerator, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_presenter.NumeratorChanged(text.toStdString()); });
    // activated is likewise limited to the user's choices: setCurrentIndex() in Update() does not
    // emit it, which keeps the presenter from hearing its own update.
    connect(m_lower, &QComboBox::activated, this,
            [this](int index) { m_presenter.LowerChosen(index); });
    connect(m_upDown, &UpDownButtons::up, this, [this] { m_presenter.UpClicked(); });
    connect(m_upDown, &UpDownButtons::down, this, [this] { m_presenter.DownClicked(); });
    connect(m_restore, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtnRestoreTimeSigClick);
    connect(ok, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtnCancelClick);
}

// The returned string is a copy, so it stays valid when the dialog is opened again or destroyed.
// Cancel, Esc and the close box all give no value.
std::optional<std::string> TfrmEnterTimeSig::Execute(int upper, int lower)
{
    Open(upper, lower);
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_presenter.ChosenText();
}

void TfrmEnterTimeSig::Open(int upper, int lower)
{
    // The presenter comes first so that the old signature of an earlier showing is replaced before
    // the window appears.
    m_presenter.Open(upper, lower);
    show();
    m_numerator->setFocus();
}

void TfrmEnterTimeSig::Update(const EnterTimeSigScreen& screen)
{
    const QString numerator = ToQString(screen.numerator);
    // Rewriting the same text would still send the cursor to the end, so the edit is touched only
    // when the numerator differs.
    if (m_numerator->text() != numerator)
    {
        m_numerator->setText(numerator);
    }
    m_lower->setCurrentIndex(screen.lowerIndex);
    m_restore->setText(ToQString(screen.restoreCaption));
}

void TfrmEnterTimeSig::FocusNumerator()
{
    // Lets the presenter put the user back in the numerator while the dialog remains open.
    m_numerator->setFocus();
}

void TfrmEnterTimeSig::Close(notation::DialogResult result)
{
    // Ends a waiting exec() with the matching code. Calling reject() instead would run the
    // override below and go to the presenter again.
    done(result == notation::DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// Skipping the base class leaves the closing to the presenter, which must call Close() for the
// window to go away.
void TfrmEnterTimeSig::reject()
{
    m_presenter.CancelClicked(); // Esc and the close box cancel like the Cancel button
}

// Only Up and Down are taken from the numerator; other typing reaches the edit unfiltered, and the
// presenter gets the resulting text through NumeratorChanged().
bool TfrmEnterTimeSig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_numerator && event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
        {
            key->key() == Qt::Key_Up ? m_presenter.UpClicked() : m_presenter.DownClicked();
            // The key is used up here, so neither the edit nor its parents act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEnterTimeSig::BitBtnRestoreTimeSigClick()
{
    m_presenter.RestoreClicked();
}

void TfrmEnterTimeSig::BitBtnOKClick()
{
    // The dialog is not accepted here, so it can stay open when the presenter refuses the entry.
    m_presenter.OkClicked();
}

void TfrmEnterTimeSig::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::song::ui
