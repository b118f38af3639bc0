#pragma once

#include <app/core/MainView.h>
#include <app/core/ProgramSettings.h>
#include <midi/cmpMidiData.h>
#include <midi/cmpMidiOutput.h>
#include <midi/cmpMidiPlayer.h>
#include <midi/cmpTrackOutputs.h>
#include <notation/CommandLines.h>
#include <sequencing/DocumentSong.h>
#include <sequencing/LinePosition.h>
#include <sequencing/PlaybackControl.h>
#include <sequencing/SequencingView.h>
#include <song/SongDocument.h>
#include <song/SongRecovery.h>
#include <song/SongView.h>
#include <tools/LineTransforms.h>
#include <tools/TextSearch.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform
{
class Clipboard;
class Clock;
class MidiOutputDevices;
class SettingsStore;
class Shell;
class UiPump;
} // namespace quillon::platform

namespace quillon::app
{

// Shown once a run when the recovery copy cannot be written, with the platform's reason.
std::string RecoveryFailedMessage(std::string_view reason);

// What the main window's rules work with. The references must outlive the presenter.
struct MainServices
{
    platform::SettingsStore& settings;
    // The MIDI output devices, already the engine's device provider; may be null (none).
    std::shared_ptr<platform::MidiOutputDevices> devices;
    SettingsFolders folders;
    // The command-line parameters after the program's name.
    std::vector<std::string> parameters;
    notation::TextEditor& editor;
    notation::Prompter& prompter;
    song::FileAccess& files;
    song::FileDialogs& dialogs;
    platform::UiPump& pump;
    const platform::Clock& clock;
    // Help, the video page and the text editor.
    platform::Shell& shell;
    // "Copy Line".
    platform::Clipboard& clipboard;
    // The longest text the editor takes (0 = any length).
    std::size_t editorCharacterLimit = song::kEditorCharacterLimit;
    // Called on every turn of the players' waiting loops, so they do not spin (a short sleep).
    std::function<void()> idle = {};
    // Where the crash-recovery copies are kept (empty: none are kept), and the store's clock
    // and process check (empty: the system's). files must be usable from the store's thread.
    std::string recoveryFolder = {};
    song::SongRecovery::Options recovery = {};
};

// The main window's rules. It owns the song document, the MIDI objects of the window (the MIDI
// data, the free-standing output port, the track outputs and the player) and the playback
// controller; it is the view the document and the playback controller write to, and passes
// what they show on to the MainView. The window forwards every user action as one call here.
//
// Construction shows nothing; StartUp() sets the window up, FirstActivation() loads the first
// song, ShutDown() writes the settings.
class MainPresenter final : public song::SongView,
                            public sequencing::SequencingView,
                            public tools::LineToolsWindow
{
public:
    MainPresenter(MainServices services, MainView& view);
    ~MainPresenter() override;

    MainPresenter(const MainPresenter&) = delete;
    MainPresenter& operator=(const MainPresenter&) = delete;

    // --- life cycle ---------------------------------------------------------------------------
    // Creates the tab, reads the settings, opens the output port and shows the first tab; warns
    // when nothing can sound.
    void StartUp();
    // Loads the song named on the command line, or starts a new one. Runs once.
    void FirstActivation();
    // True when the window may close: not during the animated playback, and after a modified
    // song was offered for saving.
    bool CloseQuery();
    // Stops playback and writes the settings; runs once.
    void ShutDown();

    // --- commands -----------------------------------------------------------------------------
    // A menu item of kMainMenus (not Separator or RecentFiles).
    // caption: the item's text ("&12" for a transposition by 12 half steps down).
    void Command(MainCommand command, std::string_view caption = {});
    // Recent-file item index 0..kRecentFileCount-1.
    void RecentClicked(int index);
    // Loads the first of the dropped files when it is a song file and nothing plays.
    void FilesDropped(const std::vector<std::string>& paths);
    void AdvancedModeToggled(bool advanced);

    // The play group.
    // "Play MIDI"; selectionOnly for its right click.
    void PlayMidiClicked(bool selectionOnly);
    // "Play"; fromCaret for its right click.
    void PlayAnimatedClicked(bool fromCaret);
    void EscapePressed();
    void TempoLabelClicked();
    void TimeSigLabelClicked();
    void MetronomeToggled(bool on);
    void CountInToggled(bool on);
    void CountInBarsChanged(int bars);
    void NewLineClicked();
    void DeleteLineClicked();
    void SaveLabelClicked();
    void PlayFromBookmarkClicked();
    // The 100 ms position timer.
    void PositionTimerTick();

    // --- the line tools (MainPresenterTools.cpp) ----------------------------------------------
    // The quick commands "Duplicate (Ctrl+D)", "Group Lines By Bars (Alt+RMB)" and
    // "Set Bookmark (Shift+Ctrl F4)".
    void DuplicateLabelClicked();
    void GroupLinesLabelClicked();
    void SetBookmarkLabelClicked();
    // A right-button press in the editor with the keys held: Ctrl chooses the current duration,
    // Shift a duration for the selected lines once, Alt groups the lines by bars. True when it
    // was one of these gestures (the press then does nothing else); never while something plays.
    bool EditorRightButtonPressed(bool ctrl, bool shift, bool alt);
    // The find and replace dialogs' presenters live here, so the texts stay between uses.
    tools::TextSearch& Search() { return m_search; }

    // The mixer's sound and tuning labels.
    void SelectPatchClicked();
    void SelectTuningClicked();

    // The options dialog, and what it reports while open.
    void ShowOptions();
    void OptionsFontChanged(int size, bool bold, int colour);
    // "PANIC BUTTON": the player and every note stop.
    void StopAllSound();

    // The editor.
    void EditorEditedByUser();
    void EditorTextChanged();
    void EditorSelectionChanged();
    void OverwriteToggled(bool overwrite);
    // A key release (arrowUpOrDown for the Up and Down arrows) or a mouse release in the editor.
    void EditorKeyReleased(bool arrowUpOrDown);
    void EditorMouseReleased();
    void EditorMenuRequested();
    // The editor took back a change that would have grown its text past its limit.
    void EditorChangeTooLong();

    // Hints: the mouse entered an area that empties the hint panel (the mixer, the editor, the
    // play group, the tab strip), or a control with its hint.
    void HintAreaEntered();
    void ControlEntered(std::string_view hint);
    bool HintsShown() const { return m_settings.showHints; }

    // --- the chord calculator (MainPresenterChords.cpp) -----------------------------------
    // "C&hord Calculator": the calculator for the current tab, then the editor has the focus.
    // Nothing while something plays, since it writes into the editor.
    void OpenChordCalculator();
    // What the calculator works on: the current tab, its calculator state, the chart's dot type
    // setting, the current duration code, the song key and the editor. The pointers stay valid
    // as long as the presenter.
    chords::ChordCalcSession ChordCalculatorSession();

    // --- crash recovery (MainPresenterRecovery.cpp) ---------------------------------------
    // The window's one-second timer: a copy of a changed song is handed to the recovery store's
    // own thread when one is due (at most every 30 seconds of editing).
    void RecoveryTimerTick();
    // The recovery store; null when no folder was given or before StartUp.
    song::SongRecovery* Recovery() { return m_recovery.get(); }

    // --- what the window and tests read -------------------------------------------------------
    song::SongDocument& Document() { return *m_document; }
    sequencing::PlaybackController& Playback() { return *m_playback; }
    const ProgramSettings& Settings() const { return m_settings; }
    const DeviceSetting& Device() const { return m_device; }
    midi::TMidiOutputPort& OutputPort() { return m_outputPort; }
    const PlaySettingsScreen& PlaySettings() const { return m_playSettings; }
    bool AdvancedMode() const { return m_settings.advancedMode; }

    // --- song::SongView -----------------------------------------------------------------------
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

    // --- sequencing::SequencingView (ShowTempo is shared with SongView) -----------------------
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

    // --- tools::LineToolsWindow (SetBusyCursor is shared with SequencingView) -----------------
    void SetBatch(bool on) override;
    std::size_t CharacterLimit() const override { return m_services.editorCharacterLimit; }
    bool Playing() const override;
    void ShowStatus(std::string_view text) override;
    void SoundLine(const notation::TChordDat& chord, int milliseconds) override;
    void SetPageCaption(std::string_view caption) override;

private:
    // A command of the line tools.
    void LineToolCommand(MainCommand command, std::string_view caption);
    // The current tab's context for a line tool: when the editor takes the tool's change back for
    // its length, the tool's mark of the song as modified is left out, since nothing changed.
    notation::NoteLineContext ToolContext();
    // "Group Lines By Bars" from its menu item, the gesture or (fromLabel) its label; says so
    // when the grouped lines would not fit into the editor.
    void GroupLinesByBars(bool fromLabel);
    void Tablature();

    // Crash recovery: the store over the window's files, made at start-up; the offer of the
    // copies a crash left, before the first song (true when one was restored); what a close
    // leaves of this run's copy.
    void StartRecovery();
    bool OfferRecoveredSong();
    void EndRecovery();

    void SetAdvancedMode(bool advanced);
    void ApplyEditorFontFromSettings();
    void WriteSettings();
    void SwitchDevice(int device);
    void SaveMidiFile();
    void EditCommand(MainCommand command);
    void InsertCommandLine(notation::CommandKind kind);
    // Opens a document or an address with the desktop's viewer; says so when it cannot.
    void OpenDocument(std::string_view pathOrAddress);
    // "&Contents": the user guide in the help window, or where it was looked for.
    void ShowHelp();
    // What to do when nothing sounds, after the default device that could not start.
    std::string NoSoundDetail() const;
    void StartTextEditor();
    void ShowPlaySettings();
    // The caret line sounds (soundIt) and its single note is named in the hint panel.
    void AuditionCaretLine(bool soundIt);
    void UpdatePositionPanels();
    // The caption's mark of unsaved changes, from the tabs' modified flags.
    void ShowWindowModified();
    // The editor's lines first..first+removed-1 gave way to first..first+added-1.
    void EditorLinesChanged(int first, int removed, int added);
    // Recomputes the position panels once the current event has been handled.
    void SchedulePositionPanels();

    MainServices m_services;
    MainView& m_view;
    ProgramSettings m_settings;
    DeviceSetting m_device;
    PlaySettingsScreen m_playSettings;
    RecentMenu m_recent{};
    bool m_activated = false;
    bool m_shutDown = false;
    bool m_overwrite = false;
    // Set once the document has shown a time signature: until then no song has been set up.
    bool m_signatureShown = false;
    bool m_positionPanelsDue = false;
    bool m_tooLongDue = false;
    // The editor took back a change for its length since the last ToolContext().
    bool m_changeRefused = false;
    int m_lastCaretLine = -1;
    // A line tool is rewriting lines: the panels, the position read-out and the neck wait until
    // it is done.
    bool m_batch = false;
    // The current duration code as the chord calculator reads and sets it while it is open.
    std::string m_chordDurationCode;

    // Where each editor line starts, kept in step with the editor's changes.
    sequencing::LineStarts m_lineStarts;

    midi::TMidiData m_midiData;
    midi::TMidiOutputPort m_outputPort;
    // Outlives the document, which reports every change to it.
    std::unique_ptr<song::SongRecovery> m_recovery;
    bool m_recoveryFailureShown = false;
    // CloseQuery let the window close: a song the user did not save is given up.
    bool m_closeAccepted = false;
    std::unique_ptr<song::SongDocument> m_document;
    midi::TTrackOutputs m_trackOutputs;
    midi::TMidiPlayer m_player;
    std::unique_ptr<sequencing::DocumentSong> m_song;
    std::unique_ptr<sequencing::PlaybackController> m_playback;

    tools::ClockSeededRandom m_random;
    tools::LineTransforms m_lineTools;
    tools::TextSearch m_search;
};

} // namespace quillon::app
