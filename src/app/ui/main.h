#pragma once

#include <app/core/MainLayout.h>
#include <app/core/ProgramSettings.h>
#include <app/ui/MessageBoxPrompter.h>
#include <app/ui/QtFileAccess.h>
#include <app/ui/SongEditor.h>
#include <midi/cmpMidiData.h>
#include <midi/cmpMidiOutput.h>
#include <midi/cmpMidiPlayer.h>
#include <midi/cmpTrackOutputs.h>
#include <platform/Clock.h>
#include <platform/qt/QtUiPump.h>
#include <sequencing/DocumentSong.h>
#include <sequencing/PlaybackControl.h>
#include <sequencing/SequencingView.h>
#include <song/SongDocument.h>
#include <song/SongView.h>

#include <QMainWindow>

#include <array>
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
class TfrmSelectPatch;
class TfrmSelectTuning;
} // namespace quillon::neck::ui

namespace quillon::song::ui
{
class TFrmEnterTempo;
class TfrmEnterTimeSig;
} // namespace quillon::song::ui

namespace quillon::app::ui
{

class TAboutBox;
class TfrmInputSingleLine;
class TfrmOptions;
class TfrmWait;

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
};

// The main window: the play group, the editor page with its status bars and the tab page with
// the neck and the mixer. It owns the song document, the editor, the MIDI data object and the
// output port, and all dialogs.
class TfrmMain : public QMainWindow, public song::SongView, public sequencing::SequencingView
{
    Q_OBJECT
public:
    explicit TfrmMain(MainWindowServices services);
    ~TfrmMain() override;

    // --- SongView --------------------------------------------------------------------------
    void SetWindowCaption(std::string_view caption) override;
    void SetStatusPanel(song::StatusPanel panel, std::string_view text) override;
    void ClearStatusPanels() override;
    void ShowTempo(std::string_view label) override;
    void ShowTimeSignature(std::string_view upper, std::string_view lower) override;
    void ShowSongKey(int songKey) override;
    void ShowPatch(std::string_view label) override;
    void ShowTuning(std::string_view caption) override;
    void ShowMixer(const song::MixerPanel& panel) override;
    void ShowTabPage(const song::TabPage& page) override;
    void PresetTabDuration(int durationSelection) override;
    void ResetScaleDisplay(std::string_view key, std::string_view type) override;
    void ShowPosition(int bar, int beat, int tick, int milliseconds) override;
    void ShowRecentFiles(const song::RecentFiles& files) override;

    // --- SequencingView (ShowTempo is shared with SongView) -----------------------------------
    void SetBusyCursor(bool busy) override;
    void ShowModifiedMark(std::string_view mark) override;
    void SetPlayMidiButton(std::string_view caption, instrument::Rgb colour) override;
    void SetAnimateButton(std::string_view caption) override;
    void SetAnimateButtonFont(instrument::Rgb colour) override;
    void LockForPlayback(sequencing::PlaybackKind kind) override;
    void UnlockAfterPlayback(sequencing::PlaybackKind kind) override;
    void ShowBarBeatPanel(bool shown) override;
    void ShowLastBar(int bar) override;
    void ShowPlayerDisplay(const sequencing::PlayerDisplay& display) override;
    void ClearNeckMarkers() override;
    void ShowChordOnNeck(const notation::TChordDat& chord) override;
    bool LoopChecked() const override;
    void SetLoopChecked(bool checked) override;

    // --- commands --------------------------------------------------------------------------
    // Loads the song named on the command line, or starts a new one. Runs once.
    void FirstActivation();
    // Loads the first of the dropped files when it is a song file and nothing plays.
    void OpenDroppedFile(const std::vector<std::string>& paths);
    // Switches between the simple and the advanced layout.
    void SetAdvancedMode(bool advanced);
    bool AdvancedMode() const { return m_settings.advancedMode; }
    // The options dialog; returns how it was closed.
    void ShowOptions();
    // True when the window may close (asks to save a modified song).
    bool CloseQuery();
    // Stops playback and writes the settings; runs once, when the window closes.
    void ShutDown();
    // "Save &Midi File...".
    void SaveMidiFile();
    sequencing::PlaybackController& Playback() { return *m_playback; }
    // The tempo and time-signature labels' dialogs.
    void lblTempoClick();
    void LabelTimeSigClick();
    // The mixer's sound and tuning labels' dialogs.
    void LabelSelectPatchClick();
    void LabelSelectTuningClick();

    song::SongDocument& Document() { return *m_document; }
    notation::TextEditor& Editor() { return m_editorAdapter; }
    const ProgramSettings& Settings() const { return m_settings; }
    const DeviceSetting& Device() const { return m_device; }
    midi::TMidiOutputPort& OutputPort() { return m_outputPort; }
    // The two dialogs the labels open (tests drive them).
    song::ui::TFrmEnterTempo& TempoDialog() { return *m_tempoDialog; }
    song::ui::TfrmEnterTimeSig& TimeSigDialog() { return *m_timeSigDialog; }
    TfrmOptions& OptionsDialog() { return *m_optionsDialog; }
    neck::ui::TfrmSelectPatch& PatchDialog() { return *m_patchDialog; }
    neck::ui::TfrmSelectTuning& TuningDialog() { return *m_tuningDialog; }

    // Called after the window's first paint (start-up time measurements quit there).
    std::function<void()> onFirstPaint;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartUp();
    QLabel* Panel(song::StatusPanel panel) const;
    void BuildWidgets();
    void BuildMenus();
    void ConnectEditor();
    void ReadSettings();
    void WriteSettings();
    void ApplyEditorFont(int size, bool bold, int colorCode);
    void ApplyEditorFontFromSettings();
    void RecomputeLayout();
    void SwitchDevice(int device);
    void StopAllSound();
    void EditorSelectionChanged();
    void UpdatePositionPanels();
    // Recomputes the position panels once the current event has been handled.
    void SchedulePositionPanels();
    // A key or mouse release in the editor: the caret line sounds and its note is named.
    void AuditionCaretLine(bool soundIt);
    void EditCommand(void (QPlainTextEdit::*command)(), bool modifies);
    void SelectToTop();
    void SelectToBottom();
    void SelectNone();
    void DeleteSelection();
    void NewLineClick();
    void DeleteLineClick();
    void SaveLabelClick();
    // "&Save" (askForName false) and "Save &As...".
    void SaveFromMenu(bool askForName);
    void ShowHelp();
    void BuildPlayback();
    void ReadPlaySettings();
    void RecentClick(int index);
    QAction* AddAction(QMenu* menu, const QString& text, const QKeySequence& shortcut = {});

    MainWindowServices m_services;
    ProgramSettings m_settings;
    DeviceSetting m_device;
    bool m_activated = false;
    bool m_shutDown = false;
    bool m_painted = false;
    int m_lastCaretLine = -1;

    // Widgets (owned by Qt's parent tree).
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
    QGroupBox* m_playSettings = nullptr;
    // Tempo and time signature: side by side in advanced mode, one above the other in the narrow
    // simple play group.
    QBoxLayout* m_songRow = nullptr;
    QGridLayout* m_playSettingsLayout = nullptr;
    midi::ui::TPosDisplay* m_posDisplay = nullptr;
    midi::ui::TTimeDisplay* m_timeDisplay = nullptr;
    mixer::ui::MixerPanel* m_mixer = nullptr;
    QWidget* m_quickCommands = nullptr;
    QCheckBox* m_advancedBox = nullptr;
    QWidget* m_noteValuePanel = nullptr;
    QLabel* m_temporaryDuration = nullptr;
    QGroupBox* m_editorGroup = nullptr;
    QStatusBar* m_positionBar = nullptr;
    std::array<QLabel*, 4> m_positionPanels{};
    SongEditor* m_editor = nullptr;
    QStatusBar* m_bottomBar = nullptr;
    std::array<QLabel*, song::kStatusPanelCount> m_panels{};
    QTabWidget* m_pages = nullptr;
    QWidget* m_page = nullptr;
    QWidget* m_neckArea = nullptr;
    QWidget* m_barBeatPanel = nullptr;
    QLabel* m_largeBar = nullptr;
    QLabel* m_largeBeat = nullptr;
    QLabel* m_lastBar = nullptr;
    QCheckBox* m_metronome = nullptr;
    QCheckBox* m_countIn = nullptr;
    QSpinBox* m_countInBars = nullptr;
    QTimer* m_positionTimer = nullptr;
    std::array<QAction*, song::kRecentFileCount> m_recent{};
    // Shown in advanced mode only.
    std::vector<QAction*> m_advancedActions;
    std::vector<QAction*> m_editingActions;

    PlainTextEditorAdapter m_editorAdapter;
    MessageBoxPrompter m_messageBoxes;
    notation::Prompter& m_prompter;
    QtFileAccess m_files;
    std::unique_ptr<song::FileDialogs> m_ownDialogs;
    song::FileDialogs& m_dialogs;
    midi::TMidiData m_midiData;
    // The song tempo for the position panels while m_midiData holds no tempo event.
    midi::TMidiData m_positionTempo;
    bool m_positionPanelsDue = false;
    midi::TMidiOutputPort m_outputPort;
    std::unique_ptr<song::SongDocument> m_document;
    midi::TTrackOutputs m_trackOutputs;
    midi::TMidiPlayer m_player;
    platform::SteadyClock m_clock;
    platform::QtUiPump m_pump;
    std::unique_ptr<sequencing::DocumentSong> m_song;
    std::unique_ptr<sequencing::PlaybackController> m_playback;

    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<song::ui::TfrmEnterTimeSig> m_timeSigDialog;
    std::unique_ptr<TfrmInputSingleLine> m_inputSingleLine;
    std::unique_ptr<TfrmOptions> m_optionsDialog;
    std::unique_ptr<neck::ui::TfrmSelectPatch> m_patchDialog;
    std::unique_ptr<neck::ui::TfrmSelectTuning> m_tuningDialog;
    std::unique_ptr<TfrmWait> m_waitDialog;
    std::unique_ptr<song::ui::TFrmEnterTempo> m_tempoDialog;
};

} // namespace quillon::app::ui
