#pragma once

// What the window shows of track building and playback, as plain values: the tempo label, the
// busy cursor, the play buttons, the bar/beat panel and the locks while something plays. The
// main window implements it; NullSequencingView shows nothing (the command-line tool).

#include <notation/NoteLine.h>
#include <notation/TextEditor.h>

#include <string>
#include <string_view>

namespace quillon::sequencing
{

using instrument::kGreen;
using instrument::kRed;
using instrument::kSilver;
using instrument::kYellow;

// Which player locks the window: the animated player also disables the main menu.
enum class PlaybackKind
{
    Midi,
    Animated,
};

// The position displays while the player plays.
struct PlayerDisplay
{
    // The bar/beat/tick box as shown (bar and beat from 1, the bar less the count-in bars and 0
    // while that is negative; the tick from 0).
    int bar = 1;
    int beat = 1;
    int tick = 0;
    // The time box: milliseconds, and as "hh:mm:ss.hh".
    int timeMs = 0;
    std::string timeText = "00:00:00.00";
    // The large labels: bar + 1, or 0 during the count-in; beat + 1, yellow on the first beat
    // of a bar, silver otherwise.
    int largeBar = 0;
    int largeBeat = 1;
    instrument::Rgb largeBeatColour = kYellow;

    bool operator==(const PlayerDisplay&) const = default;
};

class SequencingView
{
public:
    virtual ~SequencingView() = default;

    virtual void SetBusyCursor(bool busy) = 0;
    // The tempo label: "Tempo: 120".
    virtual void ShowTempo(std::string_view text) = 0;
    // The modified panel of the editor's status bar ("*" or empty).
    virtual void ShowModifiedMark(std::string_view mark) = 0;

    // The "Play MIDI" button: "Play MIDI" in green, or "Stop" in red while playing.
    virtual void SetPlayMidiButton(std::string_view caption, instrument::Rgb colour) = 0;
    // The instrument group's play button: "Play" or "Stop", and its font colour.
    virtual void SetAnimateButton(std::string_view caption) = 0;
    virtual void SetAnimateButtonFont(instrument::Rgb colour) = 0;

    // Editing menu items, neck and mixer controls and the other play button disabled (the
    // animated player also disables the main menu); Unlock enables them again.
    virtual void LockForPlayback(PlaybackKind kind) = 0;
    virtual void UnlockAfterPlayback(PlaybackKind kind) = 0;

    // The bar/beat panel, centred in place of the neck while a MIDI playback runs.
    virtual void ShowBarBeatPanel(bool shown) = 0;
    // The last-bar label: the bar the song's last tick sounds in, counted as the large bar label
    // counts (from 1, less the count-in bars), so the bar label never passes it.
    virtual void ShowLastBar(int bar) = 0;
    virtual void ShowPlayerDisplay(const PlayerDisplay& display) = 0;

    // The neck: clear its fret markers, or show one parsed line.
    virtual void ClearNeckMarkers() = 0;
    virtual void ShowChordOnNeck(const notation::TChordDat& chord) = 0;

    // The "Loop" box, read while playing.
    virtual bool LoopChecked() const = 0;
    virtual void SetLoopChecked(bool checked) = 0;
};

// Shows nothing; keeps the loop box.
class NullSequencingView : public SequencingView
{
public:
    void SetBusyCursor(bool) override {}
    void ShowTempo(std::string_view) override {}
    void ShowModifiedMark(std::string_view) override {}
    void SetPlayMidiButton(std::string_view, instrument::Rgb) override {}
    void SetAnimateButton(std::string_view) override {}
    void SetAnimateButtonFont(instrument::Rgb) override {}
    void LockForPlayback(PlaybackKind) override {}
    void UnlockAfterPlayback(PlaybackKind) override {}
    void ShowBarBeatPanel(bool) override {}
    void ShowLastBar(int) override {}
    void ShowPlayerDisplay(const PlayerDisplay&) override {}
    void ClearNeckMarkers() override {}
    void ShowChordOnNeck(const notation::TChordDat&) override {}
    bool LoopChecked() const override { return m_loop; }
    void SetLoopChecked(bool checked) override { m_loop = checked; }

private:
    bool m_loop = false;
};

} // namespace quillon::sequencing
