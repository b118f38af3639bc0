#pragma once

#include <chords/ChordChart.h>
#include <chords/ChordFormulas.h>
#include <chords/VoicingSearch.h>

#include <notation/DialogView.h>
#include <notation/Prompter.h>
#include <song/TabStorage.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillon::midi
{
class TMidiOutputPort;
}
namespace quillon::notation
{
class TextEditor;
}
namespace quillon::platform
{
class Clock;
class UiPump;
} // namespace quillon::platform
namespace quillon::chords
{

using notation::DialogResult;

// The dialogs the calculator opens, plugged in by the window.
inline constexpr std::string_view kChordKeyCaption = "Single Click To Select Key For Chord";

class KeyChooser
{
public:
    virtual ~KeyChooser() = default;
    // The key dialog captioned kChordKeyCaption: a key number 1-12 (neck::KeyName gives the root
    // label's text), or nothing for "Close".
    virtual std::optional<int> ChooseKey() = 0;
};

class ChordTypeChooser
{
public:
    virtual ~ChordTypeChooser() = default;
    // The chord-type picker: an entry number (ChordTypeEntries), or nothing for "Close".
    virtual std::optional<int> ChooseChordType() = 0;
};

class DurationChooser
{
public:
    virtual ~DurationChooser() = default;
    // The duration picker captioned "Select Current Note Duration": the new current duration code
    // (which the main window keeps as its own), or nothing when cancelled.
    virtual std::optional<std::string> ChooseCurrentDuration() = 0;
};

// What the calculator keeps per instrument tab besides the key lines (the tab's chordList).
using ChordCalcTabState = song::ChordCalcTabState;

// What the main window hands over when it shows the calculator, and what the calculator writes
// back on "Close". The pointers must stay valid while the window is shown.
struct ChordCalcSession
{
    song::TTabStorage* tab = nullptr;    // strings, tuning, sound, kind name; chordList = key lines
    ChordCalcTabState* state = nullptr;  // the tab's root and type labels, reach and position
    int* dotType = nullptr;              // the main window's chart dot type 0-2
    std::string* durationCode = nullptr; // the main window's current duration code (" Q")
    int songKey = 0;                     // semitones added to every sounded note
    notation::TextEditor* editor = nullptr;
    std::function<void()> markModified = nullptr;
};

// The seams the calculator talks through; all outlive the presenter.
struct ChordCalcSeams
{
    notation::Prompter& prompter;
    platform::UiPump& pump;
    const platform::Clock& clock;
    midi::TMidiOutputPort& port;
    KeyChooser& keys;
    ChordTypeChooser& chordTypes;
    DurationChooser& durations;
};

enum class ChordCalcMode
{
    Standard,    // "Standard Chords"
    UserDefined, // "User-defined Chords (Advanced)"
};

// One of the two melody-note groups.
struct MelodyChoice
{
    std::string caption; // Find "C Major" with:
    bool checked = false;
    bool enabled = false; // the note and string lists (white while enabled)
    std::vector<std::string> notes;
    int noteIndex = -1;
    std::vector<std::string> strings;
    int stringIndex = -1;

    bool operator==(const MelodyChoice&) const = default;
};

// Everything the calculator window shows.
struct ChordCalcScreen
{
    std::string caption = "Quillon Chord Calculator";
    ChordCalcMode mode = ChordCalcMode::Standard;
    bool playableShapes = false; // "Playable shapes" in place of the calculator's own list

    // Standard mode.
    std::string rootLabel = "C";
    std::string chordTypeLabel = "Major";
    MelodyChoice standardMelody;

    // User-defined mode.
    int userRootIndex = 0; // into UserModeRoots()
    std::array<bool, kDegreeBoxCount> degreeChecks{};
    MelodyChoice userMelody;

    // Options for both modes.
    RootChoice rootOption = RootChoice::PutRootAnywhere;
    bool insideUnplayed = true; // "Include unplayed inside strings"
    bool openStrings = true;    // "Include open strings for all positions"
    int reachIndex = 3;         // "1" ... "8"
    int positionIndex = 0;      // "ALL", "0" ... "11"
    std::string tuningCaption;  // beside "Tuning:"

    // The result list (multi-select) and its labels.
    std::vector<std::string> voicingLines;
    std::vector<bool> selected;
    int currentLine = -1;
    std::string countLabel;    // "12 chords calculated"
    std::string durationLabel; // "Set note duration for chords (Q)"

    // The chart.
    bool chartShown = false;
    TCurrChordBox chart;
    int dotType = 0;

    // While a search runs: the groups and "Close" are disabled, the progress window shows.
    bool controlsEnabled = true;
    bool progressShown = false;
    std::string progressText;  // "Calculation in process..."
    std::string progressCount; // "Chord count: 12"

    bool operator==(const ChordCalcScreen&) const = default;
};

class ChordCalcView : public notation::DialogView<ChordCalcScreen>
{
public:
    // Puts the chart, as ChordChartForClipboard draws it at the chart's size, on the clipboard.
    virtual void CopyChartPicture(const TCurrChordBox& chart) = 0;
};

// The rules of the chord calculator window: the two modes, the options, the search with its
// progress window, the result lists and the chart, sounding, copying into the editor, and what is
// kept per tab. Created once with the formula list (built-in lines and the user file's).
class ChordCalcPresenter
{
public:
    ChordCalcPresenter(ChordCalcView& view, const ChordCalcSeams& seams,
                       std::vector<std::string> formulaList,
                       std::vector<std::string> formulaNotes = {});

    // Loads the tab's state: dot type, labels, reach, position, tuning and the stored key lines
    // (the visible list rebuilt from them). Run at creation and when a new song starts.
    void Reset(const ChordCalcSession& session);
    // The window is about to be shown for the session: Reset, with the chart hidden until a
    // search or a click.
    void Open(const ChordCalcSession& session);
    // The window is on screen: the user file's notes (once), then a search when the list is
    // empty.
    void Shown();
    // Every activation: the melody captions and the duration label.
    void Activated();

    void ModeChanged(ChordCalcMode mode);
    void PlayableShapesChanged(bool on);
    void RootLabelClicked();
    void ChordTypeLabelClicked();
    void UserRootChanged(int index);
    // box 1-20 of DegreeBoxes(); "Root" (box 0) cannot change.
    void DegreeBoxChanged(int box, bool checked);
    void RootOptionChanged(RootChoice option);
    void InsideUnplayedChanged(bool on);
    void OpenStringsChanged(bool on);
    void ReachChanged(int index);
    void PositionChanged(int index);
    void MelodyChecked(ChordCalcMode mode, bool checked);
    void MelodyNoteChanged(ChordCalcMode mode, int index);
    void MelodyStringChanged(ChordCalcMode mode, int index);
    void CalculateClicked();
    void StopClicked();

    // The list's selection as the user left it (one flag per line) and its focused line.
    void SelectionChanged(std::vector<bool> selected, int currentLine);
    // A click on line row: its voicing is drawn and sounded when it is selected.
    void VoicingClicked(int row);
    void ChartClicked();
    void DotTypeChanged(int dotType);
    void CopyClicked();
    void SetDurationClicked();
    void UseSelectedClicked();
    void CloseAndUseClicked();
    void ListDoubleClicked();
    void SelectAllClicked();
    void SelectNoneClicked();
    void CloseClicked();

    const ChordCalcScreen& Screen() const { return m_screen; }
    const std::vector<std::string>& KeyLines() const { return m_keyLines; }
    const std::vector<std::string>& FormulaList() const { return m_formulas; }
    bool Searching() const { return m_searching; }
    // The request the window's settings make now.
    ChordSearchRequest Request() const;

private:
    void LoadFromSession();
    void RefreshMelody(ChordCalcMode mode);
    void SetMelodyCaptions();
    // The visible list from the key lines, ending with the current duration; named as in named
    // when that holds a line for every key line.
    void RebuildVisibleList(const std::vector<std::string>& named);
    void ShowLine(int row);
    void Sound();
    int StringCount() const;
    std::string DurationCode() const;
    MelodyChoice& Melody(ChordCalcMode mode);
    UserFormula CurrentUserFormula() const;
    void StoreAndClose();

    ChordCalcView& m_view;
    ChordCalcSeams m_seams;
    std::vector<std::string> m_formulas;
    std::vector<std::string> m_formulaNotes;
    ChordCalcSession m_session;
    ChordCalcScreen m_screen;
    std::vector<std::string> m_keyLines;
    int m_positionBeforeMelody = 0;
    bool m_searching = false;
    bool m_sounding = false;
};

} // namespace quillon::chords
