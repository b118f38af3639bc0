/*
 * Assembles the main window and ties its widgets to MainPresenter: signals and events become
 * presenter calls, and the presenter answers through the view methods that set the widgets. The
 * constructor's order matters, as the menus, neck, mixer and dialogs lean on what was made before
 * them. RecomputeLayout places the large areas by computed boxes, using the mode kept in
 * m_advanced, while Qt layouts arrange what is inside the groups. One event filter on the
 * application adds what signals don't offer, such as right clicks and hints. ShutDown ends the
 * work, both on closing and on destruction.
 */
#include <app/ui/main.h>

#include <app/core/MainLayout.h>
#include <app/core/ShellTexts.h>
#include <app/ui/NoteSelectAdapters.h>
#include <app/ui/aboutbox.h>
#include <app/ui/inputsingleline.h>
#include <app/ui/options.h>
#include <chords/ui/chordcalc.h>
#include <midi/ui/cmpPosDisplay.h>
#include <midi/ui/cmpTimeDisplay.h>
#include <mixer/ui/MixerPanel.h>
#include <neck/ui/NeckPanel.h>
#include <neck/ui/selectPatch.h>
#include <neck/ui/selecttuning.h>
#include <platform/qt/QtText.h>
#include <song/ui/EnterTempo.h>
#include <song/ui/EnterTimeSig.h>
#include <tablature/ui/tab.h>
#include <tools/Bookmarks.h>
#include <tools/ui/FindDlg.h>
#include <tools/ui/RepDlg.h>
#include <tools/ui/enternumber.h>
#include <tools/ui/micromanageline.h>
#include <tools/ui/notemath.h>
#include <widgets/ClickableLabel.h>
#include <widgets/QtColours.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <thread>

namespace quillon::app::ui
{

using platform::ToQString;
using widgets::ClickableLabel;
using widgets::QColorFromCode;
using widgets::SetTextColour;
using widgets::ToQColor;

namespace
{

QRect ToRect(const Box& box)
{
    return QRect(box.x, box.y, box.width, box.height);
}

// A clickable label in the play group's link style.
ClickableLabel* MakeLink(const char* text, const char* name, QWidget* parent)
{
    auto* label = new ClickableLabel(text, parent);
    label->setObjectName(name);
    SetTextColour(*label, Qt::darkBlue);
    return label;
}

} // namespace

// The parameter is moved into m_services first, so the later initialisers read the member.
// Prompter and file dialogs are taken from the services when given; otherwise the window's own
// stand in. m_ownDialogs has to exist before m_dialogs, which may refer to it. The editor starts
// without a parent and gets one in BuildEditorGroup.
TfrmMain::TfrmMain(MainWindowServices services)
    : m_services(std::move(services)), m_editor(new SongEditor), m_editorAdapter(*m_editor),
      m_messageBoxes(this), m_prompter(m_services.prompter ? *m_services.prompter : m_messageBoxes),
      m_ownDialogs(m_services.dialogs ? nullptr : std::make_unique<QtFileDialogs>(this)),
      m_dialogs(m_services.dialogs ? *m_services.dialogs : *m_ownDialogs)
{
    // The slots connected here use m_presenter when a signal arrives, not while connecting, so the
    // widgets can be built before it. No connected signal may fire until it exists.
    BuildWidgets();
    BuildMenus();
    // The mixer isn't built yet, so the presenter can't call view methods such as ShowMixer or
    // ShowPatch from its constructor.
    m_presenter = std::make_unique<MainPresenter>(
        MainServices{
            .settings = m_services.settings,
            .devices = m_services.devices,
            .folders = m_services.folders,
            .parameters = m_services.parameters,
            .editor = m_editorAdapter,
            .prompter = m_prompter,
            .files = m_files,
            .dialogs = m_dialogs,
            .pump = m_pump,
            .clock = m_clock,
            .shell = m_shell,
            .clipboard = m_clipboard,
            .editorCharacterLimit = SongEditor::kMaxLength,
            // The waiting loops let the window work, then rest a little instead of spinning.
            .idle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
            .recoveryFolder = m_services.recoveryFolder,
        },
        *this);
    // Neck before mixer: RecomputeLayout does nothing until m_neck is set, and checks m_mixer
    // separately.
    BuildNeckPanel();
    BuildMixerPanel();
    ConnectEditor();
    // One filter sees every widget's events (see eventFilter): the hints, the play buttons' right
    // click and the editor's first paint. A widget's own filter as well would see them twice.
    qApp->installEventFilter(this);
    // The designed 815 x 599 and the hint bar at the window's foot.
    resize(815, 599 + m_hintBar->sizeHint().height());
    // Smaller, the window scrolls its contents.
    setMinimumSize(320, 240);
    setAcceptDrops(true);
    // StartUp can already update the widgets, but the dialogs are made after it, so it must not
    // ask for one, for instance through RunTempoDialog.
    m_presenter->StartUp();
    CreateDialogs();
    m_positionTimer->start();
    StartRecoveryTimer();
}

TfrmMain::~TfrmMain()
{
    ShutDown();
    // The child widgets outlive the members; they must not reach the document on their way out.
    m_editorAdapter.SetTooLongListener({});
    disconnect(m_editor, nullptr, this, nullptr);
    disconnect(m_editor->document(), nullptr, this, nullptr);
    // Deleted by hand while the document and the presenter it was given are still alive. Left to
    // the QWidget destructor, it would go after the window's members.
    delete m_mixer;
    // RecomputeLayout tests this pointer, so a late resize skips the mixer.
    m_mixer = nullptr;
}

// Runs from closeEvent and again from the destructor. Stopping a stopped timer and removing an
// absent filter do nothing, and the presenter's ShutDown has to bear the second call as well.
void TfrmMain::ShutDown()
{
    if (m_positionTimer)
    {
        // Stopped first, so that no tick reaches a presenter that has shut down.
        m_positionTimer->stop();
    }
    m_presenter->ShutDown();
    qApp->removeEventFilter(this);
}

// The dialogs live as long as the window, made in the order the program has always used.
void TfrmMain::CreateDialogs()
{
    const QString title = ToQString(Document().ApplicationTitle());
    // The dialogs have both a unique_ptr and a Qt parent. The members are destroyed before the
    // window's base class deletes its children, and a dialog leaves its parent's list as it goes,
    // so none is deleted twice.
    m_aboutBox = std::make_unique<TAboutBox>(title, kProgramVersion, this);
    CreateChordCalculator();
    m_goToLineDialog = std::make_unique<tools::ui::TfrmEnterNumber>(this);
    m_timeSigDialog = std::make_unique<song::ui::TfrmEnterTimeSig>(m_prompter, this);
    m_findDialog = std::make_unique<tools::ui::TFindDlg>(m_presenter->Search().Find(), this);
    m_inputSingleLine = std::make_unique<TfrmInputSingleLine>(this);
    m_microManageDialog = std::make_unique<tools::ui::TFrmMicroManage>(this);
    m_noteMathDialog = std::make_unique<tools::ui::TfrmNoteMath>(m_shell, m_prompter, this);
    // The duration chooser is the neck's.
    m_durationPicker = std::make_unique<NoteSelectDurationPicker>(m_neck->NoteSelectDialog());
    m_optionsDialog = std::make_unique<TfrmOptions>(this);
    m_optionsDialog->onFontChanged = [this](int size, bool bold, int colour)
    { m_presenter->OptionsFontChanged(size, bold, colour); };
    m_optionsDialog->onPanic = [this] { m_presenter->StopAllSound(); };
    m_replaceDialog = std::make_unique<tools::ui::TRepDlg>(m_presenter->Search().Replace(), this);
    m_patchDialog =
        std::make_unique<neck::ui::TfrmSelectPatch>(OutputPort(), m_pump, m_clock, this);
    m_tuningDialog =
        std::make_unique<neck::ui::TfrmSelectTuning>(OutputPort(), m_pump, m_clock, this);
    m_tabWindow =
        std::make_unique<tablature::ui::TfrmTab>(m_prompter, m_dialogs, m_files, m_clipboard, this);
    m_tempoDialog = std::make_unique<song::ui::TFrmEnterTempo>(this);
}

// --- building ---------------------------------------------------------------------------------

void TfrmMain::BuildWidgets()
{
    // A window smaller than the layout needs (a small or high-density screen) scrolls it, so
    // every control stays in reach.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ScrollBoxMain");
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the contents grow with the window; scroll bars appear once it is smaller than their
    // minimum size.
    scroll->setWidgetResizable(true);
    auto* central = new QWidget;
    central->setObjectName("PanelMain");
    central->setMinimumSize(kMinimumWidth, kMinimumHeight);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    m_central = central;
    // PanelTop and PanelBottom get no Qt layout. RecomputeLayout sets their geometry and that of
    // the groups inside them.
    m_top = new QWidget(central);
    m_top->setObjectName("PanelTop");
    m_bottom = new QWidget(central);
    m_bottom->setObjectName("PanelBottom");

    BuildPlayGroup(m_top);
    m_advancedBox = new QCheckBox("Advanced Mode", m_top);
    m_advancedBox->setObjectName("chkAdvancedMode");
    m_advancedBox->setToolTip("Show the advanced controls and menu items");
    connect(m_advancedBox, &QCheckBox::toggled, this,
            [this](bool on) { m_presenter->AdvancedModeToggled(on); });
    BuildEditorGroup(m_top);
    BuildPages(m_bottom);

    // Made but not started here, since a tick needs the presenter. The constructor starts it after
    // StartUp, and it then ticks ten times a second until ShutDown.
    m_positionTimer = new QTimer(this);
    m_positionTimer->setInterval(100);
    connect(m_positionTimer, &QTimer::timeout, this, [this] { m_presenter->PositionTimerTick(); });
}

// The play group: "Play MIDI" and "Loop", the animate group, the tempo and time-signature
// labels, the position displays, the play settings, the line links and the quick commands.
void TfrmMain::BuildPlayGroup(QWidget* parent)
{
    m_playGroup = new QGroupBox("Play", parent);
    m_playGroup->setObjectName("GroupBoxPlay");
    auto* playLayout = new QVBoxLayout(m_playGroup);
    playLayout->setSpacing(2);
    playLayout->setContentsMargins(6, 4, 6, 4);
    m_playMidi = new QPushButton("Play MIDI", m_playGroup);
    m_playMidi->setObjectName("btnPlayMidi");
    m_playMidi->setToolTip("Left click: play the song. Right click: play the selected lines");
    SetTextColour(*m_playMidi, Qt::darkGreen);
    // A push button emits clicked for the left button alone, hence false; eventFilter catches the
    // right click and passes true.
    connect(m_playMidi, &QPushButton::clicked, this,
            [this] { m_presenter->PlayMidiClicked(false); });
    m_animateGroup = new QGroupBox("Animate Guitar", m_playGroup);
    m_animateGroup->setObjectName("GroupBoxAnimate");
    auto* animateLayout = new QHBoxLayout(m_animateGroup);
    animateLayout->setContentsMargins(6, 2, 6, 4);
    m_play = new QPushButton("Play", m_animateGroup);
    m_play->setObjectName("btnPlay");
    m_play->setToolTip("Left click: play from the first line. Right click: play from the caret");
    SetTextColour(*m_play, Qt::darkGreen);
    connect(m_play, &QPushButton::clicked, this,
            [this] { m_presenter->PlayAnimatedClicked(false); });
    animateLayout->addWidget(m_play);
    m_loop = new QCheckBox("Loop", m_playGroup);
    m_loop->setObjectName("chkLoop");
    // These three make m_tempoLabel, m_sigRow, m_playSettings and m_quickCommands, which the
    // layout below takes in. They need m_playGroup as their parent, so they can't run earlier.
    BuildSongLabels();
    BuildPlaySettings();
    BuildQuickCommands();

    m_lineRow = new QHBoxLayout;
    auto* newLine = MakeLink("New Line", "lblNewLine", m_playGroup);
    connect(newLine, &ClickableLabel::Clicked, this, [this] { m_presenter->NewLineClicked(); });
    auto* deleteLine = MakeLink("Delete Line", "lblDeleteLine", m_playGroup);
    connect(deleteLine, &ClickableLabel::Clicked, this,
            [this] { m_presenter->DeleteLineClicked(); });
    m_lineRow->addWidget(newLine);
    m_lineRow->addSpacing(8);
    m_lineRow->addWidget(deleteLine);
    m_lineRow->addSpacing(8);

    auto* playRow = new QHBoxLayout;
    playRow->addWidget(m_playMidi);
    playRow->addWidget(m_loop);
    playLayout->addLayout(playRow);
    playLayout->addWidget(m_animateGroup);
    // ShowAdvancedMode turns this row: tempo and time signature stand side by side in advanced
    // mode and one above the other otherwise.
    m_songRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_songRow->setSpacing(10);
    m_songRow->addWidget(m_tempoLabel);
    m_songRow->addLayout(m_sigRow);
    playLayout->addLayout(m_songRow);
    auto* displays = new QHBoxLayout;
    m_posDisplay = new midi::ui::TPosDisplay(m_playGroup);
    m_posDisplay->setObjectName("PosDisplay1");
    m_timeDisplay = new midi::ui::TTimeDisplay(m_playGroup);
    m_timeDisplay->setObjectName("TimeDisplay1");
    // The two displays are of different classes, and a braced list in a loop needs one type, hence
    // the casts.
    for (QWidget* display :
         {static_cast<QWidget*>(m_posDisplay), static_cast<QWidget*>(m_timeDisplay)})
    {
        display->setMinimumHeight(22);
        displays->addWidget(display);
    }
    playLayout->addLayout(displays);
    playLayout->addWidget(m_playSettings);
    m_lineRow->addStretch();
    playLayout->addLayout(m_lineRow);
    playLayout->addWidget(m_quickCommands);
    // Takes the spare height at the bottom, so the rows above stay packed together.
    playLayout->addStretch();
}

// "Tempo: 120" and "Time Sig: 4/4": each opens its dialog.
void TfrmMain::BuildSongLabels()
{
    auto* tempo = new ClickableLabel("Tempo: 120", m_playGroup);
    tempo->setObjectName("lblTempo");
    tempo->setToolTip("Click to change the tempo");
    connect(tempo, &ClickableLabel::Clicked, this, [this] { m_presenter->TempoLabelClicked(); });
    m_tempoLabel = tempo;
    m_sigRow = new QHBoxLayout;
    m_sigRow->setSpacing(0);
    // Four labels instead of one, so that ShowTimeSignature can replace the two figures alone. A
    // click on any of the four opens the same dialog.
    const std::pair<const char*, const char*> kParts[] = {
        {"Time Sig: ", "LabelTimeSigLabel"},
        {"4", "LabelSigUpper"},
        {"/", "LabelSlash"},
        {"4", "LabelSigLower"},
    };
    QFont bold = tempo->font();
    bold.setBold(true);
    tempo->setFont(bold);
    std::vector<QLabel*> parts;
    for (const auto& [text, name] : kParts)
    {
        auto* label = new ClickableLabel(text, m_playGroup);
        label->setObjectName(name);
        label->setToolTip("Click to change the time signature");
        label->setFont(bold);
        connect(label, &ClickableLabel::Clicked, this,
                [this] { m_presenter->TimeSigLabelClicked(); });
        m_sigRow->addWidget(label);
        parts.push_back(label);
    }
    m_sigRow->addStretch();
    // The order of kParts fixes these indices: for 6/8, the 6 belongs in parts[1] and the 8 in
    // parts[3].
    m_timeSigLabel = parts[0];
    m_sigUpper = parts[1];
    m_slash = parts[2];
    m_sigLower = parts[3];
}

// "Metronome", "Count In" and its bars box; the song key joins them with the mixer.
void TfrmMain::BuildPlaySettings()
{
    m_playSettings = new QGroupBox("Play Settings", m_playGroup);
    m_playSettings->setObjectName("GroupBoxPlaySettings");
    m_playSettingsLayout = new QGridLayout(m_playSettings);
    m_playSettingsLayout->setContentsMargins(6, 2, 6, 4);
    m_playSettingsLayout->setVerticalSpacing(2);
    m_metronome = new QCheckBox("Metronome", m_playSettings);
    m_metronome->setObjectName("chkMetronome");
    m_countIn = new QCheckBox("Count In", m_playSettings);
    m_countIn->setObjectName("chkCountIn");
    m_countInBars = new QSpinBox(m_playSettings);
    m_countInBars->setObjectName("UpDownCountIn");
    // Set before the connection below. The range lifts the box from its initial 0 to 1, and that
    // valueChanged would otherwise reach a presenter that doesn't exist yet.
    m_countInBars->setRange(1, 8);
    // Stays off until ShowPlaySettings says that the count-in bars can be chosen.
    m_countInBars->setEnabled(false);
    connect(m_metronome, &QCheckBox::toggled, this,
            [this](bool on) { m_presenter->MetronomeToggled(on); });
    connect(m_countIn, &QCheckBox::toggled, this,
            [this](bool on) { m_presenter->CountInToggled(on); });
    connect(m_countInBars, &QSpinBox::valueChanged, this,
            [this](int bars) { m_presenter->CountInBarsChanged(bars); });
    // Row 0 holds these three; BuildMixerPanel later fills row 1 with the song key.
    m_playSettingsLayout->addWidget(m_metronome, 0, 0);
    m_playSettingsLayout->addWidget(m_countIn, 0, 1);
    m_playSettingsLayout->addWidget(m_countInBars, 0, 2);
}

// "Duplicate (Ctrl+D)", "Group Lines By Bars (Alt+RMB)", "Set Bookmark (Shift+Ctrl F4)",
// "Play from Bookmark (F4)" and "Save (Ctrl+S)", a point smaller and the two short ones side by
// side, so that they fit under the play settings at the window's smallest size.
void TfrmMain::BuildQuickCommands()
{
    m_quickCommands = new QWidget(m_playGroup);
    m_quickCommands->setObjectName("PanelQuickCommands");
    QFont small = m_quickCommands->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    // The labels made below inherit this font from their parent, so a 9-point desktop font gives
    // 8-point links.
    m_quickCommands->setFont(small);
    auto* quickLayout = new QGridLayout(m_quickCommands);
    quickLayout->setHorizontalSpacing(8);
    quickLayout->setVerticalSpacing(0);
    quickLayout->setContentsMargins(0, 0, 0, 0);
    struct QuickCommand
    {
        const char* text;
        const char* name;
        // A pointer to a presenter method lets one loop connect the whole table; it fits methods
        // that take no arguments and return nothing.
        void (MainPresenter::*clicked)();
        int row;
        int column;
    };
    static constexpr QuickCommand kCommands[] = {
        {"Duplicate (Ctrl+D)", "lblDuplicate", &MainPresenter::DuplicateLabelClicked, 0, 0},
        {"Save (Ctrl+S)", "lblSave", &MainPresenter::SaveLabelClicked, 0, 1},
        {"Group Lines By Bars (Alt+RMB)", "lblGroupLines", &MainPresenter::GroupLinesLabelClicked,
         1, 0},
        {"Set Bookmark (Shift+Ctrl F4)", "lblSetBookmark", &MainPresenter::SetBookmarkLabelClicked,
         2, 0},
        {"Play from Bookmark (F4)", "lblPlayFromBookmark", &MainPresenter::PlayFromBookmarkClicked,
         3, 0},
    };
    for (const QuickCommand& command : kCommands)
    {
        auto* label = MakeLink(command.text, command.name, m_quickCommands);
        // The method pointer is copied into the slot and the presenter is looked up at the click.
        // The unary star binds before .*, and unique_ptr offers no ->* that would shorten this.
        connect(label, &ClickableLabel::Clicked, this,
                [this, clicked = command.clicked] { (*m_presenter.*clicked)(); });
        // The long ones take the whole row.
        quickLayout->addWidget(label, command.row, command.column, 1, command.row == 0 ? 1 : 3);
    }
    // The third column has no widget of its own in row 0 and takes the spare width, which keeps
    // the two short links together on the left.
    quickLayout->setColumnStretch(2, 1);
    // The name has to match its entry in kCommands, because findChild returns null for a name it
    // doesn't find.
    m_quickCommands->findChild<QWidget*>("lblSetBookmark")
        ->setToolTip(ToQString(tools::kSetBookmarkHint));
}

// The editor with the position panels above it and the status panels below.
void TfrmMain::BuildEditorGroup(QWidget* parent)
{
    m_editorGroup = new QGroupBox(parent);
    m_editorGroup->setObjectName("GroupBoxEditor");
    m_positionBar = new QStatusBar(m_editorGroup);
    m_positionBar->setObjectName("StatusBarTop");
    m_positionBar->setSizeGripEnabled(false);
    const char* const kPositionNames[] = {"Bar: 0", "Beat: 0", "Tick: 0", "Time: 00:00:00.00"};
    // kPositionNames needs a start text for each panel, in the order in which ShowPositionPanels
    // later fills them.
    for (std::size_t i = 0; i < m_positionPanels.size(); ++i)
    {
        m_positionPanels[i] = new QLabel(kPositionNames[i], m_positionBar);
        // The fourth panel is the time, whose text is longer than a bar, beat or tick.
        m_positionPanels[i]->setMinimumWidth(i == 3 ? 130 : 70);
        m_positionBar->addWidget(m_positionPanels[i]);
    }
    // From here on the group owns the editor, which was created without a parent.
    m_editor->setParent(m_editorGroup);
    m_editor->setObjectName("MemoSong");
    // The editor sends a signal instead of opening its own menu; BuildMenus turns that signal into
    // EditorMenuRequested.
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drawn only while the editor is empty; it is no text of the song.
    m_editor->setPlaceholderText(ToQString(kEditorPlaceholder));
    m_bottomBar = new QStatusBar(m_editorGroup);
    m_bottomBar->setObjectName("StatusBarBottom");
    m_bottomBar->setSizeGripEnabled(false);
    // Panel widths by StatusPanel; the hidden ones have none. The hints and note names get the
    // whole width of the window, in the status bar at its foot.
    const int kPanelWidths[] = {110, 16, 90, 70, 0, 0, 0, 0};
    m_hintBar = statusBar();
    m_hintBar->setObjectName("StatusBarHints");
    // A panel goes one of three ways: the hint to the window's foot, one with a width to the
    // editor's bottom bar, and one with width 0 out of sight. The hidden ones still exist, so
    // SetStatusPanel can be called for them too. kPanelWidths needs an entry for each panel.
    for (std::size_t i = 0; i < m_panels.size(); ++i)
    {
        m_panels[i] = new QLabel(m_bottomBar);
        m_panels[i]->setObjectName(QString("StatusPanel%1").arg(i));
        if (i == static_cast<std::size_t>(song::StatusPanel::Hint))
        {
            // A long hint never widens the window.
            m_panels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            m_hintBar->addWidget(m_panels[i], 1);
        }
        else if (kPanelWidths[i] > 0)
        {
            m_panels[i]->setMinimumWidth(kPanelWidths[i]);
            m_bottomBar->addWidget(m_panels[i]);
        }
        else
        {
            // No layout places this label, so without hide() it would appear in the bar's top left
            // corner.
            m_panels[i]->hide();
        }
    }
}

// The tab pages: one page for the tab with the neck, the bar/beat panel and the mixer.
void TfrmMain::BuildPages(QWidget* parent)
{
    m_pages = new QTabWidget(parent);
    m_pages->setObjectName("PageControl1");
    // Made without a parent; addTab gives it to the tab widget. BuildBarBeatPanel needs it
    // afterwards as the parent of its panel.
    m_page = new QWidget;
    m_page->setObjectName("TabSheet1");
    m_pages->addTab(m_page, "Guitar");
    QFont tabFont = m_pages->tabBar()->font();
    tabFont.setBold(true);
    m_pages->tabBar()->setFont(tabFont);
    BuildBarBeatPanel();
}

// The large bar and beat shown in place of the neck while the MIDI playback runs: light figures
// on a dark face, so the first beat's yellow and the other beats' silver both read clearly.
void TfrmMain::BuildBarBeatPanel()
{
    m_barBeatPanel = new QWidget(m_page);
    m_barBeatPanel->setObjectName("PanelBarBeat");
    // A child widget doesn't paint its palette's window colour unless this is on, and the dark
    // face would be missing.
    m_barBeatPanel->setAutoFillBackground(true);
    QPalette face = m_barBeatPanel->palette();
    face.setColor(QPalette::Window, QColor(32, 32, 32));
    face.setColor(QPalette::WindowText, QColor(230, 230, 230));
    m_barBeatPanel->setPalette(face);
    auto* barBeatLayout = new QHBoxLayout(m_barBeatPanel);
    barBeatLayout->setSpacing(12);
    m_largeBar = new QLabel("0", m_barBeatPanel);
    m_largeBar->setObjectName("LabelLargeBar");
    m_largeBeat = new QLabel("1", m_barBeatPanel);
    m_largeBeat->setObjectName("LabelLargeBeat");
    m_lastBar = new QLabel("0", m_barBeatPanel);
    m_lastBar->setObjectName("LabelLastBar");
    QFont large = m_largeBar->font();
    large.setPointSize(28);
    large.setBold(true);
    for (QLabel* label : {m_largeBar, m_largeBeat})
    {
        label->setFont(large);
        label->setMinimumWidth(70);
        label->setAlignment(Qt::AlignCenter);
    }
    barBeatLayout->addStretch();
    barBeatLayout->addWidget(new QLabel("Bar", m_barBeatPanel));
    barBeatLayout->addWidget(m_largeBar);
    barBeatLayout->addWidget(new QLabel("Beat", m_barBeatPanel));
    barBeatLayout->addWidget(m_largeBeat);
    barBeatLayout->addWidget(new QLabel("Last bar:", m_barBeatPanel));
    barBeatLayout->addWidget(m_lastBar);
    barBeatLayout->addStretch();
    // ShowBarBeatPanel swaps it with the neck.
    m_barBeatPanel->hide();
}

// The mixer below the neck; its song key box moves into the play settings.
void TfrmMain::BuildMixerPanel()
{
    // Needs the presenter, which is passed by reference, and m_page from BuildPages.
    m_mixer = new mixer::ui::MixerPanel(Document(), *m_presenter, m_page);
    connect(m_mixer, &mixer::ui::MixerPanel::PatchLabelClicked, this,
            [this] { m_presenter->SelectPatchClicked(); });
    connect(m_mixer, &mixer::ui::MixerPanel::TuningLabelClicked, this,
            [this] { m_presenter->SelectTuningClicked(); });
    m_playSettingsLayout->addWidget(new QLabel("Song Key:", m_playSettings), 1, 0);
    // Adding the box to this layout makes it a child of the play settings. Hiding or disabling the
    // mixer no longer carries over to it through Qt's parent rules, while ShowSongKey still
    // reaches it by way of the mixer.
    m_playSettingsLayout->addWidget(m_mixer->SongKeyWidget(), 1, 1, 1, 2, Qt::AlignLeft);
}

// Turns the kMainMenus table into menus and fills three lists on the way: m_advancedActions for
// ShowAdvancedMode, m_editingActions for ShowPlaybackLock and m_actions for finding an action by
// its command.
void TfrmMain::BuildMenus()
{
    for (const Menu& menu : kMainMenus)
    {
        QMenu* qmenu = menuBar()->addMenu(ToQString(menu.text));
        if (!menu.objectName.empty())
        {
            qmenu->setObjectName(ToQString(menu.objectName));
        }
        if (menu.advancedOnly)
        {
            // Hiding a menu's own action takes the whole menu off the bar.
            m_advancedActions.push_back(qmenu->menuAction());
        }
        AddMenuItems(qmenu, menu.items, menu.advancedOnly);
    }
    // at() throws if the table has no such item, so Undo and Redo have to stay in kMainMenus.
    QAction* undo = m_actions.at(MainCommand::Undo);
    connect(m_editor, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    // undoAvailable reports changes and not the state at the start, so the action is switched off
    // by hand for the empty history.
    undo->setEnabled(false);
    QAction* redo = m_actions.at(MainCommand::Redo);
    connect(m_editor, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    redo->setEnabled(false);
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point)
            {
                // The point is relative to the viewport. It is kept in screen coordinates because
                // the presenter decides on the menu first, and ShowEditorMenu is then called
                // without a position.
                m_editorMenuAt = m_editor->viewport()->mapToGlobal(point);
                m_presenter->EditorMenuRequested();
            });
}

// Calls itself for submenus. advancedOnly comes from the top menu and is passed down unchanged, so
// items at any depth know that their menu is hidden as a whole.
void TfrmMain::AddMenuItems(QMenu* menu, std::span<const MenuItem> items, bool advancedOnly)
{
    for (const MenuItem& item : items)
    {
        if (!item.submenu.empty())
        {
            AddMenuItems(menu->addMenu(ToQString(item.text)), item.submenu, advancedOnly);
            continue;
        }
        if (item.command == MainCommand::Separator)
        {
            menu->addSeparator();
            continue;
        }
        if (item.command == MainCommand::RecentFiles)
        {
            // One table item stands for the whole list of recent files. Its actions are made once
            // and start hidden; ShowRecentFiles then sets text and visibility. The index i is what
            // RecentClicked receives, so the first file is 0 although its name is Recent1.
            for (int i = 0; i < song::kRecentFileCount; ++i)
            {
                QAction* recent = menu->addAction(QString("Recent%1").arg(i + 1));
                recent->setObjectName(QString("Recent%1").arg(i + 1));
                recent->setVisible(false);
                connect(recent, &QAction::triggered, this,
                        [this, i] { m_presenter->RecentClicked(i); });
                m_recent[static_cast<std::size_t>(i)] = recent;
            }
            continue;
        }
        QAction* action = menu->addAction(ToQString(item.text));
        if (!item.shortcut.empty())
        {
            // The text may name several shortcuts, parted by a semicolon and a space: "Ctrl+Y;
            // Ctrl+Shift+Z" gives two that both trigger the action.
            action->setShortcuts(QKeySequence::listFromString(ToQString(item.shortcut)));
        }
        if (!item.objectName.empty())
        {
            action->setObjectName(ToQString(item.objectName));
        }
        // Inside a menu of advanced mode only, the menu itself hides its items.
        if (item.advancedOnly && !advancedOnly)
        {
            m_advancedActions.push_back(action);
        }
        if (item.editing)
        {
            // Shortcuts of the editor's own work inside it; the menu's would fire twice.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // Both kinds are switched off while playback locks editing; the shortcut rule above is for
        // the editor's own commands alone.
        if (item.editing || item.locked)
        {
            m_editingActions.push_back(action);
        }
        if (item.anytime)
        {
            // The window holds it too, so its shortcut works while the menu bar is locked.
            addAction(action);
        }
        // Command and caption are captured by value, since item ends with the loop. The caption is
        // a view, so the table's text has to outlive the actions. It is passed along because items
        // that share a command differ in their text.
        const MainCommand command = item.command;
        const std::string_view caption = item.text;
        connect(action, &QAction::triggered, this,
                [this, command, caption] { m_presenter->Command(command, caption); });
        // Several transpositions share a command; the first item stands for them.
        m_actions.try_emplace(command, action);
    }
}

void TfrmMain::ConnectEditor()
{
    m_editorAdapter.SetTooLongListener([this] { m_presenter->EditorChangeTooLong(); });
    connect(m_editor, &SongEditor::editedByUser, this,
            [this] { m_presenter->EditorEditedByUser(); });
    // The presenter learns just whether the key may have changed the line: Up and Down give true,
    // Left gives false.
    connect(m_editor, &SongEditor::keyReleased, this,
            [this](int key)
            { m_presenter->EditorKeyReleased(key == Qt::Key_Up || key == Qt::Key_Down); });
    connect(m_editor, &SongEditor::mouseReleased, this,
            [this] { m_presenter->EditorMouseReleased(); });
    // Unlike a signal for typing, this one also fires when the program sets the text.
    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { m_presenter->EditorTextChanged(); });
    // A plain caret move emits this signal, while a change of selection is reported by the next
    // one. Both lead to the same handler, and one user action can run it twice.
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { m_presenter->EditorSelectionChanged(); });
    connect(m_editor, &QPlainTextEdit::selectionChanged, this,
            [this] { m_presenter->EditorSelectionChanged(); });
    connect(m_editor, &SongEditor::overwriteToggled, this,
            [this](bool overwrite) { m_presenter->OverwriteToggled(overwrite); });
}

// Measures the parts whose height depends on the fonts, lets ComputeMainLayout work out the boxes
// and applies them. It must run again after a change of size, mode or visible parts, since no Qt
// layout does this work.
void TfrmMain::RecomputeLayout()
{
    // Resize events can come while the window is still being built, before the widgets used below
    // exist.
    if (!m_central || !m_neck)
    {
        return;
    }
    // The size of the scrolled contents, not of the window: menu bar and hint bar are outside it,
    // and it can be larger than what is visible.
    const QSize size = m_central->size();
    LayoutMetrics metrics;
    // A floor for small fonts: a bar that asks for 17 pixels still gets 20.
    metrics.statusBarHeight = std::max(m_bottomBar->sizeHint().height(), 20);
    metrics.tabBarHeight = m_pages->tabBar()->sizeHint().height();
    metrics.modeBoxHeight = m_advancedBox->sizeHint().height();
    metrics.buttonPanelHeight = std::max(m_noteValuePanel->sizeHint().height(), 26);
    metrics.scaleBarHeight = m_scaleBar->sizeHint().height();
    const MainLayout l = ComputeMainLayout(size.width(), size.height(), m_advanced, metrics);
    m_top->setGeometry(ToRect(l.topPanel));
    m_bottom->setGeometry(ToRect(l.bottomPanel));
    m_playGroup->setGeometry(ToRect(l.playGroup));
    m_advancedBox->setGeometry(ToRect(l.advancedModeBox));
    m_temporaryDuration->setGeometry(ToRect(l.temporaryDuration));
    m_noteValuePanel->setGeometry(ToRect(l.noteValuePanel));
    m_editorGroup->setGeometry(ToRect(l.editorGroup));
    m_positionBar->setGeometry(ToRect(l.positionBar));
    m_editor->setGeometry(ToRect(l.editor));
    m_bottomBar->setGeometry(ToRect(l.bottomBar));
    m_pages->setGeometry(ToRect(l.pages));
    m_neckArea->setGeometry(ToRect(l.neck));
    m_scaleBar->setGeometry(ToRect(l.scaleBar));
    // The same box as the neck, since the two take turns in one place.
    m_barBeatPanel->setGeometry(ToRect(l.neck));
    if (m_mixer)
    {
        m_mixer->setGeometry(ToRect(l.mixerGroup));
    }
}

QLabel* TfrmMain::Panel(song::StatusPanel panel) const
{
    // The enum's value is the index, and at() throws for one outside the array.
    return m_panels.at(static_cast<std::size_t>(panel));
}

// --- MainView: the window ---------------------------------------------------------------------

void TfrmMain::SetApplicationTitle(std::string_view title)
{
    // Not Qt's application display name: Qt would append that to every caption.
    m_messageBoxes.SetCaption(ToQString(title));
    setWindowTitle(ToQString(title));
}

void TfrmMain::SetWindowCaption(std::string_view caption)
{
    // "[*]" is where Qt shows the modified mark; one in a file name is doubled to stay text.
    QString text = ToQString(caption);
    // The mark added at the end is the live one: a caption "a[*]b" becomes "a[*][*]b[*]", shown as
    // a[*]b, with an asterisk behind it while the window is modified.
    text.replace("[*]", "[*][*]");
    setWindowTitle(text + "[*]");
}

void TfrmMain::ShowWindowModified(bool modified)
{
    // Takes effect through the "[*]" that SetWindowCaption puts in the title; the title from
    // SetApplicationTitle has none.
    setWindowModified(modified);
}

void TfrmMain::ShowAdvancedMode(bool advanced)
{
    // Stored before anything else, because RecomputeLayout reads it at the end.
    m_advanced = advanced;
    if (m_advancedBox->isChecked() != advanced)
    {
        // Without the blocker, setChecked would emit toggled and send the presenter its own
        // decision back as if the user had clicked.
        const QSignalBlocker block(m_advancedBox);
        m_advancedBox->setChecked(advanced);
    }
    // The neck's temporary duration box and the mixer are in this list, so both have to be built
    // before the first call.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_quickCommands), static_cast<QWidget*>(m_playSettings),
          static_cast<QWidget*>(m_mixer), static_cast<QWidget*>(m_positionBar),
          static_cast<QWidget*>(m_bottomBar), static_cast<QWidget*>(m_hintBar),
          static_cast<QWidget*>(m_temporaryDuration)})
    {
        widget->setVisible(advanced);
    }
    for (QAction* action : m_advancedActions)
    {
        action->setVisible(advanced);
    }
    m_songRow->setDirection(advanced ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_songRow->setSpacing(advanced ? 10 : 2);
    // Comes after the widgets are shown or hidden, as it measures the play group and checks the
    // hint bar. RecomputeLayout follows even if the window kept its size, because the mode alone
    // changes the boxes.
    FitHeightToPlayGroup();
    RecomputeLayout();
}

// The play group's controls need their height with the fonts in use (more in advanced mode):
// below it the contents scroll instead of squeezing them. A window that showed everything grows
// to go on doing so, as far as its screen lets it.
void TfrmMain::FitHeightToPlayGroup()
{
    // The cast relies on BuildWidgets having made a QScrollArea the central widget.
    auto* scroll = static_cast<QScrollArea*>(centralWidget());
    // A scroll range of 0 means that nothing was cut off. It has to be read before the new minimum
    // height changes the range. A window not yet on screen counts as showing everything.
    const bool showedAll = !isVisible() || scroll->verticalScrollBar()->maximum() == 0;
    const int needed = MinimumLayoutHeight(m_playGroup->minimumSizeHint().height());
    m_central->setMinimumHeight(needed);
    // A window that was already scrolling was made small on purpose or by its screen, and a
    // maximized or full-screen one has its size set from outside, so these keep their height.
    if (!showedAll || isMaximized() || isFullScreen())
    {
        return;
    }
    // What the window needs besides its contents. isHidden() follows the setVisible call in
    // ShowAdvancedMode even before the window is on screen, when isVisible() would still say
    // false.
    const int chrome = menuBar()->sizeHint().height() +
                       (m_hintBar->isHidden() ? 0 : m_hintBar->sizeHint().height());
    int wanted = needed + chrome;
    if (isVisible() && screen())
    {
        // The title bar and frame count against the screen too. With 1040 pixels available and 30
        // of frame, a wanted height of 1050 is cut to 1010.
        wanted = std::min(wanted, screen()->availableGeometry().height() -
                                      (frameGeometry().height() - height()));
    }
    // Grows the window but never shrinks it, so leaving advanced mode keeps the height.
    if (height() < wanted)
    {
        resize(width(), wanted);
    }
}

void TfrmMain::ShowEditorFont(const EditorFont& font)
{
    QFont qfont(ToQString(font.name));
    // If the named font isn't installed, Qt looks for a fixed-width one instead, and characters in
    // the same column still line up.
    qfont.setStyleHint(QFont::Monospace);
    qfont.setPointSize(font.size);
    qfont.setBold(font.style.bold);
    qfont.setItalic(font.style.italic);
    qfont.setUnderline(font.style.underline);
    qfont.setStrikeOut(font.style.strikeOut);
    m_editor->setFont(qfont);
    // The palette is copied, changed and set back, so the editor's other colours stay as they are.
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, QColorFromCode(font.colour));
    m_editor->setPalette(palette);
}

void TfrmMain::SetStatusPanel(song::StatusPanel panel, std::string_view text)
{
    Panel(panel)->setText(ToQString(text));
}

void TfrmMain::ShowPositionPanels(const std::array<std::string, 4>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        m_positionPanels[i]->setText(ToQString(texts[i]));
    }
}

void TfrmMain::ShowPlaySettings(const PlaySettingsScreen& screen)
{
    // The blockers hold until the method ends. Without them, setting 3 bars here would call
    // CountInBarsChanged(3) as if the user had done it.
    const QSignalBlocker metronome(m_metronome);
    const QSignalBlocker countIn(m_countIn);
    const QSignalBlocker bars(m_countInBars);
    m_metronome->setChecked(screen.metronome);
    m_countIn->setChecked(screen.countIn);
    m_countIn->setEnabled(screen.countInEnabled);
    m_countInBars->setValue(screen.countInBars);
    m_countInBars->setEnabled(screen.countInBarsEnabled);
}

void TfrmMain::ShowRecentFiles(const RecentMenu& items)
{
    for (std::size_t i = 0; i < m_recent.size(); ++i)
    {
        // Each with its number as its access key, as desktop programs number their recent files.
        m_recent[i]->setText(QString("&%1 ").arg(i + 1) + ToQString(items[i].caption));
        m_recent[i]->setVisible(items[i].visible);
    }
}

// --- MainView: what the song document shows ---------------------------------------------------

void TfrmMain::ShowTempo(std::string_view label)
{
    m_tempoLabel->setText(ToQString(label));
}

void TfrmMain::ShowTimeSignature(std::string_view upper, std::string_view lower)
{
    m_sigUpper->setText(ToQString(upper));
    m_sigLower->setText(ToQString(lower));
}

void TfrmMain::ShowSongKey(int songKey)
{
    m_mixer->ShowSongKey(songKey);
}

void TfrmMain::ShowPatch(std::string_view label)
{
    m_mixer->ShowPatch(ToQString(label));
}

void TfrmMain::ShowTuning(std::string_view caption)
{
    // The tooltip serves twice: eventFilter also hands it to the presenter as the hint when the
    // mouse enters the neck area.
    m_neckArea->setToolTip(ToQString(caption));
    m_mixer->ShowTuning(ToQString(caption));
}

void TfrmMain::ShowMixer(const song::MixerPanel& panel)
{
    m_mixer->ShowMixer(panel);
}

void TfrmMain::ShowTabPage(const song::TabPage& page)
{
    m_pages->setTabText(0, ToQString(page.caption));
    m_animateGroup->setTitle(ToQString(page.animateCaption));
    m_mixer->setTitle(ToQString(page.caption));
    // Without a colour of its own the tab's groups take the button face.
    const QColor colour =
        page.colour ? ToQColor(*page.colour) : QApplication::palette().color(QPalette::Button);
    // The mixer and the editor group both take the tab's colour. Filling the background is
    // switched on as well, since the palette alone wouldn't paint it.
    for (QWidget* group : {static_cast<QWidget*>(m_mixer), static_cast<QWidget*>(m_editorGroup)})
    {
        QPalette palette = group->palette();
        palette.setColor(QPalette::Window, colour);
        group->setPalette(palette);
        group->setAutoFillBackground(true);
    }
    m_neck->Presenter().ShowTab();
    RecomputeLayout();
}

// Bar and beat count from 0 here, because the position box adds 1 to both.
void TfrmMain::ShowPosition(int bar, int beat, int tick, int milliseconds)
{
    // The player's displays; the editor's position panels follow the caret line instead.
    m_posDisplay->SetPosition(bar, beat, tick);
    m_timeDisplay->SetTime(milliseconds);
}

// --- MainView: what playback shows ------------------------------------------------------------

void TfrmMain::SetBusyCursor(bool busy)
{
    if (busy)
    {
        // Qt stacks these cursors, so two calls with true need two with false before the normal
        // cursor returns.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    else if (QApplication::overrideCursor())
    {
        // Takes one cursor off the stack; the check above makes an extra call with false do
        // nothing.
        QApplication::restoreOverrideCursor();
    }
}

void TfrmMain::SetPlayMidiButton(std::string_view caption, instrument::Rgb colour)
{
    m_playMidi->setText(ToQString(caption));
    SetTextColour(*m_playMidi, ToQColor(colour));
}

void TfrmMain::SetAnimateButton(std::string_view caption)
{
    m_play->setText(ToQString(caption));
}

void TfrmMain::SetAnimateButtonFont(instrument::Rgb colour)
{
    SetTextColour(*m_play, ToQColor(colour));
}

void TfrmMain::ShowPlaybackLock(const PlaybackLock& lock)
{
    m_editor->setReadOnly(lock.editorReadOnly);
    // This may switch on Undo and Redo along with the rest, so the lines that set those two by
    // their history have to come after the loop.
    for (QAction* action : m_editingActions)
    {
        action->setEnabled(lock.editingEnabled);
    }
    // Undo and Redo only when there is something to undo or redo.
    m_actions.at(MainCommand::Undo)
        ->setEnabled(lock.editingEnabled && m_editor->document()->isUndoAvailable());
    m_actions.at(MainCommand::Redo)
        ->setEnabled(lock.editingEnabled && m_editor->document()->isRedoAvailable());
    m_mixer->setEnabled(lock.mixerEnabled);
    // The neck is told the opposite: enabled here means not busy there.
    m_neck->Presenter().SetBusy(!lock.neckEnabled);
    // eventFilter looks at the enabled state as well, so this also stops right clicks on the two
    // play buttons.
    m_playMidi->setEnabled(lock.playMidiEnabled);
    m_play->setEnabled(lock.playEnabled);
    menuBar()->setEnabled(lock.menuEnabled);
}

void TfrmMain::ShowBarBeatPanel(bool shown)
{
    if (shown)
    {
        // In the neck's place, its figures centred.
        m_barBeatPanel->setGeometry(m_neckArea->geometry());
    }
    // Panel and neck are shown in turn, never together, as they share one box.
    m_barBeatPanel->setVisible(shown);
    m_neckArea->setVisible(!shown);
}

void TfrmMain::ShowLastBar(int bar)
{
    m_lastBar->setText(QString::number(bar));
}

// The large figures are shown as they come, while the small box gets one less: bar 5, beat 1 goes
// in as 4 and 0 and reads 5 and 1 again.
void TfrmMain::ShowPlayerDisplay(const sequencing::PlayerDisplay& display)
{
    // The display holds the values as shown; the box adds 1 to the bar and the beat itself.
    m_posDisplay->SetPosition(display.bar - 1, display.beat - 1, display.tick);
    m_timeDisplay->SetTime(display.timeMs);
    m_largeBar->setText(QString::number(display.largeBar));
    m_largeBeat->setText(QString::number(display.largeBeat));
    SetTextColour(*m_largeBeat, ToQColor(display.largeBeatColour));
}

bool TfrmMain::LoopChecked() const
{
    return m_loop->isChecked();
}

void TfrmMain::SetLoopChecked(bool checked)
{
    m_loop->setChecked(checked);
}

// --- MainView: the editor widget's own work ---------------------------------------------------

void TfrmMain::RunEditorCommand(MainCommand command)
{
    // The widget's own commands first; the others move or cut the text cursor's selection.
    QTextCursor cursor = m_editor->textCursor();
    // The cursor above is a copy. Commands that the widget carries out itself return at once,
    // because setting the old copy afterwards would, for example, undo the selection made by
    // selectAll.
    switch (command)
    {
    case MainCommand::Undo:
        return m_editor->UndoStep();
    case MainCommand::Redo:
        return m_editor->RedoStep();
    case MainCommand::Cut:
        return m_editor->cut();
    case MainCommand::Copy:
        return m_editor->copy();
    case MainCommand::Paste:
        return m_editor->paste();
    case MainCommand::SelectAll:
        return m_editor->selectAll();
    case MainCommand::Delete:
        // Does nothing when no text is selected.
        cursor.removeSelectedText();
        break;
    case MainCommand::SelectNone:
        cursor.clearSelection();
        break;
    case MainCommand::SelectToTop:
        // The anchor stays while the caret moves: with the caret at 50 and nothing selected, this
        // selects 0 to 50.
        cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        break;
    case MainCommand::SelectToBottom:
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        break;
    default:
        return;
    }
    // Moves and selections made on the copy become visible in the editor at this point.
    m_editor->setTextCursor(cursor);
}

void TfrmMain::ShowEditorMenu(const EditorMenu& menu)
{
    QMenu popup(this);
    for (const MainCommand command : menu.editing)
    {
        // The very actions of the main menu, so text, enabled state and slot are shared. They
        // belong to that menu and outlive this popup.
        popup.addAction(m_actions.at(command));
    }
    if (menu.playFromCursor)
    {
        popup.addSeparator();
        popup.addAction(ToQString(kPlayFromCursorPopupText), this,
                        [this] { m_presenter->Command(MainCommand::PlayFromCursor); });
    }
    // Waits until the popup closes. The chosen action has then run its own slot, so the return
    // value isn't needed.
    popup.exec(m_editorMenuAt);
}

// --- MainView: dialogs ------------------------------------------------------------------------

std::optional<int> TfrmMain::RunTempoDialog(int songTempo)
{
    return m_tempoDialog->Execute(songTempo);
}

std::optional<std::string> TfrmMain::RunTimeSigDialog(int upper, int lower)
{
    return m_timeSigDialog->Execute(upper, lower);
}

OptionsResult TfrmMain::RunOptionsDialog(const OptionsValues& values,
                                         const std::vector<std::string>& deviceNames,
                                         std::string_view defaultDevice)
{
    // Execute has to finish before Values() is read, so the two can't be merged into the
    // initialiser in another order. The values are returned whatever the outcome, and the caller
    // decides by the outcome.
    const OptionsOutcome outcome = m_optionsDialog->Execute(values, deviceNames, defaultDevice);
    return OptionsResult{.outcome = outcome, .values = m_optionsDialog->Values()};
}

bool TfrmMain::RunPatchDialog(song::TTabStorage& tab, notation::NoteLineContext context)
{
    return m_patchDialog->Execute(tab, std::move(context));
}

bool TfrmMain::RunTuningDialog(song::TTabStorage& tab)
{
    return m_tuningDialog->Execute(tab);
}

void TfrmMain::ShowAboutBox()
{
    m_aboutBox->exec();
}

// --- MainView: the event loop -----------------------------------------------------------------

void TfrmMain::RunLater(int milliseconds, std::function<void()> call)
{
    // Passing this as the context drops the call if the window is destroyed before the time is up.
    QTimer::singleShot(milliseconds, this, std::move(call));
}

void TfrmMain::CloseWindow()
{
    // Goes through closeEvent, so the presenter can still refuse.
    close();
}

// --- events -----------------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    RecomputeLayout();
    // Delayed until the event loop runs again, so showing the window is finished first. A window
    // hidden and shown again comes through here again, so FirstActivation can be called more than
    // once.
    QTimer::singleShot(0, this, [this] { m_presenter->FirstActivation(); });
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A refusal leaves everything running: timer, filter and presenter are shut down only after a
    // yes.
    if (!m_presenter->CloseQuery())
    {
        event->ignore();
        return;
    }
    ShutDown();
    event->accept();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RecomputeLayout();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Without accepting here, Qt sends no drop event. Any links will do at this stage; dropEvent
    // sorts out the local files.
    if (event->mimeData()->hasUrls())
    {
        event->acceptProposedAction();
    }
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
    {
        // Web links are skipped, so a drop of links alone calls FilesDropped with an empty list.
        if (url.isLocalFile())
        {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    event->acceptProposedAction();
    m_presenter->FilesDropped(paths);
}

// Installed on the application, it sees the events of dialogs and other objects too, so the
// branches check what is being watched. Returning true ends the event there; the branches that
// merely take note let it go on.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The contents can change size while the window doesn't, for instance when a scroll bar
    // appears or FitHeightToPlayGroup raises their minimum. Their new size is already in place
    // when this event arrives.
    if (event->type() == QEvent::Resize && watched == m_central)
    {
        RecomputeLayout();
    }
    // Tooltips and the mixer's status tips are both hints.
    if ((event->type() == QEvent::ToolTip || event->type() == QEvent::StatusTip) &&
        !m_presenter->HintsShown())
    {
        return true;
    }
    if (event->type() == QEvent::Enter)
    {
        // These large areas have a call of their own, without a text. Other widgets pass their
        // tooltip, which is empty for one like the Loop box, and widgets of the dialogs are left
        // out because their window is another.
        if (watched == m_mixer || watched == m_editor || watched == m_playGroup ||
            watched == m_top || watched == m_pages->tabBar())
        {
            m_presenter->HintAreaEntered();
        }
        else if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this)
        {
            // The hint of the control under the mouse, as its tooltip says it.
            m_presenter->ControlEntered(widget->toolTip().toStdString());
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_playMidi || watched == m_play))
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* button = static_cast<QWidget*>(watched);
        // The same conditions as for a normal click: the button is enabled and the mouse is let go
        // over it, so dragging off the button cancels.
        if (mouse->button() == Qt::RightButton && button->isEnabled() &&
            button->rect().contains(mouse->position().toPoint()))
        {
            watched == m_playMidi ? m_presenter->PlayMidiClicked(true)
                                  : m_presenter->PlayAnimatedClicked(true);
            return true;
        }
    }
    // Asked after the branches above, so a right click on a play button never gets this far.
    if (EditorGesture(watched, event))
    {
        return true;
    }
    if (event->type() == QEvent::Paint && watched == m_editor->viewport() && !m_painted)
    {
        // Set at once, so later paints don't schedule the call again, even if no callback was set
        // at the first one.
        m_painted = true;
        if (onFirstPaint)
        {
            // Runs after this paint has been dealt with, since the filter is called before the
            // editor has drawn anything.
            QTimer::singleShot(0, this, [this] { onFirstPaint(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quillon::app::ui
