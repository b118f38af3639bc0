#pragma once

namespace quillon::mixer
{

// What the mixer row shows: the spin positions as the user sees them.
struct MixerPositions
{
    int volume = 100;  // 0-127
    int channel = 1;   // 1-16, the tab's 0-based channel + 1
    int balance = 64;  // 0-127; the track bar and the number beside it
    int delay = 0;     // ticks, -120..120
    int transpose = 0; // semitones, -24..24
    int songKey = 0;   // semitones, -24..24

    bool operator==(const MixerPositions&) const = default;
};

// The mixer row as the presenter drives it.
class MixerView
{
public:
    virtual ~MixerView() = default;

    // Copies every position into its control. Must not report the copies back as user changes.
    virtual void Update(const MixerPositions& positions) = 0;
};

// What the mixer asks of the main window: the "*" in the second panel of the editor's status bar
// and the tab's modified flag, and the hint panel.
class MixerHost
{
public:
    virtual ~MixerHost() = default;

    // Sets the active tab's modified flag and shows "*".
    virtual void MarkModified() = 0;
    // Shows "*" without touching the flag.
    virtual void ShowModifiedMark() = 0;
    // Empties the hint panel (the fifth panel) of the editor's status bar.
    virtual void ClearHint() = 0;
};

} // namespace quillon::mixer
