#pragma once

#include <string>

namespace quillon::mixer
{

// What the mixer row shows: the spin positions as the user sees them.
struct MixerScreen
{
    std::string caption; // the mixer group's caption: the tab's caption
    int volume = 100;    // 0-127
    int channel = 1;     // 1-16, the tab's 0-based channel + 1
    int balance = 64;    // 0-127; the track bar and the number beside it
    int delay = 0;       // ticks, -120..120
    int transpose = 0;   // semitones, -24..24
    int songKey = 0;     // semitones, -24..24

    bool operator==(const MixerScreen&) const = default;
};

// The mixer row as the presenter drives it.
class MixerView
{
public:
    virtual ~MixerView() = default;

    // Copies every position into its control. Must not report the copies back as user changes.
    virtual void Update(const MixerScreen& screen) = 0;
};

} // namespace quillon::mixer
