/*
 * Builds the chord calculator's window and ties it to a ChordCalcPresenter. User actions go to the
 * presenter as plain calls with an index, id or flag; the state comes back as a ChordCalcScreen,
 * which Update writes into the widgets. Update blocks the signals of the inputs it sets, so
 * showing a state is not taken for a user's change. The widgets must exist before the presenter,
 * and a session is opened before the modal loop starts. The window ends through Close, not through
 * the dialog's own reject.
 */
#include <chords/ui/chordcalc.h>

#include <chords/ui/ChordChartWidget.h>

#include <neck/NoteValues.h>
#include <platform/qt/QtText.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace quillon::chords::ui
{

namespace
{

using platform::ToQString;

constexpr const char* kCalculateHint = "Click \"Calculate Chords\" button after selecting";

// The target "#" leads nowhere: it makes QLabel emit linkActivated on a click. The text is escaped
// because the label reads it as rich text, where a "<" or "&" would otherwise be taken as markup.
QString Link(const std::string& text)
{
    return "<a href=\"#\">" + ToQString(text).toHtmlEscaped() + "</a>";
}

// Update calls this each time, so the box is refilled just when its texts differ. clear() also
// drops the current index, hence the index is set last in either case; an index outside the list
// leaves no choice shown.
void SetItems(QComboBox* box, const std::vector<std::string>& items, int index)
{
    const QSignalBlocker block(box);
    QStringList texts;
    for (const std::string& item : items)
    {
        texts << ToQString(item);
    }
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
    {
        current << box->itemText(i);
    }
    if (current != texts)
    {
        box->clear();
        box->addItems(texts);
    }
    box->setCurrentIndex(index);
}

// Blocking keeps toggled from reaching the presenter. In a radio group the button that loses its
// check is not blocked, but the window listens to the groups through idClicked, which a check set
// from code does not emit. The button must not be null: a group's button() gives null for an id it
// does not have.
void SetChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

void SetIndex(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

} // namespace

TfrmChordProgress::TfrmChordProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmWait");
    setWindowTitle("Please Wait");
    // Non-modal, so showing the box returns at once and the search behind it can go on.
    setModal(false);
    m_text = new QLabel(this);
    m_count = new QLabel(this);
    m_stop = new QPushButton("Stop Calculating Chords", this);
    m_stop->setObjectName("btnStop");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_count);
    layout->addWidget(m_stop);
    // Ties the box to its size hint: it grows when the count gets longer, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_stop, &QPushButton::clicked, this, &TfrmChordProgress::StopClicked);
}

void TfrmChordProgress::SetTexts(const QString& text, const QString& count)
{
    m_text->setText(text);
    m_count->setText(count);
}

// QDialog::reject is not called, so neither Escape nor the title bar's close button hides the box.
// It goes away when Update gets a screen with progressShown off.
void TfrmChordProgress::reject()
{
    emit StopClicked(); // Escape stops the search as the button does
}

std::optional<int> KeyDialogChooser::ChooseKey()
{
    return m_dialog.Execute(kChordKeyCaption);
}

// The dialog answers with a row and a value, which OneTimeCode turns into the duration code. A
// dialog left without a choice gives nullopt, so the caller can tell it from a code.
std::optional<std::string> NoteDialogChooser::ChooseCurrentDuration()
{
    const std::optional<neck::NoteChoice> choice =
        m_dialog.Execute(neck::NoteSelectMode::MakeCurrent);
    if (!choice)
    {
        return std::nullopt;
    }
    return neck::OneTimeCode(choice->row, choice->value);
}

// Choosers passed in are used as they are and stay the caller's; for a null one the window makes
// its own, backed by a real dialog. Those dialogs are children of the window, so Qt deletes them,
// while the adapters around them are held by this object.
TfrmChordCalc::TfrmChordCalc(notation::Prompter& prompter, platform::UiPump& pump,
                             const platform::Clock& clock, midi::TMidiOutputPort& port,
                             std::vector<std::string> formulaList,
                             std::vector<std::string> formulaNotes, KeyChooser* keys,
                             DurationChooser* durations, QWidget* parent)
    : QDialog(parent), m_picker(new TfrmSelectChordType(this))
{
    if (keys == nullptr)
    {
        m_ownKeys = std::make_unique<KeyDialogChooser>(*new neck::ui::TFrmSelectKey(this));
    }
    if (durations == nullptr)
    {
        m_ownDurations = std::make_unique<NoteDialogChooser>(*new neck::ui::TfrmNoteSelect(this));
    }
    setObjectName("frmChordCalc");
    // Filled after the two checks above, since it dereferences either the chooser passed in or the
    // one just made.
    const ChordCalcSeams seams{prompter,
                               pump,
                               clock,
                               port,
                               keys != nullptr ? *keys : *m_ownKeys,
                               *m_picker,
                               durations != nullptr ? *durations : *m_ownDurations};
    m_progress = new TfrmChordProgress(this);

    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    left->addWidget(BuildStandardGroup());
    left->addWidget(BuildUserGroup());
    auto* modeBox = new QGroupBox(this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    m_modes = new QButtonGroup(this);
    for (const char* caption : {"Standard Chords", "User-defined Chords (Advanced)"})
    {
        auto* radio = new QRadioButton(caption, modeBox);
        // The id is the number of buttons already in the group, so the captions get 0 and 1. These
        // ids are cast to ChordCalcMode and back, so the captions must stay in the order of that
        // enum.
        m_modes->addButton(radio, m_modes->buttons().size());
        modeLayout->addWidget(radio);
    }
    left->addWidget(modeBox);
    left->addWidget(BuildOptionsGroup());
    left->addStretch();

    auto* middle = new QVBoxLayout;
    columns->addLayout(middle, 1);
    m_list = new QListWidget(this);
    m_list->setObjectName("lbVoicing");
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The voicing lines pad their frets to a fixed width, so a fixed-pitch font makes them line up
    // as columns.
    m_list->setFont(fixed);
    m_list->setMinimumWidth(330);
    // With this policy the list's own actions, added below, form its right-click menu.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* selectAll = new QAction("Select All", m_list);
    auto* selectNone = new QAction("Select None", m_list);
    m_list->addAction(selectAll);
    m_list->addAction(selectNone);
    middle->addWidget(m_list, 1);
    m_count = new QLabel(this);
    m_count->setObjectName("lblChordCount");
    m_count->setAlignment(Qt::AlignCenter);
    middle->addWidget(m_count);
    auto* hint = new QLabel("(Double-click to exit and use one chord)", this);
    hint->setAlignment(Qt::AlignCenter);
    middle->addWidget(hint);
    m_duration = new QLabel(this);
    m_duration->setObjectName("lblSetDuration");
    m_duration->setAlignment(Qt::AlignCenter);
    middle->addWidget(m_duration);
    auto* buttons = new QHBoxLayout;
    middle->addLayout(buttons);
    auto* use = new QPushButton("Use Selected Chords", this);
    use->setObjectName("btnUseSelected");
    auto* closeUse = new QPushButton("Close and use selected chords", this);
    closeUse->setObjectName("BitBtnCloseUse");
    closeUse->setDefault(true);
    m_close = new QPushButton("Close", this);
    m_close->setObjectName("BitBtnClose");
    buttons->addWidget(use);
    buttons->addWidget(closeUse);
    buttons->addWidget(m_close);

    columns->addWidget(BuildChartGroup());

    // Comes after all the Build calls because the presenter gets this window as its view and the
    // view writes to those widgets. The connections follow later still: filling a combo box
    // selects its first item, and that change must not arrive as a user's choice.
    m_presenter = std::make_unique<ChordCalcPresenter>(*this, seams, std::move(formulaList),
                                                       std::move(formulaNotes));

    // The lambdas below keep a reference to the presenter itself, not to m_presenter, so the
    // pointer must not be given another presenter while the window lives.
    ChordCalcPresenter& p = *m_presenter;
    connect(m_modes, &QButtonGroup::idClicked, this,
            [&p](int id) { p.ModeChanged(static_cast<ChordCalcMode>(id)); });
    connect(m_rootLabel, &QLabel::linkActivated, this, [&p] { p.RootLabelClicked(); });
    connect(m_typeLabel, &QLabel::linkActivated, this, [&p] { p.ChordTypeLabelClicked(); });
    connect(m_userRoot, &QComboBox::currentIndexChanged, this,
            [&p](int index) { p.UserRootChanged(index); });
    for (int box = 0; box < kDegreeBoxCount; ++box)
    {
        // The box number is captured by copy: each lambda reports its own box, and the loop
        // variable is gone by the time a box is toggled.
        connect(m_degrees[static_cast<std::size_t>(box)], &QCheckBox::toggled, this,
                [&p, box](bool checked) { p.DegreeBoxChanged(box, checked); });
    }
    connect(m_rootOptions, &QButtonGroup::idClicked, this,
            [&p](int id) { p.RootOptionChanged(static_cast<RootChoice>(id)); });
    connect(m_insideUnplayed, &QCheckBox::toggled, this,
            [&p](bool on) { p.InsideUnplayedChanged(on); });
    connect(m_openStrings, &QCheckBox::toggled, this, [&p](bool on) { p.OpenStringsChanged(on); });
    connect(m_reach, &QComboBox::currentIndexChanged, this,
            [&p](int index) { p.ReachChanged(index); });
    connect(m_position, &QComboBox::currentIndexChanged, this,
            [&p](int index) { p.PositionChanged(index); });
    connect(m_playable, &QCheckBox::toggled, this, [&p](bool on) { p.PlayableShapesChanged(on); });
    // Both modes' buttons share one handler without an argument; which mode to calculate is what
    // the presenter last learned from ModeChanged or its session.
    connect(m_calculate, &QPushButton::clicked, this, &TfrmChordCalc::btnCalculateClick);
    connect(m_userCalculate, &QPushButton::clicked, this, &TfrmChordCalc::btnCalculateClick);
    // This click arrives while a search is still running, when the pump lets waiting events
    // through.
    connect(m_progress, &TfrmChordProgress::StopClicked, this, [&p] { p.StopClicked(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            &TfrmChordCalc::lbVoicingSelectionChange);
    connect(m_list, &QListWidget::itemClicked, this, &TfrmChordCalc::lbVoicingClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TfrmChordCalc::lbVoicingDblClick);
    connect(selectAll, &QAction::triggered, this, [&p] { p.SelectAllClicked(); });
    connect(selectNone, &QAction::triggered, this, [&p] { p.SelectNoneClicked(); });
    connect(m_duration, &QLabel::linkActivated, this, [&p] { p.SetDurationClicked(); });
    connect(m_chart, &ChordChartWidget::Clicked, this, [&p] { p.ChartClicked(); });
    connect(m_dotTypes, &QButtonGroup::idClicked, this, [&p](int id) { p.DotTypeChanged(id); });
    connect(use, &QPushButton::clicked, this, &TfrmChordCalc::btnUseSelectedClick);
    connect(closeUse, &QPushButton::clicked, this, &TfrmChordCalc::BitBtnCloseUseClick);
    connect(m_close, &QPushButton::clicked, this, &TfrmChordCalc::BitBtnCloseClick);

    // Up to here no radio button is checked and the labels are empty; this first pass gives every
    // control its state.
    Update(p.Screen());
}

TfrmChordCalc::~TfrmChordCalc() = default;

// Called once for each mode, with the mode captured so that the presenter knows which of the two
// melody groups has changed. The presenter does not exist yet at this point, so the lambdas go
// through this and read m_presenter when they fire. The combo boxes stay empty until ShowMelody
// fills them with signals blocked.
TfrmChordCalc::MelodyWidgets TfrmChordCalc::BuildMelody(QWidget* parent, ChordCalcMode mode)
{
    MelodyWidgets widgets;
    widgets.group = new QGroupBox(parent);
    // Without this the group would not paint its own background, and the colour ShowMelody puts in
    // its palette would not show.
    widgets.group->setAutoFillBackground(true);
    auto* layout = new QGridLayout(widgets.group);
    widgets.check = new QCheckBox(widgets.group);
    widgets.notes = new QComboBox(widgets.group);
    widgets.strings = new QComboBox(widgets.group);
    layout->addWidget(widgets.check, 0, 0, 1, 4);
    layout->addWidget(new QLabel("Melody note:", widgets.group), 1, 0);
    layout->addWidget(widgets.notes, 1, 1);
    layout->addWidget(new QLabel("On string:", widgets.group), 1, 2);
    layout->addWidget(widgets.strings, 1, 3);
    connect(widgets.check, &QCheckBox::toggled, this,
            [this, mode](bool checked) { m_presenter->MelodyChecked(mode, checked); });
    connect(widgets.notes, &QComboBox::currentIndexChanged, this,
            [this, mode](int index) { m_presenter->MelodyNoteChanged(mode, index); });
    connect(widgets.strings, &QComboBox::currentIndexChanged, this,
            [this, mode](int index) { m_presenter->MelodyStringChanged(mode, index); });
    return widgets;
}

QWidget* TfrmChordCalc::BuildStandardGroup()
{
    m_standard = new QGroupBox("Standard Chords", this);
    m_standard->setObjectName("GroupBoxFormula");
    auto* layout = new QGridLayout(m_standard);
    layout->addWidget(new QLabel("Root:", m_standard), 0, 0);
    m_rootLabel = new QLabel(m_standard);
    m_rootLabel->setObjectName("lblRoot");
    layout->addWidget(m_rootLabel, 0, 1);
    layout->addWidget(new QLabel("Chord Type:", m_standard), 1, 0);
    m_typeLabel = new QLabel(m_standard);
    m_typeLabel->setObjectName("lblChordType");
    layout->addWidget(m_typeLabel, 1, 1);
    m_standardMelody = BuildMelody(m_standard, ChordCalcMode::Standard);
    layout->addWidget(m_standardMelody.group, 2, 0, 1, 2);
    m_calculate = new QPushButton("Calculate Chords", m_standard);
    m_calculate->setObjectName("btnCalculate");
    layout->addWidget(m_calculate, 3, 0, 1, 2);
    return m_standard;
}

QWidget* TfrmChordCalc::BuildUserGroup()
{
    m_user = new QGroupBox("User-defined Chords (Advanced)", this);
    m_user->setObjectName("GroupBoxCustom");
    auto* layout = new QGridLayout(m_user);
    layout->addWidget(new QLabel("Root:", m_user), 0, 0);
    m_userRoot = new QComboBox(m_user);
    m_userRoot->setObjectName("cboCustomRoot");
    for (std::string_view root : UserModeRoots())
    {
        m_userRoot->addItem(ToQString(root));
    }
    // As many visible rows as items, so the drop-down opens without scrolling.
    m_userRoot->setMaxVisibleItems(m_userRoot->count());
    layout->addWidget(m_userRoot, 0, 1);
    // Root to 6th/bb7 on the left, Minor 7 to Sharp 13 on the right.
    constexpr int kLeftColumn = 10;
    for (int box = 0; box < kDegreeBoxCount; ++box)
    {
        auto* check =
            new QCheckBox(ToQString(DegreeBoxes()[static_cast<std::size_t>(box)].caption), m_user);
        m_degrees[static_cast<std::size_t>(box)] = check;
        const bool left = box < kLeftColumn;
        // Row 0 holds the root, so the degrees start at row 1 in both columns: box 9 lands in row
        // 10 on the left, box 10 in row 1 on the right. The melody group sits in row 13, which
        // leaves room for 12 boxes on the right.
        layout->addWidget(check, 1 + (left ? box : box - kLeftColumn), left ? 0 : 1);
    }
    // The root belongs to every formula, so its box cannot be clicked; its check mark is set by
    // Update.
    m_degrees[0]->setEnabled(false);
    m_userMelody = BuildMelody(m_user, ChordCalcMode::UserDefined);
    layout->addWidget(m_userMelody.group, 13, 0, 1, 2);
    m_userCalculate = new QPushButton("Calculate Chords", m_user);
    m_userCalculate->setObjectName("btnCalculateCustom");
    layout->addWidget(m_userCalculate, 14, 0, 1, 2);
    return m_user;
}

QWidget* TfrmChordCalc::BuildOptionsGroup()
{
    m_options = new QGroupBox("Chord Options", this);
    m_options->setObjectName("GroupBoxOptions");
    auto* layout = new QGridLayout(m_options);
    m_rootOptions = new QButtonGroup(this);
    int row = 0;
    for (const char* caption : {"Root on lowest String", "Put root anywhere", "Don't use a root"})
    {
        auto* radio = new QRadioButton(caption, m_options);
        radio->setToolTip(kCalculateHint);
        // The row doubles as the button id, 0 to 2, and is cast to RootChoice. The captions must
        // therefore follow that enum's order and stay the first rows of the group.
        m_rootOptions->addButton(radio, row);
        layout->addWidget(radio, row++, 0, 1, 2);
    }
    m_insideUnplayed = new QCheckBox("Include unplayed inside strings", m_options);
    m_openStrings = new QCheckBox("Include open strings for all positions", m_options);
    m_playable = new QCheckBox("Playable shapes", m_options);
    m_playable->setObjectName("chkPlayableShapes");
    m_playable->setToolTip("List every shape a hand can hold, easiest first");
    for (QCheckBox* box : {m_insideUnplayed, m_openStrings, m_playable})
    {
        // A box that already has its own text keeps it; the other two get the general hint.
        box->setToolTip(box->toolTip().isEmpty() ? kCalculateHint : box->toolTip());
        layout->addWidget(box, row++, 0, 1, 2);
    }
    layout->addWidget(new QLabel("Finger Reach:", m_options), row, 0);
    m_reach = new QComboBox(m_options);
    m_reach->setObjectName("cboReach");
    // The presenter is told the index, which is one less than the reach: "4" is index 3.
    for (int reach = 1; reach <= 8; ++reach)
    {
        m_reach->addItem(QString::number(reach));
    }
    m_reach->setMaxVisibleItems(m_reach->count());
    layout->addWidget(m_reach, row++, 1);
    layout->addWidget(new QLabel("Position:", m_options), row, 0);
    m_position = new QComboBox(m_options);
    m_position->setObjectName("cboPosition");
    // "ALL" comes first, so index 0 is the search over all positions.
    for (std::string_view position : PositionChoices())
    {
        m_position->addItem(ToQString(position));
    }
    m_position->setMaxVisibleItems(m_position->count());
    layout->addWidget(m_position, row++, 1);
    layout->addWidget(new QLabel("Tuning:", m_options), row, 0);
    m_tuning = new QLabel(m_options);
    m_tuning->setObjectName("lblTuning");
    layout->addWidget(m_tuning, row++, 1);
    return m_options;
}

QWidget* TfrmChordCalc::BuildChartGroup()
{
    m_chartGroup = new QGroupBox("Chord Chart", this);
    m_chartGroup->setObjectName("GroupBoxChart");
    auto* layout = new QVBoxLayout(m_chartGroup);
    m_chart = new ChordChartWidget(m_chartGroup);
    // Fixed, so the layout cannot stretch the chart. CopyChartPicture takes its size from here
    // too, which makes the clipboard picture 200 by 250.
    m_chart->setFixedSize(200, 250);
    layout->addWidget(m_chart);
    auto* play = new QLabel("<a href=\"#\">Click to play</a>", m_chartGroup);
    play->setAlignment(Qt::AlignCenter);
    layout->addWidget(play);
    // The link does the same as a click on the chart. It is connected before the presenter exists,
    // so it reads m_presenter when clicked.
    connect(play, &QLabel::linkActivated, this, [this] { m_presenter->ChartClicked(); });
    auto* dots = new QGroupBox("Dot Type", m_chartGroup);
    auto* dotLayout = new QHBoxLayout(dots);
    m_dotTypes = new QButtonGroup(this);
    for (std::size_t i = 0; i < kDotTypeCaptions.size(); ++i)
    {
        auto* radio = new QRadioButton(ToQString(kDotTypeCaptions[i]), dots);
        // The id is the caption's place in kDotTypeCaptions; the same number comes back as the
        // screen's dotType.
        m_dotTypes->addButton(radio, static_cast<int>(i));
        dotLayout->addWidget(radio);
    }
    layout->addWidget(dots);
    auto* copy = new QPushButton("Copy", m_chartGroup);
    copy->setObjectName("btnCopy");
    layout->addWidget(copy);
    layout->addStretch();
    connect(copy, &QPushButton::clicked, this, &TfrmChordCalc::btnCopyClick);
    return m_chartGroup;
}

// The session is opened first so that the window appears with its state already in place. exec()
// then blocks until Close calls done().
void TfrmChordCalc::Execute(const ChordCalcSession& session)
{
    m_presenter->Open(session);
    exec();
}

void TfrmChordCalc::Reset(const ChordCalcSession& session)
{
    m_presenter->Reset(session);
}

// Shows one mode's melody choice. The note and string boxes are filled even while disabled, so
// they hold the right items when the check box turns them on. White marks a group in use;
// otherwise it takes the window's own colour. The local palette hides the method of that name,
// hence this->palette().
void TfrmChordCalc::ShowMelody(MelodyWidgets& widgets, const MelodyChoice& melody)
{
    widgets.check->setText(ToQString(melody.caption));
    SetChecked(widgets.check, melody.checked);
    SetItems(widgets.notes, melody.notes, melody.noteIndex);
    SetItems(widgets.strings, melody.strings, melody.stringIndex);
    widgets.notes->setEnabled(melody.enabled);
    widgets.strings->setEnabled(melody.enabled);
    QPalette palette = widgets.group->palette();
    palette.setColor(QPalette::Window,
                     melody.enabled ? QColor(Qt::white) : this->palette().color(QPalette::Window));
    widgets.group->setPalette(palette);
}

// Writes the whole state on each call, whatever has changed. To keep frequent calls cheap, the
// costly parts are compared first: combo box items, voicing lines, the selection and the chart are
// left alone when equal.
void TfrmChordCalc::Update(const ChordCalcScreen& screen)
{
    setWindowTitle(ToQString(screen.caption));
    const bool standard = screen.mode == ChordCalcMode::Standard;
    SetChecked(m_modes->button(static_cast<int>(screen.mode)), true);
    // The group going away is hidden first: were both shown for a moment, the window would grow
    // to hold them and stay that tall.
    (standard ? m_user : m_standard)->setVisible(false);
    (standard ? m_standard : m_user)->setVisible(true);
    m_rootLabel->setText(Link(screen.rootLabel));
    m_typeLabel->setText(Link(screen.chordTypeLabel));
    ShowMelody(m_standardMelody, screen.standardMelody);
    SetIndex(m_userRoot, screen.userRootIndex);
    for (int box = 0; box < kDegreeBoxCount; ++box)
    {
        SetChecked(m_degrees[static_cast<std::size_t>(box)],
                   screen.degreeChecks[static_cast<std::size_t>(box)]);
    }
    ShowMelody(m_userMelody, screen.userMelody);
    SetChecked(m_rootOptions->button(static_cast<int>(screen.rootOption)), true);
    SetChecked(m_insideUnplayed, screen.insideUnplayed);
    SetChecked(m_openStrings, screen.openStrings);
    SetChecked(m_playable, screen.playableShapes);
    SetIndex(m_reach, screen.reachIndex);
    SetIndex(m_position, screen.positionIndex);
    m_tuning->setText(ToQString(screen.tuningCaption));

    {
        // Clearing, filling and selecting would otherwise emit itemSelectionChanged and send
        // half-built selections back to the presenter.
        const QSignalBlocker block(m_list);
        // An unchanged list is not rebuilt, since clear() would also lose the scroll position and
        // cost time with thousands of lines.
        if (screen.voicingLines != m_shownLines)
        {
            m_shownLines = screen.voicingLines;
            m_list->clear();
            for (const std::string& line : m_shownLines)
            {
                m_list->addItem(ToQString(line));
            }
        }
        // The selection is set in one step: line by line, each change costs as much as the whole
        // selection, and selecting thousands of shapes froze the window.
        QItemSelection wanted;
        const QAbstractItemModel* model = m_list->model();
        int runStart = -1;
        // Gathers neighbouring selected rows into ranges. The loop goes one past the last row,
        // where nothing counts as selected, so a run that reaches the end is closed as well. With
        // five rows selected as 0, 1, 1, 0, 1, row 3 closes the range 1-2 and the extra row 5
        // closes 4-4. Rows beyond the end of screen.selected count as not selected.
        for (int row = 0; row <= m_list->count(); ++row)
        {
            const auto index = static_cast<std::size_t>(row);
            const bool on = row < m_list->count() && index < screen.selected.size() &&
                            screen.selected[index];
            if (on && runStart < 0)
            {
                runStart = row;
            }
            else if (!on && runStart >= 0)
            {
                wanted.select(model->index(runStart, 0), model->index(row - 1, 0));
                runStart = -1;
            }
        }
        QItemSelectionModel* selection = m_list->selectionModel();
        // The comparison goes range by range in order, so an equal selection stored in other
        // pieces counts as different; that merely costs one more select.
        if (selection->selection() != wanted)
        {
            selection->select(wanted, QItemSelectionModel::ClearAndSelect);
        }
        if (screen.currentLine >= 0 && screen.currentLine < m_list->count())
        {
            // NoUpdate moves the current row without touching the selection set above; a plain
            // setCurrentRow would replace it with this single row. A currentLine outside the list
            // leaves the current row as it is.
            m_list->setCurrentRow(screen.currentLine, QItemSelectionModel::NoUpdate);
        }
    }
    m_count->setText(ToQString(screen.countLabel));
    m_duration->setText(Link(screen.durationLabel));

    m_chart->SetChart(screen.chart);
    m_chart->setVisible(screen.chartShown);
    SetChecked(m_dotTypes->button(screen.dotType), true);

    // Disabling a group disables what is in it. Enabling it again does not wake a child that was
    // disabled by itself, so the root's degree box and unused melody boxes stay off.
    for (QWidget* group : {static_cast<QWidget*>(m_standard), static_cast<QWidget*>(m_user),
                           static_cast<QWidget*>(m_options), static_cast<QWidget*>(m_chartGroup),
                           static_cast<QWidget*>(m_close)})
    {
        group->setEnabled(screen.controlsEnabled);
    }
    if (screen.progressShown)
    {
        m_progress->SetTexts(ToQString(screen.progressText), ToQString(screen.progressCount));
        // The texts change with each update, but the box is raised and activated just once, when
        // it appears; doing so every time would keep pulling the focus to it.
        if (!m_progress->isVisible())
        {
            m_progress->show();
            m_progress->raise();
            m_progress->activateWindow();
        }
    }
    else if (m_progress->isVisible())
    {
        m_progress->hide();
    }
}

// The picture is drawn anew in its clipboard form at the chart widget's size, not grabbed from the
// screen, so it works while the chart is hidden.
void TfrmChordCalc::CopyChartPicture(const TCurrChordBox& chart)
{
    QApplication::clipboard()->setImage(
        ChordChartImage(chart, m_chart->width(), m_chart->height()));
}

void TfrmChordCalc::Close(DialogResult result)
{
    // Calls done() directly because reject() is overridden below and would lead back to the
    // presenter instead of ending exec().
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmChordCalc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The search that starts by itself runs once the window is on screen.
    QTimer::singleShot(0, this, [this] { m_presenter->Shown(); });
}

bool TfrmChordCalc::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
    {
        m_presenter->Activated();
        // Clicking the main window during a search would leave the progress box without focus;
        // handing it back keeps Escape and the stop button at hand.
        if (m_progress->isVisible())
        {
            m_progress->activateWindow();
        }
    }
    return QDialog::event(event);
}

// Escape and the title bar's close button end up here, and take the same path as the Close button.
// The window stays open unless Close is then called, so the presenter has the last word.
void TfrmChordCalc::reject()
{
    m_presenter->CloseClicked();
}

void TfrmChordCalc::btnCalculateClick()
{
    m_presenter->CalculateClicked();
}

// Reports the full selection, one flag for each row in list order, which is the form Update reads
// back from screen.selected. The current row goes along because several rows can be selected at
// once; it is -1 when there is none.
void TfrmChordCalc::lbVoicingSelectionChange()
{
    std::vector<bool> selected;
    for (int row = 0; row < m_list->count(); ++row)
    {
        selected.push_back(m_list->item(row)->isSelected());
    }
    m_presenter->SelectionChanged(std::move(selected), m_list->currentRow());
}

// Needed beside the selection handler: clicking the one row that is already selected changes no
// selection, so no other call would report it.
void TfrmChordCalc::lbVoicingClick()
{
    m_presenter->VoicingClicked(m_list->currentRow());
}

// No row is passed, since the first click of the pair has already reported the selection and the
// current row.
void TfrmChordCalc::lbVoicingDblClick()
{
    m_presenter->ListDoubleClicked();
}

void TfrmChordCalc::btnUseSelectedClick()
{
    m_presenter->UseSelectedClicked();
}

void TfrmChordCalc::BitBtnCloseUseClick()
{
    m_presenter->CloseAndUseClicked();
}

void TfrmChordCalc::BitBtnCloseClick()
{
    m_presenter->CloseClicked();
}

void TfrmChordCalc::btnCopyClick()
{
    m_presenter->CopyClicked();
}

} // namespace quillon::chords::ui
