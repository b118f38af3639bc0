#pragma once

#include <song/TabStorage.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::song
{

// The number of entries of the recent-file list; entry 0 is the newest.
inline constexpr int kRecentFileCount = 6;
using RecentFiles = std::array<std::string, kRecentFileCount>;

// The panels of the status bar under the editor, in order from the left.
enum class StatusPanel
{
    Line,       // "Line:  %d of %d"
    Modified,   // "*" while the tab is modified, else empty
    Bytes,      // "Bytes: " and the text length
    InsertMode, // "Insert" or "Overwrite"
    Hint,       // mouse-over hints and note names
    Reserved5,  // three panels kept hidden
    Reserved6,
    Reserved7, // ClearStatusPanels leaves this one alone
};
inline constexpr int kStatusPanelCount = 8;

// What the mixer panel shows for the current tab.
struct MixerPanel
{
    std::string caption;    // the mixer group's caption: the tab's caption
    std::string patchLabel; // "Instrument: " + patch name
    int channel = 1;        // 1-16, shown 1-based
    int balance = 64;       // 0-127, number and slider
    std::string tuning;     // the tab's tuning text
    int volume = 100;       // 0-127
    int delay = 0;          // -120..120
    int transpose = 0;      // -24..24

    bool operator==(const MixerPanel&) const = default;
};

// What showing a tab puts on its page.
struct TabPage
{
    int tab = 1;                // 1-based
    std::string caption;        // the page tab's caption
    std::optional<Rgb> colour;  // mixer and editor group colour; empty: the button face
    std::string animateCaption; // the instrument play group: "Animate " + caption
    int stringCount = 6;        // neck strings shown as playable and enabled: slots 6-count..5
    std::string kindName;       // the neck is set up for this kind

    bool operator==(const TabPage&) const = default;
};

// What the song document writes back to the window. TfrmMain implements it; tests record it.
class SongView
{
public:
    virtual ~SongView() = default;

    // The main window's caption: title, "  -  ", file name without folder.
    virtual void SetWindowCaption(std::string_view caption) = 0;
    // A panel of the status bar under the editor.
    virtual void SetStatusPanel(StatusPanel panel, std::string_view text) = 0;
    // Empties every panel of that status bar except Reserved7.
    virtual void ClearStatusPanels() = 0;
    // The tempo label: "Tempo: " followed by the tempo.
    virtual void ShowTempo(std::string_view label) = 0;
    // The two time-signature labels after "Time Sig: ", laid out one after the other.
    virtual void ShowTimeSignature(std::string_view upper, std::string_view lower) = 0;
    // The song key box, -24..24.
    virtual void ShowSongKey(int songKey) = 0;
    // The sound label: "Instrument: " followed by the patch name.
    virtual void ShowPatch(std::string_view label) = 0;
    // The tuning label (the tuning's caption, "E A D G B E"); the neck follows the new tuning.
    virtual void ShowTuning(std::string_view caption) = 0;
    virtual void ShowMixer(const MixerPanel& panel) = 0;
    // Makes a tab's page current: group colours, the neck for its strings, the animate and
    // mixer captions, the editing and playing menu items enabled, the layout recomputed.
    virtual void ShowTabPage(const TabPage& page) = 0;
    // The note-value buttons show a tab's duration preset (1-7, +100 dotted, +1000 triplet).
    virtual void PresetTabDuration(int durationSelection) = 0;
    // The scale display: key and scale type.
    virtual void ResetScaleDisplay(std::string_view key, std::string_view type) = 0;
    // The bar, beat, tick and time displays.
    virtual void ShowPosition(int bar, int beat, int tick, int milliseconds) = 0;
    // The recent-file menu items; an empty entry hides its item.
    virtual void ShowRecentFiles(const RecentFiles& files) = 0;
};

} // namespace quillon::song
