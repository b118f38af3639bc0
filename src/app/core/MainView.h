#pragma once

#include <app/core/MainMenu.h>
#include <app/core/OptionsPresenter.h>
#include <chords/ChordCalcPresenter.h>
#include <neck/NeckPresenter.h>
#include <notation/NoteLine.h>
#include <notation/NoteLineContext.h>
#include <sequencing/SequencingView.h>
#include <song/SongView.h>
#include <tablature/TabView.h>
#include <tools/NoteMath.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::app
{

// The "Metronome" and "Count In" boxes and the count-in bars box.
struct PlaySettingsScreen
{
    bool metronome = false;
    bool countIn = false;
    bool countInEnabled = true; // a selection is played without a count-in
    int countInBars = 1;        // 1-8
    bool countInBarsEnabled = false;

    bool operator==(const PlaySettingsScreen&) const = default;
};

// What stays usable while something plays.
struct PlaybackLock
{
    bool editorReadOnly = false;
    bool editingEnabled = true; // the editor's own commands (MenuItem::editing)
    bool mixerEnabled = true;
    bool neckEnabled = true;
    bool playMidiEnabled = true; // "Play MIDI"
    bool playEnabled = true;     // the instrument group's "Play"
    bool menuEnabled = true;     // the main menu bar

    bool operator==(const PlaybackLock&) const = default;
};

// One recent-file item of the "&File" menu.
struct RecentMenuItem
{
    std::string caption; // the path with each "&" doubled, so the menu shows it as it is
    bool visible = false;

    bool operator==(const RecentMenuItem&) const = default;
};
using RecentMenu = std::array<RecentMenuItem, song::kRecentFileCount>;

// What an options dialog gives back.
struct OptionsResult
{
    OptionsOutcome outcome = OptionsOutcome::Cancel;
    OptionsValues values;
};

// The main window as MainPresenter drives it: plain values in, and the dialogs it opens. TfrmMain
// implements it with widgets; tests record it. Nothing here decides anything: what to show comes
// from the presenter.
class MainView
{
public:
    virtual ~MainView() = default;

    // --- the window ---------------------------------------------------------------------------
    // The application's title: the window's and the program's display name.
    virtual void SetApplicationTitle(std::string_view title) = 0;
    // The caption: title, "  -  ", file name without folder.
    virtual void SetWindowCaption(std::string_view caption) = 0;
    // The caption marks unsaved changes of the song the desktop's way (in either mode).
    virtual void ShowWindowModified(bool modified) = 0;
    // Shows or hides what only advanced mode shows (MenuItem::advancedOnly, the quick commands,
    // the play settings, the mixer, both status bars, the temporary-duration label), ticks the
    // "Advanced Mode" box without reporting it, and lays the window out again.
    virtual void ShowAdvancedMode(bool advanced) = 0;
    virtual void ShowEditorFont(const EditorFont& font) = 0;
    virtual void SetStatusPanel(song::StatusPanel panel, std::string_view text) = 0;
    // The four position panels above the editor: "Bar: ", "Beat: ", "Tick: ", "Time: ".
    virtual void ShowPositionPanels(const std::array<std::string, 4>& texts) = 0;
    virtual void ShowPlaySettings(const PlaySettingsScreen& screen) = 0;
    virtual void ShowRecentFiles(const RecentMenu& items) = 0;

    // --- what the song document shows (see song::SongView), by the part of the window --------
    // The play group: the tempo and time-signature labels, the player's displays.
    virtual void ShowTempo(std::string_view label) = 0;
    virtual void ShowTimeSignature(std::string_view upper, std::string_view lower) = 0;
    virtual void ShowPosition(int bar, int beat, int tick, int milliseconds) = 0;
    // The tab's page and its neck.
    virtual void ShowTabPage(const song::TabPage& page) = 0;
    virtual void ResetScaleDisplay(std::string_view key, std::string_view type) = 0;
    // The mixer with the tab's sound and tuning, and the song key.
    virtual void ShowMixer(const song::MixerPanel& panel) = 0;
    virtual void ShowPatch(std::string_view label) = 0;
    virtual void ShowTuning(std::string_view caption) = 0;
    virtual void ShowSongKey(int songKey) = 0;

    // --- what playback shows (see sequencing::SequencingView), by the part of the window -----
    // The play buttons and the "Loop" box.
    virtual void SetPlayMidiButton(std::string_view caption, instrument::Rgb colour) = 0;
    virtual void SetAnimateButton(std::string_view caption) = 0;
    virtual void SetAnimateButtonFont(instrument::Rgb colour) = 0;
    virtual bool LoopChecked() const = 0;
    virtual void SetLoopChecked(bool checked) = 0;
    // The player's displays and the large bar and beat in place of the neck.
    virtual void ShowPlayerDisplay(const sequencing::PlayerDisplay& display) = 0;
    virtual void ShowBarBeatPanel(bool shown) = 0;
    virtual void ShowLastBar(int bar) = 0;
    // The neck's markers.
    virtual void ClearNeckMarkers() = 0;
    virtual void ShowChordOnNeck(const notation::TChordDat& chord) = 0;
    // What stays usable while something plays, and the busy cursor while tracks are built.
    virtual void ShowPlaybackLock(const PlaybackLock& lock) = 0;
    virtual void SetBusyCursor(bool busy) = 0;

    // --- the neck and the chord calculator (the neck's presenter holds the neck's rules) -----
    // The tab's duration preset (1-7, +100 dotted, +1000 triplet): the note-value controls and
    // the current duration code.
    virtual void PresetTabDuration(int durationSelection) = 0;
    // Editor line lineIndex on the neck: its frets for a good note line, a clear neck otherwise.
    virtual void ShowLineOnNeck(int lineIndex) = 0;
    // The tab's tuning was chosen again: the scale shown no longer fits it.
    virtual void NeckTuningChanged() = 0;
    virtual void ShowNeckOptions(const neck::NeckOptions& options) = 0;
    // The chord calculator, modal, for the session; on its "Close" the session's tab, state and
    // dot type hold what it keeps. Reset loads the session without showing the window.
    virtual void RunChordCalculator(const chords::ChordCalcSession& session) = 0;
    virtual void ResetChordCalculator(const chords::ChordCalcSession& session) = 0;

    // --- the editor widget's own work ---------------------------------------------------------
    // Runs one of the editor's own commands (MenuItem::editing: undo, cut, copy, paste, delete
    // and the selections) on the editor widget.
    virtual void RunEditorCommand(MainCommand command) = 0;
    virtual void ShowEditorMenu(const EditorMenu& menu) = 0;

    // --- dialogs (modal; each returns when it is closed) -------------------------------------
    // The tempo dialog on the song's tempo: the chosen tempo, or nothing on Cancel.
    virtual std::optional<int> RunTempoDialog(int songTempo) = 0;
    // The time-signature dialog on upper/lower: the chosen text ("0608"), or nothing on Cancel.
    virtual std::optional<std::string> RunTimeSigDialog(int upper, int lower) = 0;
    // The options dialog over the system's numbered devices and what the system default is (see
    // OptionsPresenter::Open); while it is open it previews fonts through
    // MainPresenter::OptionsFontChanged and stops the sound through StopAllSound.
    virtual OptionsResult RunOptionsDialog(const OptionsValues& values,
                                           const std::vector<std::string>& deviceNames,
                                           std::string_view defaultDevice) = 0;
    // The sound dialog for the tab: true when the tab's sound changed.
    virtual bool RunPatchDialog(song::TTabStorage& tab, notation::NoteLineContext context) = 0;
    // The tuning dialog for the tab: true for OK (the tab holds the chosen tuning).
    virtual bool RunTuningDialog(song::TTabStorage& tab) = 0;
    virtual void ShowAboutBox() = 0;
    // The help window (not modal) showing the user guide's page guidePath, brought to the front
    // when it is open already.
    virtual void ShowHelpWindow(std::string_view caption, std::string_view guidePath) = 0;

    // --- the line tools' dialogs (modal; each returns when it is closed) --------------------
    // "Find Text" and "Replace Text" over the presenter's search (MainPresenter::Search()).
    virtual void RunFindDialog() = 0;
    virtual void RunReplaceDialog() = 0;
    // "Go to line..." for 1 .. lineCount: the chosen line number, or nothing on Cancel.
    virtual std::optional<int> RunGoToLineDialog(int lineCount) = 0;
    virtual void RunNoteMathDialog(const tools::NoteMathScreen& screen) = 0;
    // "Set Multiple Durations for Line" on line: the new line after OK, or nothing on Cancel.
    virtual std::optional<std::string>
    RunMicroManageDialog(const notation::NoteLineContext& context, std::string_view line) = 0;
    // The note-duration picker in its one-time mode with caption: the code of the button
    // clicked (" W", " .W", " /W" ... " /F"), or nothing on Cancel.
    virtual std::optional<std::string> PickOneTimeDuration(std::string_view caption) = 0;
    // The neck's note-duration picker that makes its choice the current duration.
    virtual void ChooseCurrentDuration() = 0;
    // The tablature window on song; the user's changes of the options are written into them.
    virtual void RunTablatureWindow(const tablature::TabSong& song,
                                    tablature::TabOptions& options) = 0;
    // The caption of the current tab's page alone.
    virtual void SetPageCaption(std::string_view caption) = 0;

    // --- the window's event loop --------------------------------------------------------------
    // Calls call once on the UI thread after milliseconds (0: once the current event is handled).
    virtual void RunLater(int milliseconds, std::function<void()> call) = 0;
    // Closes the window as its close box does (the presenter's CloseQuery is asked).
    virtual void CloseWindow() = 0;
};

} // namespace quillon::app
