#pragma once

#include <app/core/MainPresenter.h>
#include <app/core/MainView.h>
#include <app/ui/MessageBoxPrompter.h>
#include <app/ui/NoteSelectAdapters.h>
#include <app/ui/QtFileAccess.h>
#include <app/ui/SongEditor.h>
#include <platform/Clock.h>
#include <platform/qt/QtShell.h>
#include <platform/qt/QtUiPump.h>

#include <QMainWindow>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QGridLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace quillon::platform
{
class MidiOutputDevices;
class SettingsStore;
} // namespace quillon::platform

namespace quillon::midi::ui
{
class TPosDisplay;
class TTimeDisplay;
} // namespace quillon::midi::ui

namespace quillon::mixer::ui
{
class MixerPanel;
} // namespace quillon::mixer::ui

namespace quillon::neck::ui
{
class NeckPanel;
class TfrmSelectPatch;
class TfrmSelectTuning;
} // namespace quillon::neck::ui

namespace quillon::chords::ui
{
class KeyDialogChooser;
class TfrmChordCalc;
} // namespace quillon::chords::ui
namespace quillon::tablature::ui
{
class TfrmTab;
} // namespace quillon::tablature::ui

namespace quillon::tools::ui
{
class TFindDlg;
class TfrmEnterNumber;
class TFrmMicroManage;
class TfrmNoteMath;
class TRepDlg;
} // namespace quillon::tools::ui

namespace quillon::song::ui
{
class TFrmEnterTempo;
class TfrmEnterTimeSig;
} // namespace quillon::song::ui

namespace quillon::app::ui
{

class TAboutBox;
class THelpWindow;
class TfrmInputSingleLine;
class TfrmOptions;

// What the main window is started with.
struct MainWindowServices
{
    platform::SettingsStore& settings;
    // The MIDI output devices; already installed as the engine's device provider.
    std::shared_ptr<platform::MidiOutputDevices> devices;
    SettingsFolders folders;
    // The command-line parameters after the program's name.
    std::vector<std::string> parameters;
    // Prompter for every message; null: message boxes over the window.
    notation::Prompter* prompter = nullptr;
    // File dialogs; null: the Qt file dialogs.
    song::FileDialogs* dialogs = nullptr;
    // Where the crash-recovery copies are kept (the program passes RecoveryFolder()); empty:
    // none are kept.
    std::string recoveryFolder = {};
};

// The user's data folder for this program (QStandardPaths::AppDataLocation) and "recovery";
// empty when the system names no such folder.
std::string RecoveryFolder();

// The main window: the play group, the editor page with its status bars and the tab page with
// the neck and the mixer. The rules are MainPresenter's: the window builds its widgets, forwards
// each user action as one presenter call and shows what the presenter tells it (MainView). It
// owns the presenter, the editor widget, the toolkit's seams and all dialogs.
class TfrmMain : public QMainWindow, public MainView
{
    Q_OBJECT
public:
    explicit TfrmMain(MainWindowServices services);
    ~TfrmMain() override;

    // --- the presenter's commands, for the program and tests --------------------------------
    void FirstActivation() { m_presenter->FirstActivation(); }
    void OpenDroppedFile(const std::vector<std::string>& paths)
    {
        m_presenter->FilesDropped(paths);
    }
    void SetAdvancedMode(bool advanced) { m_presenter->AdvancedModeToggled(advanced); }
    bool AdvancedMode() const { return m_presenter->AdvancedMode(); }
    void ShowOptions() { m_presenter->ShowOptions(); }
    bool CloseQuery() { return m_presenter->CloseQuery(); }
    // Stops playback and writes the settings; runs once, when the window closes.
    void ShutDown();
    void SaveMidiFile() { m_presenter->Command(MainCommand::SaveMidiFile); }
    // The tempo and time-signature labels' dialogs.
    void lblTempoClick() { m_presenter->TempoLabelClicked(); }
    void LabelTimeSigClick() { m_presenter->TimeSigLabelClicked(); }
    // The mixer's sound and tuning labels' dialogs.
    void LabelSelectPatchClick() { m_presenter->SelectPatchClicked(); }
    void LabelSelectTuningClick() { m_presenter->SelectTuningClicked(); }

    MainPresenter& Presenter() { return *m_presenter; }
    sequencing::PlaybackController& Playback() { return m_presenter->Playback(); }
    song::SongDocument& Document() { return m_presenter->Document(); }
    notation::TextEditor& Editor() { return m_editorAdapter; }
    const ProgramSettings& Settings() const { return m_presenter->Settings(); }
    const DeviceSetting& Device() const { return m_presenter->Device(); }
    midi::TMidiOutputPort& OutputPort() { return m_presenter->OutputPort(); }
    // The dialogs (tests drive them).
    song::ui::TFrmEnterTempo& TempoDialog() { return *m_tempoDialog; }
    song::ui::TfrmEnterTimeSig& TimeSigDialog() { return *m_timeSigDialog; }
    TfrmOptions& OptionsDialog() { return *m_optionsDialog; }
    neck::ui::TfrmSelectPatch& PatchDialog() { return *m_patchDialog; }
    neck::ui::TfrmSelectTuning& TuningDialog() { return *m_tuningDialog; }
    // The help window once "&Contents" has opened it, else null.
    THelpWindow* HelpWindow() const { return m_helpWindow; }
    // The neck panel (its note-value bar stands above the editor, its scale row under it) and
    // the chord calculator.
    neck::ui::NeckPanel& Neck() { return *m_neck; }
    chords::ui::TfrmChordCalc& ChordCalculator() { return *m_chordCalc; }
    tools::ui::TFindDlg& FindDialog() { return *m_findDialog; }
    tools::ui::TRepDlg& ReplaceDialog() { return *m_replaceDialog; }
    tools::ui::TfrmEnterNumber& GoToLineDialog() { return *m_goToLineDialog; }
    tools::ui::TfrmNoteMath& NoteMathDialog() { return *m_noteMathDialog; }
    tools::ui::TFrmMicroManage& MicroManageDialog() { return *m_microManageDialog; }
    tablature::ui::TfrmTab& TablatureWindow() { return *m_tabWindow; }

    // Called after the window's first paint (start-up time measurements quit there).
    std::function<void()> onFirstPaint;

    // --- MainView -----------------------------------------------------------------------------
    void SetApplicationTitle(std::string_view title) override;
    void SetWindowCaption(std::string_view caption) override;
    void ShowWindowModified(bool modified) override;
    void ShowAdvancedMode(bool advanced) override;
    void ShowEditorFont(const EditorFont& font) override;
    void SetStatusPanel(song::StatusPanel panel, std::string_view text) override;
    void ShowPositionPanels(const std::array<std::string, 4>& texts) override;
    void ShowPlaySettings(const PlaySettingsScreen& screen) override;
    void ShowRecentFiles(const RecentMenu& items) override;

    void ShowTempo(std::string_view label) override;
    void ShowTimeSignature(std::string_view upper, std::string_view lower) override;
    void ShowPosition(int bar, int beat, int tick, int milliseconds) override;
    void ShowTabPage(const song::TabPage& page) override;
    void ResetScaleDisplay(std::string_view key, std::string_view type) override;
    void ShowMixer(const song::MixerPanel& panel) override;
    void ShowPatch(std::string_view label) override;
    void ShowTuning(std::string_view caption) override;
    void ShowSongKey(int songKey) override;

    void SetPlayMidiButton(std::string_view caption, instrument::Rgb colour) override;
    void SetAnimateButton(std::string_view caption) override;
    void SetAnimateButtonFont(instrument::Rgb colour) override;
    bool LoopChecked() const override;
    void SetLoopChecked(bool checked) override;
    void ShowPlayerDisplay(const sequencing::PlayerDisplay& display) override;
    void ShowBarBeatPanel(bool shown) override;
    void ShowLastBar(int bar) override;
    void ClearNeckMarkers() override;
    void ShowChordOnNeck(const notation::TChordDat& chord) override;
    void ShowPlaybackLock(const PlaybackLock& lock) override;
    void SetBusyCursor(bool busy) override;

    void PresetTabDuration(int durationSelection) override;
    void ShowLineOnNeck(int lineIndex) override;
    void NeckTuningChanged() override;
    void ShowNeckOptions(const neck::NeckOptions& options) override;
    void RunChordCalculator(const chords::ChordCalcSession& session) override;
    void ResetChordCalculator(const chords::ChordCalcSession& session) override;

    void RunEditorCommand(MainCommand command) override;
    void ShowEditorMenu(const EditorMenu& menu) override;

    std::optional<int> RunTempoDialog(int songTempo) override;
    std::optional<std::string> RunTimeSigDialog(int upper, int lower) override;
    OptionsResult RunOptionsDialog(const OptionsValues& values,
                                   const std::vector<std::string>& deviceNames,
                                   std::string_view defaultDevice) override;
    bool RunPatchDialog(song::TTabStorage& tab, notation::NoteLineContext context) override;
    bool RunTuningDialog(song::TTabStorage& tab) override;
    void ShowAboutBox() override;
    void ShowHelpWindow(std::string_view caption, std::string_view guidePath) override;

    void RunFindDialog() override;
    void RunReplaceDialog() override;
    std::optional<int> RunGoToLineDialog(int lineCount) override;
    void RunNoteMathDialog(const tools::NoteMathScreen& screen) override;
    std::optional<std::string> RunMicroManageDialog(const notation::NoteLineContext& context,
                                                    std::string_view line) override;
    std::optional<std::string> PickOneTimeDuration(std::string_view caption) override;
    void ChooseCurrentDuration() override;
    void RunTablatureWindow(const tablature::TabSong& song,
                            tablature::TabOptions& options) override;
    void SetPageCaption(std::string_view caption) override;

    void RunLater(int milliseconds, std::function<void()> call) override;
    void CloseWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One builder per panel, top to bottom; each makes its widgets and connects them.
    void BuildWidgets();
    void BuildPlayGroup(QWidget* parent);
    void BuildSongLabels();
    void BuildPlaySettings();
    void BuildQuickCommands();
    void BuildEditorGroup(QWidget* parent);
    void BuildPages(QWidget* parent);
    // The neck (mainNeck.cpp): its panel with the note-value bar and the scale row, its Edit
    // menu items, and the chord calculator over its key and note-duration dialogs.
    void BuildNeckPanel();
    void AddNeckActions();
    void CreateChordCalculator();
    void BuildBarBeatPanel();
    void BuildMixerPanel();
    // The menu bar from kMainMenus.
    void BuildMenus();
    void AddMenuItems(QMenu* menu, std::span<const MenuItem> items, bool advancedOnly);
    void ConnectEditor();
    // The editor's right-button gestures; true when the event was one and is done with.
    bool EditorGesture(QObject* watched, QEvent* event);
    // The crash-recovery timer (mainRecovery.cpp).
    void StartRecoveryTimer();
    void CreateDialogs();
    void RecomputeLayout();
    void FitHeightToPlayGroup();
    QLabel* Panel(song::StatusPanel panel) const;

    MainWindowServices m_services;
    bool m_painted = false;
    bool m_advanced = false;
    // Where the editor's pop-up menu was asked for, in global coordinates.
    QPoint m_editorMenuAt;
    // A right-button gesture took the press: the pop-up menu it would open stays shut.
    bool m_gestureTookPress = false;

    // Widgets (owned by Qt's parent tree).
    QWidget* m_central = nullptr; // inside the window's scroll area
    QWidget* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QGroupBox* m_playGroup = nullptr;
    QPushButton* m_playMidi = nullptr;
    QGroupBox* m_animateGroup = nullptr;
    QPushButton* m_play = nullptr;
    QCheckBox* m_loop = nullptr;
    QLabel* m_tempoLabel = nullptr;
    QLabel* m_timeSigLabel = nullptr;
    QLabel* m_sigUpper = nullptr;
    QLabel* m_slash = nullptr;
    QLabel* m_sigLower = nullptr;
    // Tempo and time signature: side by side in advanced mode, one above the other in the narrow
    // simple play group.
    QBoxLayout* m_songRow = nullptr;
    QBoxLayout* m_sigRow = nullptr;
    QGroupBox* m_playSettings = nullptr;
    QGridLayout* m_playSettingsLayout = nullptr;
    QCheckBox* m_metronome = nullptr;
    QCheckBox* m_countIn = nullptr;
    QSpinBox* m_countInBars = nullptr;
    midi::ui::TPosDisplay* m_posDisplay = nullptr;
    midi::ui::TTimeDisplay* m_timeDisplay = nullptr;
    QWidget* m_quickCommands = nullptr;
    QBoxLayout* m_lineRow = nullptr;
    QCheckBox* m_advancedBox = nullptr;
    // The neck's note-value bar and its "Temporary Duration  (Shift+RMB)" label.
    QWidget* m_noteValuePanel = nullptr;
    QWidget* m_temporaryDuration = nullptr;
    QGroupBox* m_editorGroup = nullptr;
    QStatusBar* m_positionBar = nullptr;
    std::array<QLabel*, 4> m_positionPanels{};
    SongEditor* m_editor = nullptr;
    QStatusBar* m_bottomBar = nullptr;
    QStatusBar* m_hintBar = nullptr; // the window's own, at its foot
    std::array<QLabel*, song::kStatusPanelCount> m_panels{};
    QTabWidget* m_pages = nullptr;
    QWidget* m_page = nullptr;
    QWidget* m_neckArea = nullptr; // the neck panel
    neck::ui::NeckPanel* m_neck = nullptr;
    QWidget* m_scaleBar = nullptr;
    QWidget* m_barBeatPanel = nullptr;
    QLabel* m_largeBar = nullptr;
    QLabel* m_largeBeat = nullptr;
    QLabel* m_lastBar = nullptr;
    mixer::ui::MixerPanel* m_mixer = nullptr;
    QTimer* m_positionTimer = nullptr;
    std::array<QAction*, song::kRecentFileCount> m_recent{};
    // The menu items by command, the ones of advanced mode only, the editor's own.
    std::map<MainCommand, QAction*> m_actions;
    std::vector<QAction*> m_advancedActions;
    std::vector<QAction*> m_editingActions;

    PlainTextEditorAdapter m_editorAdapter;
    MessageBoxPrompter m_messageBoxes;
    notation::Prompter& m_prompter;
    QtFileAccess m_files;
    std::unique_ptr<song::FileDialogs> m_ownDialogs;
    song::FileDialogs& m_dialogs;
    platform::SteadyClock m_clock;
    platform::QtUiPump m_pump;
    platform::QtShell m_shell;
    platform::QtClipboard m_clipboard;
    std::unique_ptr<MainPresenter> m_presenter;

    std::unique_ptr<TAboutBox> m_aboutBox;
    // Made when first asked for; a child window, so it goes with the main window.
    THelpWindow* m_helpWindow = nullptr;
    std::unique_ptr<song::ui::TfrmEnterTimeSig> m_timeSigDialog;
    std::unique_ptr<TfrmInputSingleLine> m_inputSingleLine;
    std::unique_ptr<TfrmOptions> m_optionsDialog;
    std::unique_ptr<neck::ui::TfrmSelectPatch> m_patchDialog;
    std::unique_ptr<neck::ui::TfrmSelectTuning> m_tuningDialog;
    std::unique_ptr<song::ui::TFrmEnterTempo> m_tempoDialog;
    // The chord calculator's root and duration choosers are the neck's dialogs.
    std::unique_ptr<chords::ui::KeyDialogChooser> m_chordKeys;
    std::unique_ptr<NeckDurationChooser> m_chordDurations;
    std::unique_ptr<chords::ui::TfrmChordCalc> m_chordCalc;
    std::unique_ptr<tools::ui::TfrmEnterNumber> m_goToLineDialog;
    std::unique_ptr<tools::ui::TFindDlg> m_findDialog;
    std::unique_ptr<tools::ui::TFrmMicroManage> m_microManageDialog;
    std::unique_ptr<tools::ui::TfrmNoteMath> m_noteMathDialog;
    std::unique_ptr<NoteSelectDurationPicker> m_durationPicker;
    std::unique_ptr<tools::ui::TRepDlg> m_replaceDialog;
    std::unique_ptr<tablature::ui::TfrmTab> m_tabWindow;
};

} // namespace quillon::app::ui
