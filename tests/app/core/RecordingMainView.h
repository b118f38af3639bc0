/*
 * Stands in for the main window in tests, without any user interface. Calls that show something
 * overwrite the last value or add to a list, and those about the song go to an inner recording
 * song view. Dialogs return at once with an answer the test set beforehand; some first run a hook,
 * in which the test can act while the dialog counts as open. Delayed calls wait in a queue until
 * the test runs them.
 */
#pragma once

#include <app/core/MainView.h>
#include <song/RecordingSongView.h>

#include <deque>
#include <string>
#include <vector>

namespace quillon::app
{

// A MainView for tests: keeps what was shown last, answers the dialogs from what the test set,
// and keeps the calls asked for later until the test runs them.
class RecordingMainView : public MainView
{
public:
    void SetApplicationTitle(std::string_view title) override { applicationTitle = title; }
    // The caption is kept by the inner song view, so tests read it from song and not from a field
    // here.
    void SetWindowCaption(std::string_view caption) override { song.SetWindowCaption(caption); }
    void ShowWindowModified(bool modified) override { windowModified = modified; }
    void ShowAdvancedMode(bool on) override { advanced = on; }
    void ShowEditorFont(const EditorFont& font) override { editorFont = font; }
    void SetStatusPanel(song::StatusPanel panel, std::string_view text) override
    {
        // Panel texts go to the same song view, whether the main presenter or the song document
        // sets them.
        song.SetStatusPanel(panel, text);
    }
    void ShowPositionPanels(const std::array<std::string, 4>& texts) override
    {
        positionPanels = texts;
    }
    void ShowPlaySettings(const PlaySettingsScreen& screen) override { playSettings = screen; }
    void ShowRecentFiles(const RecentMenu& items) override { recent = items; }

    // What the song document shows is recorded as a song view records it.
    void ShowTempo(std::string_view label) override { song.ShowTempo(label); }
    void ShowTimeSignature(std::string_view upper, std::string_view lower) override
    {
        song.ShowTimeSignature(upper, lower);
    }
    void ShowSongKey(int key) override { song.ShowSongKey(key); }
    void ShowPatch(std::string_view label) override { song.ShowPatch(label); }
    void ShowTuning(std::string_view caption) override { song.ShowTuning(caption); }
    void ShowMixer(const song::MixerPanel& panel) override { song.ShowMixer(panel); }
    void ShowTabPage(const song::TabPage& page) override { song.ShowTabPage(page); }
    void ResetScaleDisplay(std::string_view key, std::string_view type) override
    {
        song.ResetScaleDisplay(key, type);
    }
    void ShowPosition(int bar, int beat, int tick, int milliseconds) override
    {
        song.ShowPosition(bar, beat, tick, milliseconds);
    }

    // Every call is kept, not just the last, so a test can check that the busy cursor was switched
    // on and then off again.
    void SetBusyCursor(bool on) override { busy.push_back(on); }
    // Only the caption is kept; the colour is dropped.
    void SetPlayMidiButton(std::string_view caption, instrument::Rgb) override
    {
        playMidiCaption = caption;
    }
    void SetAnimateButton(std::string_view caption) override { animateCaption = caption; }
    void SetAnimateButtonFont(instrument::Rgb) override {}
    void ShowPlaybackLock(const PlaybackLock& shown) override { lock = shown; }
    // This call and the next three leave no record, so tests cannot check them through this view.
    void ShowBarBeatPanel(bool) override {}
    void ShowLastBar(int) override {}
    void ShowPlayerDisplay(const sequencing::PlayerDisplay&) override {}
    void ClearNeckMarkers() override {}
    void ShowChordOnNeck(const notation::TChordDat&) override
    {
        // The hook is tested first because calling an empty std::function throws. The other hooks
        // are guarded in the same way.
        if (onChordOnNeck)
        {
            onChordOnNeck();
        }
    }
    // The presenter reads back the same flag that SetLoopChecked writes, as with a real check box.
    // A test can also set it directly to play the user's click.
    bool LoopChecked() const override { return loop; }
    void SetLoopChecked(bool checked) override { loop = checked; }

    void PresetTabDuration(int selection) override { durationPresets.push_back(selection); }
    void ShowLineOnNeck(int lineIndex) override { linesOnNeck.push_back(lineIndex); }
    void NeckTuningChanged() override { ++neckTuningChanges; }
    void ShowNeckOptions(const neck::NeckOptions& options) override { neckOptions = options; }
    void RunChordCalculator(const chords::ChordCalcSession& session) override
    {
        // The run is counted before the hook, so code inside the hook already sees this run. The
        // dialog counts as closed when the hook returns.
        ++chordCalculatorRuns;
        if (whileChordCalculatorOpen)
        {
            whileChordCalculatorOpen(session);
        }
    }
    void ResetChordCalculator(const chords::ChordCalcSession& session) override
    {
        ++chordCalculatorResets;
        // The session is copied, so a test can look at it after the call, whatever the caller does
        // with its own.
        lastReset = session;
    }

    void RunEditorCommand(MainCommand command) override
    {
        // The command is recorded before the hook runs. If the hook sets off another command, the
        // list still shows them in the order they were asked for.
        editorCommands.push_back(command);
        if (onEditorCommand)
        {
            onEditorCommand(command);
        }
    }
    void ShowEditorMenu(const EditorMenu& menu) override { editorMenu = menu; }

    std::optional<int> RunTempoDialog(int songTempo) override
    {
        // The opening value is recorded even when the answer is empty, so a cancelled dialog still
        // shows what it was opened on.
        tempoDialogOpenedOn.push_back(songTempo);
        return tempoAnswer;
    }
    std::optional<std::string> RunTimeSigDialog(int upper, int lower) override
    {
        timeSigDialogOpenedOn.emplace_back(upper, lower);
        return timeSigAnswer;
    }
    OptionsResult RunOptionsDialog(const OptionsValues& values,
                                   const std::vector<std::string>& names,
                                   std::string_view defaultDevice) override
    {
        // What the dialog was opened with is stored before the hook, so the hook can check it.
        optionsOpenedOn = values;
        deviceNames = names;
        defaultDeviceName = defaultDevice;
        if (whileOptionsOpen)
        {
            whileOptionsOpen();
        }
        // The answer is read after the hook, so the hook may still set it, as a user decides while
        // the dialog is open.
        return optionsAnswer;
    }
    bool RunPatchDialog(song::TTabStorage& tab, notation::NoteLineContext) override
    {
        ++patchDialogs;
        // 0 is a valid answer, so only a negative one means no change. An answer of 25 sets patch
        // 25 and the name "Sound 25" and returns true; -1 leaves the tab alone and returns false.
        if (patchAnswer >= 0)
        {
            tab.patch = patchAnswer;
            tab.patchName = "Sound " + std::to_string(patchAnswer);
        }
        return patchAnswer >= 0;
    }
    bool RunTuningDialog(song::TTabStorage& tab) override
    {
        ++tuningDialogs;
        // The tab is changed only when there is an answer, so a cancelled dialog leaves the old
        // tuning in place.
        if (!tuningAnswer.empty())
        {
            tab.tuning = tuningAnswer;
        }
        return !tuningAnswer.empty();
    }
    void ShowAboutBox() override { ++aboutBoxes; }
    void ShowHelpWindow(std::string_view caption, std::string_view guidePath) override
    {
        // The views are copied into strings here, because the text they point to may be gone when
        // the test reads the list.
        helpWindows.emplace_back(caption, guidePath);
    }

    // Find and replace share one list and one hook; the name passed on tells them apart.
    void RunFindDialog() override { RunSearch("find"); }
    void RunReplaceDialog() override { RunSearch("replace"); }
    std::optional<int> RunGoToLineDialog(int lineCount) override
    {
        goToLineOpenedOn.push_back(lineCount);
        return goToLineAnswer;
    }
    void RunNoteMathDialog(const tools::NoteMathScreen& screen) override
    {
        noteMathScreens.push_back(screen);
    }
    std::optional<std::string> RunMicroManageDialog(const notation::NoteLineContext&,
                                                    std::string_view line) override
    {
        // Only the line is recorded; the note context is dropped.
        microManageOpenedOn.emplace_back(line);
        return microManageAnswer;
    }
    std::optional<std::string> PickOneTimeDuration(std::string_view caption) override
    {
        pickerCaptions.emplace_back(caption);
        return pickedDuration;
    }
    void ChooseCurrentDuration() override { ++currentDurationChoosers; }
    void RunTablatureWindow(const tablature::TabSong& shown,
                            tablature::TabOptions& options) override
    {
        tabSongs.push_back(shown);
        // The options are copied before the hook runs. The hook then gets the caller's own object
        // and can change it as the user would, while this list keeps them as they were on opening.
        tabOptionsShown.push_back(options);
        if (whileTablatureOpen)
        {
            whileTablatureOpen(options);
        }
    }
    void SetPageCaption(std::string_view caption) override { pageCaption = caption; }

    void RunLater(int milliseconds, std::function<void()> call) override
    {
        // The delay is stored but never waited for. A test can check it, or run the call by hand.
        later.push_back({milliseconds, std::move(call)});
    }
    void CloseWindow() override { ++closeRequests; }

    void RunSearch(const std::string& dialog)
    {
        searchDialogs.push_back(dialog);
        if (whileSearchOpen)
        {
            whileSearchOpen(dialog);
        }
    }

    // Runs the calls asked for later, in order, including the ones they ask for.
    void RunLaterCalls()
    {
        // The queue is tested again after each call, so calls added meanwhile run in this same
        // pass. A call that asks for itself again without end would keep this loop from finishing.
        // Order is by request, not by delay: one asked for at 500 ms runs before a later one at 10
        // ms.
        while (!later.empty())
        {
            // The entry is taken off the queue before it runs, so a call that itself runs the
            // queue does not start it a second time.
            auto call = std::move(later.front().second);
            later.pop_front();
            call();
        }
    }

    // Holds what the forwarded calls showed: caption, status panels, tempo, key, tuning, mixer,
    // tab page and position.
    song::RecordingSongView song;
    std::string applicationTitle;
    bool windowModified = false;
    bool advanced = false;
    EditorFont editorFont;
    std::array<std::string, 4> positionPanels;
    PlaySettingsScreen playSettings;
    RecentMenu recent{};
    std::vector<bool> busy;
    std::string playMidiCaption;
    std::string animateCaption;
    PlaybackLock lock;
    bool loop = false;
    std::function<void()> onChordOnNeck; // runs inside the animated player
    std::vector<int> durationPresets;
    std::vector<int> linesOnNeck;
    int neckTuningChanges = 0;
    // Empty until the options are first shown, so a test can tell "never shown" from "shown with
    // default values".
    std::optional<neck::NeckOptions> neckOptions;
    int chordCalculatorRuns = 0;
    std::function<void(const chords::ChordCalcSession&)> whileChordCalculatorOpen;
    int chordCalculatorResets = 0;
    chords::ChordCalcSession lastReset;
    std::vector<MainCommand> editorCommands;
    std::function<void(MainCommand)> onEditorCommand;
    EditorMenu editorMenu;

    // Left empty, the dialog returns no tempo. The other optional answers below work the same way.
    std::optional<int> tempoAnswer;
    std::vector<int> tempoDialogOpenedOn;
    std::optional<std::string> timeSigAnswer;
    std::vector<std::pair<int, int>> timeSigDialogOpenedOn;
    OptionsResult optionsAnswer;
    OptionsValues optionsOpenedOn;
    std::vector<std::string> deviceNames;
    std::string defaultDeviceName;
    // Takes no arguments: the hook reads the opening values from the fields above, which are
    // filled before it runs.
    std::function<void()> whileOptionsOpen;
    int patchAnswer = -1; // the program the sound dialog chooses; -1: no change
    int patchDialogs = 0;
    std::string tuningAnswer; // the tuning OK gives; empty: Cancel
    int tuningDialogs = 0;
    int aboutBoxes = 0;
    std::vector<std::pair<std::string, std::string>> helpWindows; // caption, page
    // Each entry is the delay in milliseconds and the call, oldest first.
    std::deque<std::pair<int, std::function<void()>>> later;
    int closeRequests = 0;

    // The line tools' dialogs: what they were opened on and what they answer.
    std::vector<std::string> searchDialogs; // "find", "replace"
    // Receives "find" or "replace", so one hook can serve both dialogs.
    std::function<void(const std::string&)> whileSearchOpen;
    std::optional<int> goToLineAnswer;
    std::vector<int> goToLineOpenedOn;
    std::vector<tools::NoteMathScreen> noteMathScreens;
    std::optional<std::string> microManageAnswer;
    std::vector<std::string> microManageOpenedOn;
    std::optional<std::string> pickedDuration;
    std::vector<std::string> pickerCaptions;
    int currentDurationChoosers = 0;
    std::vector<tablature::TabSong> tabSongs;
    // One entry for each opening, in step with tabSongs: the same index gives the song and the
    // options it was shown with.
    std::vector<tablature::TabOptions> tabOptionsShown;
    std::function<void(tablature::TabOptions&)> whileTablatureOpen;
    std::string pageCaption;
};

} // namespace quillon::app
