/*
 * Holds the fixed description of the mixer's value controls in one constant table and looks
 * entries up by enum value. The panel builds its widgets from the names, texts and ranges, and the
 * presenter clamps incoming positions to the same ranges, so changing a limit here changes both.
 */
#include <mixer/MixerControls.h>

namespace quillon::mixer
{

namespace
{

// Entries must stand in the order of the MixerControl enumerators, because ControlInfo indexes by
// position and doesn't compare the control field. Swapping two entries would give a control the
// other's names and range. The limits are in shown units: Channel runs 1 to 16, although the tab
// stores 0 to 15.
constexpr std::array<MixerControlInfo, 6> kInfos = {{
    {.control = MixerControl::Volume,
     .editName = "EditMixerVolume",
     .upDownName = "UpDownMixerVolume",
     .labelName = "lblVolume",
     .labelCaption = "Volume",
     .labelHint = "Click here to restore default volume",
     .editHint = "",
     .minimum = 0,
     .maximum = 127},
    {.control = MixerControl::Channel,
     .editName = "EditMixerChannel",
     .upDownName = "UpDownMixerChannel",
     .labelName = "LabelChannel",
     .labelCaption = "Channel",
     .labelHint = "Click here to restore default channel",
     .editHint = "Channel for this instrument. Channel 10 makes any instrument sound like drums",
     .minimum = 1,
     .maximum = 16},
    {.control = MixerControl::Balance,
     .editName = "TrackBarMixerBalance",
     .upDownName = "",
     .labelName = "LabelBalance",
     .labelCaption = "Balance:",
     .labelHint = "Click here to restore the default balance",
     .editHint = "Left and Right positioning for this instrument",
     .minimum = 0,
     .maximum = 127},
    {.control = MixerControl::Delay,
     .editName = "EditMixerDelay",
     .upDownName = "UpDownMixerDelay",
     .labelName = "labelinstrumentdelay",
     .labelCaption = "Delay",
     .labelHint = "Click here to restore default delay",
     .editHint = "Make this instrument start sooner or later than others",
     .minimum = -120,
     .maximum = 120},
    {.control = MixerControl::Transpose,
     .editName = "EditMixerKey",
     .upDownName = "UpDownMixerKey",
     .labelName = "Labeltranspose",
     .labelCaption = "Transpose",
     .labelHint = "Click here to restore default transpose value",
     .editHint = "Adjust the key of this instrument by half steps",
     .minimum = -24,
     .maximum = 24},
    {.control = MixerControl::SongKey,
     .editName = "EditSongKey",
     .upDownName = "UpDownSongKey",
     .labelName = "",
     .labelCaption = "",
     .labelHint = "",
     .editHint = "Change the key of the song by half-steps",
     .minimum = -24,
     .maximum = 24},
}};

} // namespace

// Balance has the value 2 and so yields the third entry. The index isn't range-checked, so control
// must be a real enumerator. The reference points into static storage and can be kept.
const MixerControlInfo& ControlInfo(MixerControl control)
{
    return kInfos[static_cast<std::size_t>(control)];
}

} // namespace quillon::mixer
