/*
 * Builds the neck's widgets and connects them to the presenter, which in turn drives them through
 * the view interface. A click goes to the presenter and changes no other state here; what the
 * controls show comes back as a whole screen through Update. The menu actions call the same
 * presenter methods as the buttons, so both ways behave alike. Questions to the user are answered
 * by dialogs that live as long as the panel.
 */
#include <neck/ui/NeckPanel.h>

#include <neck/ui/FretboardWidget.h>
#include <neck/ui/NoteGlyphs.h>
#include <neck/ui/noteselect.h>
#include <neck/ui/selectKey.h>
#include <neck/ui/selectscaletype.h>
#include <widgets/ClickableLabel.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace quillon::neck::ui
{

namespace
{

QString Text(std::string_view text)
{
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label of the panel that answers a click, and the right button's press when asked.
widgets::ClickableLabel* PanelLabel(const QString& text, QWidget* parent,
                                    std::function<void()> onClick,
                                    std::function<void()> onRightPress = {})
{
    auto* label = new widgets::ClickableLabel(text, parent);
    // The parent is the context object, so the connection ends with it and the callback can't run
    // after the bar it belongs to is gone.
    QObject::connect(label, &widgets::ClickableLabel::Clicked, parent, std::move(onClick));
    // Calling an empty std::function throws, so the right button is connected only when there is a
    // handler.
    if (onRightPress)
    {
        QObject::connect(label, &widgets::ClickableLabel::RightPressed, parent,
                         std::move(onRightPress));
    }
    return label;
}

} // namespace

// The presenter receives this view before any widget exists. It must not call back into the view
// until the constructor has built the bars and actions.
NeckPanel::NeckPanel(NeckServices services, QWidget* parent)
    : QWidget(parent), m_presenter(*this, services)
{
    setObjectName(QStringLiteral("PanelNeck"));
    // The dialogs have two owners, the unique_ptr and the Qt parent. Members are destroyed before
    // the QWidget base deletes its children, and a dialog leaves its parent's list as it goes, so
    // each is deleted once.
    m_noteSelect = std::make_unique<TfrmNoteSelect>(this);
    m_selectKey = std::make_unique<TFrmSelectKey>(this);
    m_selectScaleType = std::make_unique<TfrmSelectScaleType>(this);

    m_board = new FretboardWidget(m_presenter, this);
    BuildNoteValueBar();
    BuildScaleBar();
    BuildActions();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_noteValueBar);
    // Only the board has a stretch factor, so it takes the extra height while the bars keep
    // theirs.
    layout->addWidget(m_board, 1);
    layout->addWidget(m_scaleBar);
    // Comes last because Update touches the board, both bars and all the actions. It also supplies
    // the key and type texts, which are built empty.
    Update(m_presenter.Screen());
}

NeckPanel::~NeckPanel()
{
    // Override cursors form a stack for the whole application, so a panel destroyed while busy
    // must take its own entry off or the wait cursor would stay.
    if (m_busyCursor)
    {
        QApplication::restoreOverrideCursor();
    }
}

void NeckPanel::BuildNoteValueBar()
{
    m_noteValueBar = new QWidget(this);
    m_noteValueBar->setObjectName(QStringLiteral("PanelNoteValues"));
    auto* layout = new QHBoxLayout(m_noteValueBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* group = new QButtonGroup(m_noteValueBar);
    // Checking one button releases the one that was down, and a click on the button that is down
    // does not release it.
    group->setExclusive(true);
    for (int value = 1; value <= kNoteValueCount; ++value)
    {
        // Note values count from 1 and the arrays from 0. The value is captured by copy below,
        // since the loop variable is gone by the time of a click.
        const NoteValueButton& info = kNoteValueButtons[static_cast<std::size_t>(value - 1)];
        auto* button = new QToolButton(m_noteValueBar);
        button->setObjectName(Text(info.name));
        button->setToolTip(Text(info.hint));
        button->setIcon(NoteIcon(value));
        button->setIconSize(QSize(20, 20));
        button->setCheckable(true);
        button->setFixedSize(28, 28);
        group->addButton(button);
        layout->addWidget(button);
        // clicked is not sent for setChecked, so Update can set the buttons without calling the
        // presenter again. The two check boxes rely on the same rule.
        connect(button, &QToolButton::clicked, this,
                [this, value] { m_presenter.NoteValueClicked(value); });
        m_noteButtons[static_cast<std::size_t>(value - 1)] = button;
    }
    m_dotted = new QCheckBox(Text(kDottedCaption), m_noteValueBar);
    m_dotted->setObjectName(QStringLiteral("chkDotted"));
    m_dotted->setToolTip(Text(kDottedHint));
    m_triplet = new QCheckBox(Text(kTripletCaption), m_noteValueBar);
    m_triplet->setObjectName(QStringLiteral("chkTriplet"));
    m_triplet->setToolTip(Text(kTripletHint));
    connect(m_dotted, &QCheckBox::clicked, this,
            [this](bool checked) { m_presenter.DottedClicked(checked); });
    connect(m_triplet, &QCheckBox::clicked, this,
            [this](bool checked) { m_presenter.TripletClicked(checked); });
    layout->addSpacing(6);
    layout->addWidget(m_dotted);
    layout->addWidget(m_triplet);
    // Gets no icon here; Update sets it when the rest letter changes.
    m_rest = new QToolButton(m_noteValueBar);
    m_rest->setObjectName(QStringLiteral("btnRest"));
    m_rest->setToolTip(Text(kRestHint));
    m_rest->setIconSize(QSize(20, 20));
    m_rest->setFixedSize(28, 28);
    connect(m_rest, &QToolButton::clicked, this, [this] { m_presenter.InsertRest(); });
    layout->addSpacing(6);
    layout->addWidget(m_rest);
    auto* temporary = PanelLabel(Text(kTemporaryDurationCaption), m_noteValueBar,
                                 [this] { m_presenter.TemporaryDurationClicked(); });
    temporary->setObjectName(QStringLiteral("LabelOneTimeNoteSelector"));
    temporary->setToolTip(Text(kTemporaryDurationHint));
    layout->addSpacing(8);
    layout->addWidget(temporary);
    layout->addStretch();
    m_temporaryDuration = temporary;
}

void NeckPanel::BuildScaleBar()
{
    m_scaleBar = new QWidget(this);
    m_scaleBar->setObjectName(QStringLiteral("PanelScale"));
    auto* layout = new QHBoxLayout(m_scaleBar);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each label starts where the one before it ends.
    layout->setSpacing(0);
    // Of the three scale labels only this one also answers the right button.
    auto* scale = PanelLabel(
        Text(kScaleCaption), m_scaleBar, [this] { m_presenter.ScaleLabelClicked(); },
        [this] { m_presenter.ScaleLabelRightPressed(); });
    scale->setObjectName(QStringLiteral("LabelScale"));
    scale->setToolTip(Text(kScaleHint));
    m_keyLabel = PanelLabel({}, m_scaleBar, [this] { m_presenter.KeyLabelClicked(); });
    m_keyLabel->setObjectName(QStringLiteral("LblScaleKey"));
    m_typeLabel = PanelLabel({}, m_scaleBar, [this] { m_presenter.TypeLabelClicked(); });
    m_typeLabel->setObjectName(QStringLiteral("lblScaleType"));
    QFont bold = scale->font();
    bold.setBold(true);
    for (QLabel* label : {static_cast<QLabel*>(scale), m_keyLabel, m_typeLabel})
    {
        label->setFont(bold);
    }
    // The key keeps its blanks on both sides in a font that shows them.
    m_keyLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(scale);
    // With the layout's spacing at 0, the gaps are labels made of blanks, so they follow the width
    // of the font.
    layout->addWidget(new QLabel(QStringLiteral(" "), m_scaleBar));
    layout->addWidget(m_keyLabel);
    layout->addWidget(new QLabel(QStringLiteral("  "), m_scaleBar));
    layout->addWidget(m_typeLabel);
    layout->addStretch();
}

void NeckPanel::BuildActions()
{
    // In the order of the note values, so value - 1 finds the name.
    static constexpr const char* kNames[kNoteValueCount] = {
        "&Whole Note",     "&Half Note",          "&Quarter Note",     "&Eighth Note",
        "&Sixteenth Note", "&Thirty-second Note", "Sixty-&fourth Note"};
    for (int value = 1; value <= kNoteValueCount; ++value)
    {
        auto* action = new QAction(QString::fromLatin1(kNames[value - 1]), this);
        // Qt numbers the function keys consecutively: value 1 gives F5, value 3 gives F7 and value
        // 7 gives F11.
        action->setShortcut(QKeySequence(Qt::Key_F5 + (value - 1)));
        connect(action, &QAction::triggered, this,
                [this, value] { m_presenter.NoteValueClicked(value); });
        m_actions[static_cast<std::size_t>(value - 1)] = action;
    }
    auto* rest = new QAction(QStringLiteral("Insert &Rest"), this);
    rest->setShortcut(QKeySequence(Qt::Key_F12));
    connect(rest, &QAction::triggered, this, [this] { m_presenter.InsertRest(); });
    // The note values fill places 0 to 6, so the rest and the selector follow at 7 and 8. Every
    // place must be filled, because the loop below and Update use each pointer without a test.
    m_actions[7] = rest;
    auto* selector = new QAction(Text(kNoteDurationSelectorItem), this);
    selector->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(selector, &QAction::triggered, this,
            [this] { m_presenter.NoteDurationSelectorClicked(); });
    m_actions[8] = selector;
    for (QAction* action : m_actions)
    {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only while its action belongs to a widget, so the panel holds the
        // actions itself and does not depend on a menu to do so.
        addAction(action);
    }
}

void NeckPanel::Update(const NeckScreen& screen)
{
    const NoteValueState& values = screen.noteValues;
    for (int value = 1; value <= kNoteValueCount; ++value)
    {
        // An exclusive group ignores setChecked(false) on the button that is down. Going from
        // value 2 to 5, button 2 stays down until the loop reaches 5 and checks that one.
        m_noteButtons[static_cast<std::size_t>(value - 1)]->setChecked(value == values.pressed);
    }
    m_dotted->setChecked(values.dotted);
    m_triplet->setChecked(values.triplet);
    // The icon is made anew only when the letter differs, as Update may be called for changes that
    // have nothing to do with the rest.
    if (screen.restLetter != m_restLetter)
    {
        m_restLetter = screen.restLetter;
        m_rest->setIcon(RestIcon(m_restLetter));
    }
    m_keyLabel->setText(QString::fromStdString(screen.keyLabel));
    m_typeLabel->setText(QString::fromStdString(screen.typeLabel));
    // The parts are switched one by one, not through the panel, so a bar that has been moved to
    // another parent still follows. The actions need their own loop, since disabling a widget does
    // not disable its actions.
    for (QWidget* part : {static_cast<QWidget*>(m_board), m_noteValueBar, m_scaleBar})
    {
        part->setEnabled(screen.enabled);
    }
    for (QAction* action : m_actions)
    {
        action->setEnabled(screen.enabled);
    }
}

void NeckPanel::RepaintNeck()
{
    // update() only schedules a paint, and Qt merges several requests into one, so repeated calls
    // cost little.
    m_board->update();
}

void NeckPanel::ShowStatusText(std::string_view text)
{
    emit StatusText(Text(text));
}

void NeckPanel::SetBusyCursor(bool busy)
{
    // Repeated calls with the same state must not touch the cursor stack: two pushes followed by
    // one restore would leave the wait cursor on.
    if (busy == m_busyCursor)
    {
        return;
    }
    m_busyCursor = busy;
    if (busy)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    else
    {
        QApplication::restoreOverrideCursor();
    }
}

std::optional<NoteChoice> NeckPanel::ChooseNoteDuration(NoteSelectMode mode)
{
    // The same dialog object serves every call, and its answer goes back to the presenter
    // unchanged. An empty optional means that no choice was made.
    return m_noteSelect->Execute(mode);
}

std::optional<int> NeckPanel::ChooseKey()
{
    return m_selectKey->Execute(kSelectKeyCaption);
}

ScaleTypeChoice NeckPanel::ChooseScaleType()
{
    return m_selectScaleType->Execute();
}

} // namespace quillon::neck::ui
