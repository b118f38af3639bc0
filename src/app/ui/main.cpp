#include <app/ui/main.h>

#include <app/core/CaretAudition.h>
#include <app/core/PositionTempo.h>
#include <app/core/ShellTexts.h>
#include <app/ui/aboutbox.h>
#include <app/ui/inputsingleline.h>
#include <app/ui/options.h>
#include <app/ui/waitform.h>
#include <instrument/Tuning.h>
#include <midi/ui/cmpPosDisplay.h>
#include <midi/ui/cmpTimeDisplay.h>
#include <midi/unitMidiGlobals.h>
#include <mixer/ui/MixerPanel.h>
#include <neck/ui/selectPatch.h>
#include <neck/ui/selecttuning.h>
#include <notation/CommandLines.h>
#include <platform/MidiOutputDevice.h>
#include <platform/qt/QtText.h>
#include <sequencing/LinePosition.h>
#include <sequencing/SaveMidiFile.h>
#include <song/EnterTempoPresenter.h>
#include <song/ui/EnterTempo.h>
#include <song/ui/EnterTimeSig.h>
#include <widgets/ClickableLabel.h>
#include <widgets/QtColours.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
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

// The editor's text in a colour code as the settings store it.
void SetEditorTextColour(QWidget& editor, int colorCode)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Text, QColorFromCode(colorCode));
    editor.setPalette(palette);
}

const char* const kFirstLineMessage =
    "First, please click on the instrument neck and enter at least one line of music";

const char* const kVideoChannel = "https://www.youtube.com/results?search_query=guitar+songwriting";

// The system's text editor, shown normally.
void StartTextEditor()
{
#ifdef Q_OS_WIN
    QProcess::startDetached("notepad.exe", {});
#else
    for (const char* editor :
         {"gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma", "leafpad", "kwrite"})
    {
        const QString program = QStandardPaths::findExecutable(editor);
        if (!program.isEmpty())
        {
            QProcess::startDetached(program, {});
            return;
        }
    }
#endif
}

} // namespace

TfrmMain::TfrmMain(MainWindowServices services)
    : m_services(std::move(services)), m_editor(new SongEditor), m_editorAdapter(*m_editor),
      m_messageBoxes(this), m_prompter(m_services.prompter ? *m_services.prompter : m_messageBoxes),
      m_ownDialogs(m_services.dialogs ? nullptr : std::make_unique<QtFileDialogs>(this)),
      m_dialogs(m_services.dialogs ? *m_services.dialogs : *m_ownDialogs)
{
    BuildWidgets();
    BuildMenus();
    m_document = std::make_unique<song::SongDocument>(
        song::SongDocumentServices{.editor = m_editorAdapter,
                                   .view = *this,
                                   .prompter = m_prompter,
                                   .files = m_files,
                                   .dialogs = m_dialogs},
        m_services.folders.programFolder, SongEditor::kMaxLength);
    m_mixer = new mixer::ui::MixerPanel(*m_document, *this, m_page);
    connect(m_mixer, &mixer::ui::MixerPanel::PatchLabelClicked, this,
            &TfrmMain::LabelSelectPatchClick);
    connect(m_mixer, &mixer::ui::MixerPanel::TuningLabelClicked, this,
            &TfrmMain::LabelSelectTuningClick);
    BuildPlayback();
    m_playSettingsLayout->addWidget(new QLabel("Song Key:", m_playSettings), 1, 0);
    m_playSettingsLayout->addWidget(m_mixer->SongKeyWidget(), 1, 1, 1, 2, Qt::AlignLeft);
    StartUp();
    // The dialogs live as long as the window, made in the order the program has always used.
    const QString title = ToQString(m_document->ApplicationTitle());
    m_aboutBox = std::make_unique<TAboutBox>(title, kProgramVersion, this);
    m_timeSigDialog = std::make_unique<song::ui::TfrmEnterTimeSig>(m_prompter, this);
    m_inputSingleLine = std::make_unique<TfrmInputSingleLine>(this);
    m_optionsDialog = std::make_unique<TfrmOptions>(this);
    m_patchDialog =
        std::make_unique<neck::ui::TfrmSelectPatch>(m_outputPort, m_pump, m_clock, this);
    m_tuningDialog =
        std::make_unique<neck::ui::TfrmSelectTuning>(m_outputPort, m_pump, m_clock, this);
    m_waitDialog = std::make_unique<TfrmWait>(this);
    m_tempoDialog = std::make_unique<song::ui::TFrmEnterTempo>(this);
}

TfrmMain::~TfrmMain()
{
    ShutDown();
    // The child widgets outlive the members; they must not reach the document on their way out.
    disconnect(m_editor, nullptr, this, nullptr);
    disconnect(m_editor->document(), nullptr, this, nullptr);
    delete m_mixer;
    m_mixer = nullptr;
}

void TfrmMain::StartUp()
{
    resize(815, 599);
    // The layout is made for this size; smaller, the advanced controls would overlap.
    setMinimumSize(815, 599);
    m_midiData.SetPPQN(192);
    m_document->CreateTabs(song::kInstrumentList);
    const std::string title = m_document->ApplicationTitle();
    QApplication::setApplicationDisplayName(ToQString(title));
    setWindowTitle(ToQString(title));
    setAcceptDrops(true);

    ReadSettings();
    m_advancedBox->setChecked(m_settings.advancedMode);
    song::RecentFiles recent{};
    std::copy(m_settings.recentFiles.begin(), m_settings.recentFiles.end(), recent.begin());
    m_document->SetRecentFiles(recent);
    m_document->SetLastDir(m_settings.lastDir);

    m_editorAdapter.SetLines({});
    m_device = DeviceSetting(m_settings.device);
    m_document->UpdateCaption();

    // The output port opens on the stored device; a device that cannot open leaves it closed.
    const int deviceCount = m_services.devices ? m_services.devices->DeviceCount() : 0;
    if (m_device.Current() >= deviceCount)
    {
        m_device.CheckAgainstSystem(deviceCount);
    }
    m_trackOutputs.SetDefaultOutputPort(m_device.Current());
    m_outputPort.SetPortId(m_device.Current());
    try
    {
        m_outputPort.SetActive(true);
    }
    catch (const midi::EMidiOutputPort&)
    {
    }
    m_document->ShowTab(1);

    // The system default is a synthesizer here, so only a system with no ports whose default
    // cannot open either has nothing that sounds.
    if (m_device.CheckAgainstSystem(deviceCount) && !m_outputPort.Active())
    {
        m_prompter.Warning("Warning: No sound hardware found on this computer.");
    }
    if (m_outputPort.PortId() != m_device.Current())
    {
        SwitchDevice(m_device.Current());
    }
    m_device.AllowWriting();

    ApplyEditorFontFromSettings();
    Panel(song::StatusPanel::InsertMode)->setText("Insert");
    SetAdvancedMode(m_settings.advancedMode);
}

void TfrmMain::BuildWidgets()
{
    auto* central = new QWidget(this);
    central->setObjectName("PanelMain");
    setCentralWidget(central);
    m_top = new QWidget(central);
    m_top->setObjectName("PanelTop");
    m_bottom = new QWidget(central);
    m_bottom->setObjectName("PanelBottom");

    // The play group.
    m_playGroup = new QGroupBox("Play", m_top);
    m_playGroup->setObjectName("GroupBoxPlay");
    auto* playLayout = new QVBoxLayout(m_playGroup);
    playLayout->setSpacing(3);
    playLayout->setContentsMargins(6, 4, 6, 4);
    m_playMidi = new QPushButton("Play MIDI", m_playGroup);
    m_playMidi->setObjectName("btnPlayMidi");
    m_playMidi->setToolTip("Left click: play the song. Right click: play the selected lines");
    SetTextColour(*m_playMidi, Qt::darkGreen);
    m_animateGroup = new QGroupBox("Animate Guitar", m_playGroup);
    m_animateGroup->setObjectName("GroupBoxAnimate");
    auto* animateLayout = new QHBoxLayout(m_animateGroup);
    animateLayout->setContentsMargins(6, 2, 6, 4);
    m_play = new QPushButton("Play", m_animateGroup);
    m_play->setObjectName("btnPlay");
    m_play->setToolTip("Left click: play from the first line. Right click: play from the caret");
    SetTextColour(*m_play, Qt::darkGreen);
    animateLayout->addWidget(m_play);
    m_loop = new QCheckBox("Loop", m_playGroup);
    m_loop->setObjectName("chkLoop");
    m_tempoLabel = new ClickableLabel("Tempo: 120", m_playGroup);
    connect(static_cast<ClickableLabel*>(m_tempoLabel), &ClickableLabel::Clicked, this,
            &TfrmMain::lblTempoClick);
    m_tempoLabel->setObjectName("lblTempo");
    m_tempoLabel->setToolTip("Click to change the tempo");
    auto* sigRow = new QHBoxLayout;
    sigRow->setSpacing(0);
    m_timeSigLabel = new ClickableLabel("Time Sig: ", m_playGroup);
    m_timeSigLabel->setObjectName("LabelTimeSigLabel");
    m_sigUpper = new ClickableLabel("4", m_playGroup);
    m_sigUpper->setObjectName("LabelSigUpper");
    m_slash = new ClickableLabel("/", m_playGroup);
    m_slash->setObjectName("LabelSlash");
    m_sigLower = new ClickableLabel("Z", m_playGroup);
    m_sigLower->setObjectName("LabelSigLower");
    for (QLabel* label : {m_timeSigLabel, m_sigUpper, m_slash, m_sigLower})
    {
        label->setToolTip("Click to change the time signature");
        connect(static_cast<ClickableLabel*>(label), &ClickableLabel::Clicked, this,
                &TfrmMain::LabelTimeSigClick);
        sigRow->addWidget(label);
    }
    sigRow->addStretch();
    QFont bold = m_tempoLabel->font();
    bold.setBold(true);
    for (QLabel* label : {m_tempoLabel, m_timeSigLabel, m_sigUpper, m_slash, m_sigLower})
    {
        label->setFont(bold);
    }

    m_playSettings = new QGroupBox("Play Settings", m_playGroup);
    m_playSettings->setObjectName("GroupBoxPlaySettings");
    m_playSettingsLayout = new QGridLayout(m_playSettings);
    m_playSettingsLayout->setContentsMargins(6, 2, 6, 4);
    m_metronome = new QCheckBox("Metronome", m_playSettings);
    m_metronome->setObjectName("chkMetronome");
    m_countIn = new QCheckBox("Count In", m_playSettings);
    m_countIn->setObjectName("chkCountIn");
    m_countInBars = new QSpinBox(m_playSettings);
    m_countInBars->setObjectName("UpDownCountIn");
    m_countInBars->setRange(1, 8);
    m_countInBars->setEnabled(false);
    connect(m_countIn, &QCheckBox::toggled, m_countInBars, &QSpinBox::setEnabled);
    m_playSettingsLayout->addWidget(m_metronome, 0, 0);
    m_playSettingsLayout->addWidget(m_countIn, 0, 1);
    m_playSettingsLayout->addWidget(m_countInBars, 0, 2);

    m_quickCommands = new QWidget(m_playGroup);
    m_quickCommands->setObjectName("PanelQuickCommands");
    auto* quickLayout = new QVBoxLayout(m_quickCommands);
    quickLayout->setSpacing(1);
    quickLayout->setContentsMargins(0, 0, 0, 0);
    auto* save = new ClickableLabel("Save (Ctrl+S)", m_quickCommands);
    connect(save, &ClickableLabel::Clicked, this, [this] { SaveLabelClick(); });
    save->setObjectName("lblSave");
    quickLayout->addWidget(save);
    auto* bookmark = new ClickableLabel("Play from Bookmark (F4)", m_quickCommands);
    connect(bookmark, &ClickableLabel::Clicked, this,
            [this] { m_playback->PlayFromBookmark(m_document->Current().bookmarks[0]); });
    bookmark->setObjectName("lblPlayFromBookmark");
    SetTextColour(*bookmark, Qt::darkBlue);
    quickLayout->addWidget(bookmark);

    auto* lineRow = new QHBoxLayout;
    auto* newLine = new ClickableLabel("New Line", m_playGroup);
    connect(newLine, &ClickableLabel::Clicked, this, [this] { NewLineClick(); });
    newLine->setObjectName("lblNewLine");
    auto* deleteLine = new ClickableLabel("Delete Line", m_playGroup);
    connect(deleteLine, &ClickableLabel::Clicked, this, [this] { DeleteLineClick(); });
    deleteLine->setObjectName("lblDeleteLine");
    lineRow->addWidget(newLine);
    lineRow->addSpacing(8);
    lineRow->addWidget(deleteLine);
    lineRow->addSpacing(8);
    for (QLabel* label : {static_cast<QLabel*>(save), static_cast<QLabel*>(newLine),
                          static_cast<QLabel*>(deleteLine)})
    {
        SetTextColour(*label, Qt::darkBlue);
    }

    auto* playRow = new QHBoxLayout;
    playRow->addWidget(m_playMidi);
    playRow->addWidget(m_loop);
    playLayout->addLayout(playRow);
    playLayout->addWidget(m_animateGroup);
    m_songRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_songRow->setSpacing(10);
    m_songRow->addWidget(m_tempoLabel);
    m_songRow->addLayout(sigRow);
    playLayout->addLayout(m_songRow);
    auto* displays = new QHBoxLayout;
    m_posDisplay = new midi::ui::TPosDisplay(m_playGroup);
    m_posDisplay->setObjectName("PosDisplay1");
    m_timeDisplay = new midi::ui::TTimeDisplay(m_playGroup);
    m_timeDisplay->setObjectName("TimeDisplay1");
    for (QWidget* display :
         {static_cast<QWidget*>(m_posDisplay), static_cast<QWidget*>(m_timeDisplay)})
    {
        display->setMinimumHeight(22);
        displays->addWidget(display);
    }
    playLayout->addLayout(displays);
    playLayout->addWidget(m_playSettings);
    lineRow->addStretch();
    playLayout->addLayout(lineRow);
    playLayout->addWidget(m_quickCommands);
    playLayout->addStretch();

    // The editor side.
    m_advancedBox = new QCheckBox("Advanced Mode", m_top);
    m_advancedBox->setObjectName("chkAdvancedMode");
    m_advancedBox->setToolTip("Show the advanced controls and menu items");
    connect(m_advancedBox, &QCheckBox::toggled, this, [this](bool on) { SetAdvancedMode(on); });

    m_noteValuePanel = new QWidget(m_top);
    m_noteValuePanel->setObjectName("PanelNoteValues");
    auto* valueLayout = new QHBoxLayout(m_noteValuePanel);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(2);
    auto* values = new QButtonGroup(m_noteValuePanel);
    values->setExclusive(true);
    const std::pair<const char*, const char*> kValues[] = {
        {"W", "Whole note"},        {"H", "Half note"},      {"Q", "Quarter note"},
        {"E", "Eighth note"},       {"S", "Sixteenth note"}, {"T", "Thirty-second note"},
        {"F", "Sixty-fourth note"},
    };
    for (const auto& [code, hint] : kValues)
    {
        auto* button = new QToolButton(m_noteValuePanel);
        button->setObjectName(QString("btnDuration") + code);
        button->setText(code);
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setFixedSize(26, 24);
        values->addButton(button);
        valueLayout->addWidget(button);
        const std::string durationCode = std::string(" ") + code;
        connect(button, &QToolButton::clicked, this,
                [this, durationCode] { m_document->SetDurationCode(durationCode); });
    }
    auto* durationOptions = new QWidget(m_noteValuePanel);
    durationOptions->setObjectName("PanelDurationOptions");
    valueLayout->addWidget(durationOptions);
    m_temporaryDuration = new QLabel("Temporary Duration  (Shift+RMB)", m_noteValuePanel);
    m_temporaryDuration->setObjectName("lblTemporaryDuration");
    valueLayout->addSpacing(8);
    valueLayout->addWidget(m_temporaryDuration);
    valueLayout->addStretch();

    m_editorGroup = new QGroupBox(m_top);
    m_editorGroup->setObjectName("GroupBoxEditor");
    m_positionBar = new QStatusBar(m_editorGroup);
    m_positionBar->setObjectName("StatusBarTop");
    m_positionBar->setSizeGripEnabled(false);
    const char* const kPositionNames[] = {"Bar: 0", "Beat: 0", "Tick: 0", "Time: 00:00:00.00"};
    for (std::size_t i = 0; i < m_positionPanels.size(); ++i)
    {
        m_positionPanels[i] = new QLabel(kPositionNames[i], m_positionBar);
        m_positionPanels[i]->setMinimumWidth(i == 3 ? 130 : 70);
        m_positionBar->addWidget(m_positionPanels[i]);
    }
    m_editor->setParent(m_editorGroup);
    m_editor->setObjectName("MemoSong");
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_bottomBar = new QStatusBar(m_editorGroup);
    m_bottomBar->setObjectName("StatusBarBottom");
    m_bottomBar->setSizeGripEnabled(false);
    const int kPanelWidths[] = {110, 16, 90, 70, 120, 0, 0, 0};
    for (std::size_t i = 0; i < m_panels.size(); ++i)
    {
        m_panels[i] = new QLabel(m_bottomBar);
        m_panels[i]->setObjectName(QString("StatusPanel%1").arg(i));
        if (kPanelWidths[i] > 0)
        {
            m_panels[i]->setMinimumWidth(kPanelWidths[i]);
            m_bottomBar->addWidget(m_panels[i],
                                   i == static_cast<std::size_t>(song::StatusPanel::Hint) ? 1 : 0);
        }
        else
        {
            m_panels[i]->hide();
        }
    }

    // The tab pages.
    m_pages = new QTabWidget(m_bottom);
    m_pages->setObjectName("PageControl1");
    m_page = new QWidget;
    m_page->setObjectName("TabSheet1");
    m_pages->addTab(m_page, "Guitar");
    QFont tabFont = m_pages->tabBar()->font();
    tabFont.setBold(true);
    m_pages->tabBar()->setFont(tabFont);
    m_neckArea = new QWidget(m_page);
    m_neckArea->setObjectName("PanelNeck");
    m_neckArea->setAutoFillBackground(true);
    QPalette neckPalette = m_neckArea->palette();
    neckPalette.setColor(QPalette::Window, QColor(92, 64, 40));
    m_neckArea->setPalette(neckPalette);
    m_barBeatPanel = new QWidget(m_page);
    m_barBeatPanel->setObjectName("PanelBarBeat");
    auto* barBeatLayout = new QHBoxLayout(m_barBeatPanel);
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
    barBeatLayout->addWidget(new QLabel("Bar", m_barBeatPanel));
    barBeatLayout->addWidget(m_largeBar);
    barBeatLayout->addWidget(new QLabel("Beat", m_barBeatPanel));
    barBeatLayout->addWidget(m_largeBeat);
    barBeatLayout->addWidget(new QLabel("Last bar:", m_barBeatPanel));
    barBeatLayout->addWidget(m_lastBar);
    m_barBeatPanel->hide();
    // One filter sees every widget's events (see eventFilter): the hints, the play buttons' right
    // click and the editor's first paint. A widget's own filter as well would see them twice.
    qApp->installEventFilter(this);
    ConnectEditor();
}

QAction* TfrmMain::AddAction(QMenu* menu, const QString& text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    if (!shortcut.isEmpty())
    {
        action->setShortcut(shortcut);
    }
    return action;
}

void TfrmMain::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    connect(AddAction(file, "&New", QKeySequence::New), &QAction::triggered, this,
            [this] { m_document->NewSong(true); });
    connect(AddAction(file, "&Open...", QKeySequence::Open), &QAction::triggered, this,
            [this] { m_document->OpenSong(); });
    file->addSeparator();
    for (int i = 0; i < song::kRecentFileCount; ++i)
    {
        m_recent[static_cast<std::size_t>(i)] = AddAction(file, QString("Recent%1").arg(i + 1));
        m_recent[static_cast<std::size_t>(i)]->setObjectName(QString("Recent%1").arg(i + 1));
        m_recent[static_cast<std::size_t>(i)]->setVisible(false);
        connect(m_recent[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { RecentClick(i); });
    }
    file->addSeparator();
    connect(AddAction(file, "&Save", QKeySequence::Save), &QAction::triggered, this,
            [this] { SaveFromMenu(false); });
    connect(AddAction(file, "Save &As..."), &QAction::triggered, this,
            [this] { SaveFromMenu(true); });
    connect(AddAction(file, "Sa&ve Editor Lines In Text File..."), &QAction::triggered, this,
            [this] { m_document->SaveEditorLinesAsText(); });
    QAction* saveMidi = AddAction(file, "Save &Midi File...", QKeySequence("Ctrl+M"));
    saveMidi->setObjectName("SaveMidiFile");
    connect(saveMidi, &QAction::triggered, this, [this] { SaveMidiFile(); });
    m_advancedActions.push_back(saveMidi);
    file->addSeparator();
    connect(AddAction(file, "E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("MenuEdit");
    QAction* undo = AddAction(edit, "Undo", QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { EditCommand(&QPlainTextEdit::undo, true); });
    connect(m_editor, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    undo->setEnabled(false);
    edit->addSeparator();
    QAction* cut = AddAction(edit, "Cut", QKeySequence::Cut);
    connect(cut, &QAction::triggered, this, [this] { EditCommand(&QPlainTextEdit::cut, true); });
    QAction* copy = AddAction(edit, "Copy", QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { EditCommand(&QPlainTextEdit::copy, false); });
    QAction* paste = AddAction(edit, "Paste", QKeySequence::Paste);
    connect(paste, &QAction::triggered, this,
            [this] { EditCommand(&QPlainTextEdit::paste, true); });
    QAction* remove = AddAction(edit, "Delete");
    connect(remove, &QAction::triggered, this, [this] { DeleteSelection(); });
    edit->addSeparator();
    QAction* selectAll = AddAction(edit, "Select All", QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this,
            [this] { EditCommand(&QPlainTextEdit::selectAll, false); });
    QAction* selectNone = AddAction(edit, "Select None");
    connect(selectNone, &QAction::triggered, this, [this] { SelectNone(); });
    QAction* toTop = AddAction(edit, "Select To Top");
    connect(toTop, &QAction::triggered, this, [this] { SelectToTop(); });
    QAction* toBottom = AddAction(edit, "Select To Bottom");
    connect(toBottom, &QAction::triggered, this, [this] { SelectToBottom(); });
    for (QAction* action : {undo, remove, selectAll, selectNone, toTop, toBottom})
    {
        m_advancedActions.push_back(action);
    }
    m_editingActions = {undo, cut, copy, paste, remove, selectAll, selectNone, toTop, toBottom};
    // Shortcuts of the editor's own work inside it; the menu's would fire twice.
    for (QAction* action : m_editingActions)
    {
        action->setShortcutContext(Qt::WidgetShortcut);
    }

    QMenu* editor = menuBar()->addMenu("E&ditor");
    editor->setObjectName("MenuEditor");
    QMenu* commands = editor->addMenu("Comm&ands");
    const std::pair<const char*, notation::CommandKind> kCommands[] = {
        {"&Channel", notation::CommandKind::Channel},
        {"&Volume", notation::CommandKind::Volume},
        {"&Tempo", notation::CommandKind::Tempo},
        {"&Delay", notation::CommandKind::Delay},
        {"T&ranspose", notation::CommandKind::Transpose},
        {"&Balance", notation::CommandKind::Balance},
        {"&Instrument", notation::CommandKind::Instrument},
    };
    for (const auto& [text, kind] : kCommands)
    {
        connect(AddAction(commands, text), &QAction::triggered, this,
                [this, kind = kind]
                {
                    notation::InsertMenuCommand(m_document->NoteContext(), kind);
                    m_document->MarkModified();
                    m_editor->setFocus();
                });
    }
    m_advancedActions.push_back(editor->menuAction());

    QMenu* play = menuBar()->addMenu("&Play");
    play->setObjectName("MenuPlay");
    connect(AddAction(play, "&Play Song From Start"), &QAction::triggered, this,
            [this] { m_playback->PlayAnimated(false); });
    connect(AddAction(play, "Play Song From &Cursor"), &QAction::triggered, this,
            [this] { m_playback->PlayAnimated(true); });
    connect(AddAction(play, "Play Song From &Bookmark", QKeySequence(Qt::Key_F4)),
            &QAction::triggered, this,
            [this] { m_playback->PlayFromBookmark(m_document->Current().bookmarks[0]); });
    connect(AddAction(play, "Play &Animated Instrument"), &QAction::triggered, this,
            [this] { m_playback->PlayAnimated(false); });
    m_advancedActions.push_back(play->menuAction());

    QMenu* options = menuBar()->addMenu("&Tools");
    connect(AddAction(options, "&Options..."), &QAction::triggered, this,
            [this] { ShowOptions(); });
    connect(AddAction(options, "New Note&pad"), &QAction::triggered, this,
            [] { StartTextEditor(); });
    m_advancedActions.push_back(options->actions().back());

    QMenu* help = menuBar()->addMenu("&Help");
    connect(AddAction(help, "&Contents", QKeySequence::HelpContents), &QAction::triggered, this,
            [this] { ShowHelp(); });
    connect(AddAction(help, "&YouTube Site"), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(kVideoChannel)); });
    connect(AddAction(help, "&About..."), &QAction::triggered, this,
            [this] { m_aboutBox->exec(); });

    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point)
            {
                QMenu popup(this);
                for (QAction* action : m_editingActions)
                {
                    if (action->isVisible())
                    {
                        popup.addAction(action);
                    }
                }
                if (!m_playback->Playing() && m_settings.advancedMode)
                {
                    popup.addSeparator();
                    popup.addAction("Play From Cursor", this,
                                    [this] { m_playback->PlayAnimated(true); });
                }
                popup.exec(m_editor->viewport()->mapToGlobal(point));
            });
}

void TfrmMain::ConnectEditor()
{
    connect(m_editor, &SongEditor::editedByUser, this, [this] { m_document->MarkModified(); });
    connect(m_editor, &SongEditor::keyReleased, this,
            [this](int key) { AuditionCaretLine(key == Qt::Key_Up || key == Qt::Key_Down); });
    connect(m_editor, &SongEditor::mouseReleased, this, [this] { AuditionCaretLine(true); });
    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this]
            {
                m_document->UpdateEditorBackground();
                m_document->RefreshEditorPanels();
            });
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this,
            &TfrmMain::EditorSelectionChanged);
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, &TfrmMain::EditorSelectionChanged);
    connect(
        m_editor, &SongEditor::overwriteToggled, this,
        [this](bool overwrite)
        { Panel(song::StatusPanel::InsertMode)->setText(ToQString(InsertPanelText(overwrite))); });
}

void TfrmMain::EditorSelectionChanged()
{
    // A selection is played without a count-in.
    const bool selected = m_editor->textCursor().hasSelection();
    if (selected && m_countIn->isChecked())
    {
        m_countIn->setChecked(false);
    }
    m_countIn->setEnabled(!selected);
    m_countInBars->setEnabled(!selected && m_countIn->isChecked());
    m_document->RefreshEditorPanels();
    const int line = m_editorAdapter.CaretLine();
    if (line != m_lastCaretLine)
    {
        m_lastCaretLine = line;
        UpdatePositionPanels();
    }
}

void TfrmMain::AuditionCaretLine(bool soundIt)
{
    if (!m_playback || m_playback->Playing())
    {
        return;
    }
    const song::TTabStorage& tab = m_document->Current();
    const auto channel = static_cast<midi::TChannel>(tab.channel);
    m_outputPort.SetBankPatch(static_cast<midi::TBankNo>(tab.bank),
                              static_cast<midi::TPatchNo>(tab.patch), channel);
    const CaretAudition audition = app::AuditionCaretLine(
        m_document->NoteContext(), m_editorAdapter.Line(m_editorAdapter.CaretLine()), soundIt,
        tab.tuning, tab.transpose, m_document->SongKey());
    const auto velocity = static_cast<std::uint8_t>(std::clamp(tab.volume, 1, 127));
    for (const int note : audition.notes)
    {
        m_outputPort.NoteOn(channel, static_cast<std::uint8_t>(note), velocity);
    }
    if (!audition.notes.empty())
    {
        // The notes end on a timer, so the editor stays responsive while they ring.
        QTimer::singleShot(kCaretAuditionMs, this,
                           [this, channel, notes = audition.notes]
                           {
                               for (const int note : notes)
                               {
                                   m_outputPort.NoteOff(channel, static_cast<std::uint8_t>(note),
                                                        0);
                               }
                           });
    }
    Panel(song::StatusPanel::Hint)->setText(ToQString(audition.hint));
}

void TfrmMain::UpdatePositionPanels()
{
    int tempo = m_document->Tempo();
    const std::vector<std::string> lines = m_editorAdapter.Lines();
    // The labels hold the placeholder "Z" until a song has been set up.
    const std::string signature =
        m_sigLower->text() == "Z"
            ? std::string()
            : song::FormatTimeSig(m_sigUpper->text().toInt(), m_sigLower->text().toInt());
    const sequencing::LinePosition position =
        sequencing::GetLinePosition(PositionTempoSource(m_midiData, tempo, m_positionTempo),
                                    signature, lines, m_editorAdapter.CaretLine(), tempo);
    const auto texts = sequencing::LinePositionTexts(position);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        m_positionPanels[i]->setText(ToQString(texts[i]));
    }
}

void TfrmMain::SchedulePositionPanels()
{
    if (m_positionPanelsDue)
    {
        return;
    }
    m_positionPanelsDue = true;
    QTimer::singleShot(0, this,
                       [this]
                       {
                           m_positionPanelsDue = false;
                           UpdatePositionPanels();
                       });
}

void TfrmMain::ReadSettings()
{
    m_settings = app::ReadSettings(m_services.settings, m_services.folders);
}

void TfrmMain::WriteSettings()
{
    const song::RecentFiles& recent = m_document->Recent();
    std::copy(recent.begin(), recent.end(), m_settings.recentFiles.begin());
    m_settings.lastDir = m_document->LastDir();
    if (m_document->FileName().find("Untitled.") == std::string::npos)
    {
        m_settings.lastFileName = m_document->FileName();
    }
    app::WriteSettings(m_services.settings, m_settings, m_device.ValueToWrite());
}

void TfrmMain::ApplyEditorFontFromSettings()
{
    QFont font(ToQString(m_settings.fontName));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(m_settings.fontSize);
    const FontStyle style = FontStyleFromCode(m_settings.fontStyle);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    m_editor->setFont(font);
    SetEditorTextColour(*m_editor, m_settings.fontColor);
}

void TfrmMain::ApplyEditorFont(int size, bool bold, int colorCode)
{
    QFont font = m_editor->font();
    font.setPointSize(size);
    font.setBold(bold);
    m_editor->setFont(font);
    SetEditorTextColour(*m_editor, colorCode);
}

void TfrmMain::SetAdvancedMode(bool advanced)
{
    m_settings.advancedMode = advanced;
    if (m_advancedBox->isChecked() != advanced)
    {
        const QSignalBlocker block(m_advancedBox);
        m_advancedBox->setChecked(advanced);
    }
    for (QWidget* widget :
         {static_cast<QWidget*>(m_quickCommands), static_cast<QWidget*>(m_playSettings),
          static_cast<QWidget*>(m_mixer), static_cast<QWidget*>(m_positionBar),
          static_cast<QWidget*>(m_bottomBar), static_cast<QWidget*>(m_temporaryDuration)})
    {
        widget->setVisible(advanced);
    }
    for (QAction* action : m_advancedActions)
    {
        action->setVisible(advanced);
    }
    m_songRow->setDirection(advanced ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_songRow->setSpacing(advanced ? 10 : 2);
    RecomputeLayout();
}

void TfrmMain::RecomputeLayout()
{
    if (!centralWidget())
    {
        return;
    }
    const QSize size = centralWidget()->size();
    LayoutMetrics metrics;
    metrics.statusBarHeight = std::max(m_bottomBar->sizeHint().height(), 20);
    metrics.tabBarHeight = m_pages->tabBar()->sizeHint().height();
    metrics.modeBoxHeight = m_advancedBox->sizeHint().height();
    metrics.buttonPanelHeight = std::max(m_noteValuePanel->sizeHint().height(), 26);
    const MainLayout l =
        ComputeMainLayout(size.width(), size.height(), m_settings.advancedMode, metrics);
    m_top->setGeometry(ToRect(l.topPanel));
    m_bottom->setGeometry(ToRect(l.bottomPanel));
    m_playGroup->setGeometry(ToRect(l.playGroup));
    m_advancedBox->setGeometry(ToRect(l.advancedModeBox));
    m_noteValuePanel->setGeometry(ToRect(l.noteValuePanel));
    m_editorGroup->setGeometry(ToRect(l.editorGroup));
    m_positionBar->setGeometry(ToRect(l.positionBar));
    m_editor->setGeometry(ToRect(l.editor));
    m_bottomBar->setGeometry(ToRect(l.bottomBar));
    m_pages->setGeometry(ToRect(l.pages));
    m_neckArea->setGeometry(ToRect(l.neck));
    m_mixer->setGeometry(ToRect(l.mixerGroup));
}

// --- SongView ---------------------------------------------------------------------------------

void TfrmMain::SetWindowCaption(std::string_view caption)
{
    setWindowTitle(ToQString(caption));
}

void TfrmMain::SetStatusPanel(song::StatusPanel panel, std::string_view text)
{
    Panel(panel)->setText(ToQString(text));
}

QLabel* TfrmMain::Panel(song::StatusPanel panel) const
{
    return m_panels.at(static_cast<std::size_t>(panel));
}

void TfrmMain::ClearStatusPanels()
{
    for (std::size_t i = 0; i < m_panels.size(); ++i)
    {
        if (i != static_cast<std::size_t>(song::StatusPanel::Reserved7))
        {
            m_panels[i]->clear();
        }
    }
    // The insert panel tells the editor's real mode, so it keeps telling it.
    Panel(song::StatusPanel::InsertMode)
        ->setText(ToQString(InsertPanelText(m_editor->overwriteMode())));
}

void TfrmMain::ShowTempo(std::string_view label)
{
    m_tempoLabel->setText(ToQString(label));
    // A new song tempo moves the lines' times; a build shows the tempo many times, so once.
    SchedulePositionPanels();
}

void TfrmMain::ShowTimeSignature(std::string_view upper, std::string_view lower)
{
    m_sigUpper->setText(ToQString(upper));
    m_sigLower->setText(ToQString(lower));
    UpdatePositionPanels();
}

void TfrmMain::ShowSongKey(int songKey)
{
    m_mixer->ShowSongKey(songKey);
}

void TfrmMain::ShowPatch(std::string_view label)
{
    if (m_mixer)
    {
        m_mixer->ShowPatch(ToQString(label));
    }
}

void TfrmMain::ShowTuning(std::string_view caption)
{
    m_neckArea->setToolTip(ToQString(caption));
    if (m_mixer)
    {
        m_mixer->ShowTuning(ToQString(caption));
    }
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
    for (QWidget* group : {static_cast<QWidget*>(m_mixer), static_cast<QWidget*>(m_editorGroup)})
    {
        QPalette palette = group->palette();
        palette.setColor(QPalette::Window, page.colour
                                               ? ToQColor(*page.colour)
                                               : QApplication::palette().color(QPalette::Button));
        group->setPalette(palette);
        group->setAutoFillBackground(true);
    }
    RecomputeLayout();
}

void TfrmMain::PresetTabDuration(int durationSelection)
{
    const int letter = durationSelection % 100;
    const char* const kCodes = "WHQESTF";
    if (letter >= 1 && letter <= 7)
    {
        auto* button = m_noteValuePanel->findChild<QToolButton*>(QString("btnDuration") +
                                                                 QChar(kCodes[letter - 1]));
        if (button)
        {
            button->setChecked(true);
        }
    }
}

void TfrmMain::ResetScaleDisplay(std::string_view key, std::string_view type)
{
    m_neckArea->setProperty("scale", ToQString(std::string(key) + " " + std::string(type)));
}

void TfrmMain::ShowPosition(int bar, int beat, int tick, int milliseconds)
{
    // The player's displays; the editor's position panels follow the caret line instead.
    m_posDisplay->SetPosition(bar, beat, tick);
    m_timeDisplay->SetTime(milliseconds);
}

void TfrmMain::ShowRecentFiles(const song::RecentFiles& files)
{
    for (std::size_t i = 0; i < m_recent.size(); ++i)
    {
        // A path's "&" would become a mnemonic; doubled it shows as it is.
        QString caption = ToQString(files[i]);
        caption.replace("&", "&&");
        m_recent[i]->setText(caption);
        m_recent[i]->setData(ToQString(files[i]));
        m_recent[i]->setVisible(!files[i].empty());
    }
}

// --- commands ---------------------------------------------------------------------------------

void TfrmMain::FirstActivation()
{
    if (m_activated)
    {
        return;
    }
    m_activated = true;
    const std::string path = JoinCommandLine(m_services.parameters);
    if (!path.empty() && m_files.FileExists(path) && m_document->OpenSongFile(path))
    {
        return;
    }
    m_document->NewSong(false);
    m_document->ShowTab(1);
}

void TfrmMain::OpenDroppedFile(const std::vector<std::string>& paths)
{
    if (paths.empty())
    {
        return;
    }
    const std::string& path = paths.front();
    const bool playing = m_playback->Playing();
    if (!AcceptsDroppedFile(path, m_document->Current().extension, m_files.FileExists(path),
                            playing))
    {
        return;
    }
    if (!m_document->AskSaveChanges())
    {
        return;
    }
    m_document->OpenSongFile(path);
}

void TfrmMain::ShowOptions()
{
    std::vector<std::string> names;
    const int count = m_services.devices ? m_services.devices->DeviceCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        names.push_back(m_services.devices->DeviceName(i));
    }
    m_optionsDialog->onFontChanged = [this](int size, bool bold, int color)
    { ApplyEditorFont(size, bold, color); };
    m_optionsDialog->onPanic = [this] { StopAllSound(); };
    const OptionsOutcome outcome =
        m_optionsDialog->Execute(OptionsFromSettings(m_settings, m_device), names);
    if (const auto device = ApplyOptions(outcome, m_optionsDialog->Values(), m_settings, m_device))
    {
        SwitchDevice(*device);
    }
    ApplyEditorFontFromSettings();
}

void TfrmMain::SwitchDevice(int device)
{
    try
    {
        m_trackOutputs.SetDefaultOutputPort(device);
        m_outputPort.SetPortId(device);
        if (!m_outputPort.Active())
        {
            m_outputPort.SetActive(true);
        }
    }
    catch (const midi::EMidiOutputPort& error)
    {
        m_prompter.Error(error.what());
    }
}

void TfrmMain::StopAllSound()
{
    m_playback->StopPlayback();
}

bool TfrmMain::CloseQuery()
{
    if (m_playback->AnimatedPlaying())
    {
        m_playback->Interrupt();
        m_playback->StopPlayback();
        m_prompter.Warning("Please stop instrument playback before exiting program");
        return false;
    }
    StopAllSound();
    return m_document->AskSaveChanges();
}

void TfrmMain::ShutDown()
{
    if (m_shutDown)
    {
        return;
    }
    m_shutDown = true;
    if (m_playback)
    {
        m_playback->StopPlayback();
    }
    m_player.Stop();
    if (m_positionTimer)
    {
        m_positionTimer->stop();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (m_document)
    {
        WriteSettings();
    }
    qApp->removeEventFilter(this);
}

void TfrmMain::lblTempoClick()
{
    const std::optional<int> chosen = m_tempoDialog->Execute(m_document->Tempo());
    if (const auto tempo = song::TempoToApply(chosen, m_document->Tempo()))
    {
        m_document->SetTempo(*tempo);
        UpdatePositionPanels();
    }
}

void TfrmMain::LabelTimeSigClick()
{
    if (m_sigLower->text() == "Z")
    {
        return;
    }
    const int upper = m_sigUpper->text().toInt();
    const int lower = m_sigLower->text().toInt();
    const std::optional<std::string> chosen = m_timeSigDialog->Execute(upper, lower);
    if (!chosen)
    {
        return;
    }
    if (*chosen != song::FormatTimeSig(upper, lower))
    {
        m_document->SetTimeSignature(chosen->substr(0, 10));
    }
    UpdatePositionPanels();
}

void TfrmMain::LabelSelectPatchClick()
{
    if (m_playback->Playing())
    {
        return;
    }
    song::TTabStorage& tab = m_document->Current();
    if (m_patchDialog->Execute(tab, m_document->NoteContext()))
    {
        m_document->MarkModified();
    }
    m_document->ShowTabSettings(m_document->CurrentTab());
}

void TfrmMain::LabelSelectTuningClick()
{
    if (m_playback->Playing())
    {
        return;
    }
    song::TTabStorage& tab = m_document->Current();
    const std::string before = tab.tuning;
    if (!m_tuningDialog->Execute(tab))
    {
        // The dialog has put the tab's tuning back; caption and neck stay as they were.
        return;
    }
    m_document->ShowTabSettings(m_document->CurrentTab());
    // The tuning is saved with the song, so a new one is a change to save.
    if (tab.tuning != before)
    {
        m_document->MarkModified();
    }
}

void TfrmMain::EditCommand(void (QPlainTextEdit::*command)(), bool modifies)
{
    const QString before = modifies ? m_editor->toPlainText() : QString();
    (m_editor->*command)();
    m_editor->setFocus();
    if (modifies && m_editor->toPlainText() != before)
    {
        m_document->MarkModified();
    }
}

void TfrmMain::DeleteSelection()
{
    QTextCursor cursor = m_editor->textCursor();
    if (cursor.hasSelection())
    {
        cursor.removeSelectedText();
        m_editor->setTextCursor(cursor);
        m_document->MarkModified();
    }
    m_editor->setFocus();
}

void TfrmMain::SelectNone()
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.clearSelection();
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
}

void TfrmMain::SelectToTop()
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
}

void TfrmMain::SelectToBottom()
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
}

void TfrmMain::NewLineClick()
{
    const int caret = m_editorAdapter.CaretLine();
    const int count = m_editorAdapter.LineCount();
    if (count == 0 || caret >= count - 1)
    {
        m_editorAdapter.InsertLine(count, "");
        m_editorAdapter.SetCaretPosition(m_editorAdapter.TextLength());
    }
    else
    {
        m_editorAdapter.InsertLine(caret + 1, "");
        m_editorAdapter.SelectLine(caret + 1);
    }
    m_document->MarkModified();
    m_editor->setFocus();
}

void TfrmMain::DeleteLineClick()
{
    if (m_editorAdapter.LineCount() == 0)
    {
        return;
    }
    m_editorAdapter.DeleteLine(m_editorAdapter.CaretLine());
    m_document->MarkModified();
    m_editor->setFocus();
}

void TfrmMain::SaveFromMenu(bool askForName)
{
    if (askForName)
    {
        m_document->SaveSongAs();
    }
    else
    {
        m_document->Save();
    }
}

void TfrmMain::SaveLabelClick()
{
    if (m_editorAdapter.TextLength() == 0)
    {
        m_prompter.Information(kFirstLineMessage);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(250, [] { QApplication::restoreOverrideCursor(); });
    SaveFromMenu(false);
}

void TfrmMain::ShowHelp()
{
    const QString path = QDir::current().filePath("HelpHTML/helpcontents.html");
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TfrmMain::RecentClick(int index)
{
    // The caption, as the menu shows it; the document undoes the menu's escapes.
    const QString caption = m_recent[static_cast<std::size_t>(index)]->text();
    if (!caption.isEmpty())
    {
        m_document->OpenRecent(caption.toStdString());
    }
}

void TfrmMain::BuildPlayback()
{
    m_song = std::make_unique<sequencing::DocumentSong>(*m_document);
    m_playback = std::make_unique<sequencing::PlaybackController>(sequencing::PlaybackServices{
        .song = *m_song,
        .midiData = m_midiData,
        .trackOutputs = m_trackOutputs,
        .player = m_player,
        .outputPort = m_outputPort,
        .prompter = m_prompter,
        .pump = m_pump,
        .clock = m_clock,
        .view = *this,
        // The waiting loops let the window work, then rest a little instead of spinning.
        .idle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
    });
    m_positionTimer = new QTimer(this);
    m_positionTimer->setInterval(100);
    connect(m_positionTimer, &QTimer::timeout, this,
            [this] { m_playback->UpdatePositionDisplay(); });
    m_positionTimer->start();
    connect(m_playMidi, &QPushButton::clicked, this,
            [this]
            {
                ReadPlaySettings();
                m_playback->PlayMidi(false);
            });
    connect(m_play, &QPushButton::clicked, this, [this] { m_playback->PlayAnimated(false); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { m_playback->Interrupt(); });
    for (QCheckBox* box : {m_metronome, m_countIn})
    {
        connect(box, &QCheckBox::toggled, this, [this] { ReadPlaySettings(); });
    }
    connect(m_countInBars, &QSpinBox::valueChanged, this, [this] { ReadPlaySettings(); });
}

void TfrmMain::ReadPlaySettings()
{
    m_playback->Settings() =
        sequencing::PlaySettings{.metronome = m_metronome->isChecked(),
                                 .countIn = m_countIn->isChecked(),
                                 .countInBars = m_countInBars->text().toStdString()};
}

void TfrmMain::SaveMidiFile()
{
    ReadPlaySettings();
    sequencing::TrackBuildContext context = m_playback->BuildContext();
    std::string lastDir = m_document->LastDir();
    sequencing::SaveMidiFile(context, sequencing::SaveMidiFileRequest{
                                          .songFileName = m_document->FileName(),
                                          .lastDir = lastDir,
                                          .dialogs = m_dialogs,
                                          .files = m_files,
                                      });
    m_document->SetLastDir(lastDir);
}

// --- SequencingView ---------------------------------------------------------------------------

void TfrmMain::SetBusyCursor(bool busy)
{
    if (busy)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    else if (QApplication::overrideCursor())
    {
        QApplication::restoreOverrideCursor();
    }
}

void TfrmMain::ShowModifiedMark(std::string_view mark)
{
    Panel(song::StatusPanel::Modified)->setText(ToQString(mark));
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

void TfrmMain::LockForPlayback(sequencing::PlaybackKind kind)
{
    m_editor->setReadOnly(true);
    for (QAction* action : m_editingActions)
    {
        action->setEnabled(false);
    }
    m_mixer->setEnabled(false);
    m_neckArea->setEnabled(false);
    (kind == sequencing::PlaybackKind::Midi ? m_play : m_playMidi)->setEnabled(false);
    if (kind == sequencing::PlaybackKind::Animated)
    {
        menuBar()->setEnabled(false);
    }
}

void TfrmMain::UnlockAfterPlayback(sequencing::PlaybackKind kind)
{
    m_editor->setReadOnly(false);
    for (QAction* action : m_editingActions)
    {
        action->setEnabled(true);
    }
    // Undo only when there is something to undo.
    m_editingActions.front()->setEnabled(m_editor->document()->isUndoAvailable());
    m_mixer->setEnabled(true);
    m_neckArea->setEnabled(true);
    m_play->setEnabled(true);
    m_playMidi->setEnabled(true);
    menuBar()->setEnabled(true);
}

void TfrmMain::ShowBarBeatPanel(bool shown)
{
    if (shown)
    {
        m_barBeatPanel->adjustSize();
        m_barBeatPanel->move((m_page->width() - m_barBeatPanel->width()) / 2,
                             m_neckArea->y() +
                                 (m_neckArea->height() - m_barBeatPanel->height()) / 2);
    }
    m_barBeatPanel->setVisible(shown);
    m_neckArea->setVisible(!shown);
}

void TfrmMain::ShowLastBar(int bar)
{
    m_lastBar->setText(QString::number(bar));
}

void TfrmMain::ShowPlayerDisplay(const sequencing::PlayerDisplay& display)
{
    // The display holds the values as shown; the box adds 1 to the bar and the beat itself.
    m_posDisplay->SetPosition(display.bar - 1, display.beat - 1, display.tick);
    m_timeDisplay->SetTime(display.timeMs);
    m_largeBar->setText(QString::number(display.largeBar));
    m_largeBeat->setText(QString::number(display.largeBeat));
    SetTextColour(*m_largeBeat, ToQColor(display.largeBeatColour));
}

// The neck area is an empty panel until the drawn neck takes its place: it has no markers.
void TfrmMain::ClearNeckMarkers() {}

void TfrmMain::ShowChordOnNeck(const notation::TChordDat&) {}

bool TfrmMain::LoopChecked() const
{
    return m_loop->isChecked();
}

void TfrmMain::SetLoopChecked(bool checked)
{
    m_loop->setChecked(checked);
}

// --- events -----------------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    RecomputeLayout();
    if (!m_activated)
    {
        QTimer::singleShot(0, this, [this] { FirstActivation(); });
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery())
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
        if (url.isLocalFile())
        {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    event->acceptProposedAction();
    OpenDroppedFile(paths);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_settings.showHints)
    {
        return true;
    }
    if (event->type() == QEvent::Enter)
    {
        if (watched == m_mixer || watched == m_editor || watched == m_playGroup ||
            watched == m_top || watched == m_pages->tabBar())
        {
            Panel(song::StatusPanel::Hint)->clear();
        }
        else if (auto* widget = qobject_cast<QWidget*>(watched); widget && m_settings.showHints &&
                                                                 !widget->toolTip().isEmpty() &&
                                                                 widget->window() == this)
        {
            // The hint of the control under the mouse, as its tooltip says it.
            Panel(song::StatusPanel::Hint)->setText(widget->toolTip());
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_playMidi || watched == m_play))
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* button = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::RightButton && button->isEnabled() &&
            button->rect().contains(mouse->position().toPoint()))
        {
            ReadPlaySettings();
            watched == m_playMidi ? m_playback->PlayMidi(true) : m_playback->PlayAnimated(true);
            return true;
        }
    }
    if (event->type() == QEvent::Paint && watched == m_editor->viewport() && !m_painted)
    {
        m_painted = true;
        if (onFirstPaint)
        {
            QTimer::singleShot(0, this, [this] { onFirstPaint(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quillon::app::ui
