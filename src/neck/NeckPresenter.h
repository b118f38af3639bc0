#pragma once

// The instrument neck under the editor: the painted fretboard with its markers, note entry by
// clicking it, the note-value controls and the rest button, the note-duration dialog, and the
// scale display with its key and type labels. Plain C++; the Qt panel in ui/ draws what this
// computes and forwards the user's gestures one call each.

#include <neck/Fretboard.h>
#include <neck/NeckDrawing.h>
#include <neck/NeckGeometry.h>
#include <neck/NoteSelectPresenter.h>
#include <neck/NoteValues.h>
#include <neck/SelectScaleTypePresenter.h>
#include <neck/SoundNotes.h>
#include <notation/NoteLine.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::midi
{
class TMidiOutputPort;
}
namespace quillon::notation
{
class Prompter;
}
namespace quillon::platform
{
class Clock;
class UiPump;
} // namespace quillon::platform
namespace quillon::song
{
class SongDocument;
}

namespace quillon::neck
{

inline constexpr std::string_view kScaleCaption = "Scale:";
inline constexpr std::string_view kScaleHint = "Show current scale / Right mouse button to clear scale";
inline constexpr std::string_view kInitialKeyLabel = "Key";
inline constexpr std::string_view kInitialTypeLabel = "Type";
// The key text that shows no scale.
inline constexpr std::string_view kNoScaleKey = "(None)";
inline constexpr std::string_view kEnterMusicFirst =
    "First, please click on the instrument neck and enter at least one line of music";

// Everything the neck panel shows besides the fretboard's drawing.
struct NeckScreen
{
    NoteValueState noteValues;
    char restLetter = 'E'; // the rest button's glyph: the current duration's letter
    std::string keyLabel = std::string(kInitialKeyLabel);
    std::string typeLabel = std::string(kInitialTypeLabel);
    bool enabled = true; // false while something plays

    bool operator==(const NeckScreen&) const = default;
};

// The size the fretboard is painted at: its own width and height, and the main window's width,
// which shifts the positions a little (as the window always placed them).
struct PaintArea
{
    int width = 0;
    int height = 0;
    int windowWidth = 0;
    bool operator==(const PaintArea&) const = default;
};

enum class NeckButton
{
    Left,
    Right,
    Middle,
};

// Settings of the neck (the options dialog): the scale restrictor, and two choices the neck
// adds, off by default so the board looks as it always has: a left-handed (mirrored) board and
// labels on the scale markers.
struct NeckOptions
{
    bool scaleRestrictor = true;
    bool leftHanded = false;
    ScaleLabels scaleLabels = ScaleLabels::None;

    bool operator==(const NeckOptions&) const = default;
};

class NeckView
{
public:
    virtual ~NeckView() = default;

    // Copies the screen into the panel's buttons and labels.
    virtual void Update(const NeckScreen& screen) = 0;
    // The fretboard's markers changed: paint it again (at once, where the wait that follows
    // lets window messages run).
    virtual void RepaintNeck() = 0;
    // The status bar's hint panel: the hovered position's note name.
    virtual void ShowStatusText(std::string_view text) = 0;
    virtual void SetBusyCursor(bool busy) = 0;

    // The modal dialogs: the note-duration dialog in a mode (the button pressed, none for
    // Cancel), the key dialog (a key number 1-12, none for Close) and the scale-type dialog.
    virtual std::optional<NoteChoice> ChooseNoteDuration(NoteSelectMode mode) = 0;
    virtual std::optional<int> ChooseKey() = 0;
    virtual ScaleTypeChoice ChooseScaleType() = 0;
};

// What the neck works on; every reference must outlive the presenter.
struct NeckServices
{
    song::SongDocument& document; // the current tab, the editor, the song key, the duration code
    notation::Prompter& prompter;
    platform::UiPump& pump;
    midi::TMidiOutputPort& port; // MidiOutputPort1, the free-standing port
    const platform::Clock& clock;
};

class NeckPresenter
{
public:
    NeckPresenter(NeckView& view, NeckServices services);

    // --- what the main window forwards ------------------------------------------------------

    // The document's current tab was shown: the neck is set up for its strings and colour, and
    // the scale labels take the tab's remembered key and scale.
    void ShowTab();
    // The note-value controls and the current duration code from a tab's preset.
    void PresetTabDuration(int selection);
    // Keeps the controls' state in the tab, as the tab remembers it when the user leaves it.
    void StoreTabDuration();
    // A new song: the scale labels show key and type, the scale text is that type's row, and the
    // display is cleared.
    void ResetScaleDisplay(std::string_view key, std::string_view type);
    // The tab's tuning changed: the scale's positions are no longer right.
    void TuningChanged();
    // Shows editor line lineIndex on the neck: its frets when it is a good note line with a
    // name, a clear neck otherwise (star, blank and bad lines). True for a good note line.
    bool ShowLineOnNeck(int lineIndex);
    // The caret moved to another line (or the line under it was written).
    void CaretLineChanged();
    // The animated player shows a parsed line, or clears the neck.
    void ShowChord(const notation::TChordDat& chord);
    void ClearStringMarkers();
    // While either player plays, neck clicks and the panel's controls do nothing.
    void SetBusy(bool playing);
    bool Busy() const { return m_playing || m_processing; }
    void SetOptions(const NeckOptions& options);
    const NeckOptions& Options() const { return m_options; }

    // --- the fretboard ----------------------------------------------------------------------

    // The geometry and the display list for a paint area; recomputed on every paint.
    NeckGeometry Geometry(const PaintArea& area) const;
    std::vector<NeckShape> Drawing(const PaintArea& area) const;
    // The position under a point, as the user sees it.
    std::optional<NeckHit> PositionAt(const PaintArea& area, int x, int y) const;
    // The hint of the position under a point: "Gb/F# (String: 1 Fret: 2)"; empty off the
    // positions.
    std::string HintAt(const PaintArea& area, int x, int y) const;

    // A mouse button pressed on the fretboard; ctrl: the Ctrl key held.
    void MouseDown(const PaintArea& area, int x, int y, NeckButton button, bool ctrl);
    // The mouse moved over the fretboard.
    void MouseMove(const PaintArea& area, int x, int y);

    // NeckClick: a click on a position, as the fretboard's mouse-down handler runs it.
    void NeckClick(const NeckHit& position, NeckButton button, bool ctrl);
    // Hovering a position: the note name into the status bar, the position's hint.
    void Hover(int slot, int fret);
    const PositionHover& LastHover() const { return m_hover; }

    // Rewrites one string field of editor line lineIndex (fret -1 clears it) and shows the line.
    // Nothing happens for a line that does not parse, a star line or a line without a name.
    void SetLineFret(int lineIndex, int slot, int fret);

    // --- note values ------------------------------------------------------------------------

    // A note-value button (1-7, F5-F11).
    void NoteValueClicked(int value);
    void DottedClicked(bool checked);
    void TripletClicked(bool checked);
    // ApplyDuration: without a code, the current duration code from the controls; with one, that
    // code once. Rewrites the duration of the caret's line or of every selected line.
    void ApplyDuration(std::string_view code = {});
    // InsertRest: the rest button and F12.
    void InsertRest();
    // The menu item "Note &Duration Selector (Ctrl+RMB)" and Ctrl+F5: the dialog makes its
    // choice current.
    void NoteDurationSelectorClicked();
    // The label "Temporary Duration  (Shift+RMB)": the dialog's choice is used once.
    void TemporaryDurationClicked();
    // The note-duration dialog in its make-current mode for another window (the chord
    // calculator): the choice becomes the current duration code and the note-value controls
    // show it, but no editor line is rewritten. The new code, or nothing after Cancel.
    std::optional<std::string> SelectCurrentDuration();

    // --- scales -----------------------------------------------------------------------------

    void ScaleLabelClicked();      // "Scale:": ShowScale
    void ScaleLabelRightPressed(); // ClearScaleDisplay
    void KeyLabelClicked();
    void TypeLabelClicked();
    // Colours the neck for the key label and the current scale text.
    void ShowScale();
    void ClearScaleDisplay();
    const std::string& ScaleText() const { return m_scaleText; }

    const NeckScreen& Screen() const { return m_screen; }
    const Fretboard& Board() const { return m_board; }
    NeckLook Look() const;

private:
    notation::NoteLineContext Context();
    NoteSounder Sounder() const;
    song::TTabStorage& Tab();
    // Opens the note-duration dialog in mode and applies the choice.
    void OpenNoteSelect(NoteSelectMode mode);
    // The note-value controls as a dialog button's row and value set them.
    void PressNoteValue(const NoteChoice& choice);
    void Show();

    NeckView& m_view;
    NeckServices m_services;
    Fretboard m_board;
    NeckScreen m_screen;
    NeckOptions m_options;
    PositionHover m_hover;
    std::string m_scaleText;
    NoteSelectMode m_noteSelectMode = NoteSelectMode::MakeCurrent;
    bool m_playing = false;
    bool m_processing = false;
};

} // namespace quillon::neck
