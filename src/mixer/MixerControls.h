#pragma once

#include <array>
#include <string_view>

namespace quillon::mixer
{

// The six values the mixer row edits. All but SongKey belong to the active tab; SongKey is
// song-wide and sits with the play controls.
enum class MixerControl
{
    Volume,
    Channel,
    Balance,
    Delay,
    Transpose,
    SongKey,
};

inline constexpr std::array<MixerControl, 6> kMixerControls = {
    MixerControl::Volume, MixerControl::Channel,   MixerControl::Balance,
    MixerControl::Delay,  MixerControl::Transpose, MixerControl::SongKey,
};

// What the window needs to build one control: the object names, the clickable label with its
// caption and hint, the hint of the value control itself and the range the control shows.
// Empty texts mean "no such part" (SongKey has no label; Volume's box has no hint).
struct MixerControlInfo
{
    MixerControl control = MixerControl::Volume;
    std::string_view editName;   // number box, or the track bar for Balance
    std::string_view upDownName; // spin buttons; empty for the track bar
    std::string_view labelName;  // the label that restores the default
    std::string_view labelCaption;
    std::string_view labelHint;
    std::string_view editHint;
    int minimum = 0; // as shown: the channel is shown 1-16
    int maximum = 0;

    bool operator==(const MixerControlInfo&) const = default;
};

const MixerControlInfo& ControlInfo(MixerControl control);

// The second clickable label of the balance: the number beside the track bar.
inline constexpr std::string_view kBalancePositionName = "LabelBalancePosition";
inline constexpr std::string_view kBalancePositionHint = "Click here to restore default balance";

// Defaults a new song starts from and the labels restore (the channel's default comes from the
// tab, set when the tab was created).
inline constexpr int kDefaultVolume = 100;
inline constexpr int kDefaultBalance = 64;
inline constexpr int kDefaultDelay = 0;
inline constexpr int kDefaultTranspose = 0;
inline constexpr int kDefaultSongKey = 0;

} // namespace quillon::mixer
