#pragma once

#include <neck/NeckPresenter.h>

#include <string_view>

namespace quillon::platform
{
class SettingsStore;
}

namespace quillon::neck
{

// The neck's own settings, kept in section "Options" beside the scale restrictor (which the
// program's settings keep): "LeftHandedNeck" (false) and "ScaleMarkerLabels" (0 none, 1 note
// names, 2 scale degrees; 0). A missing or garbled value reads as its default.
inline constexpr std::string_view kLeftHandedNeckSetting = "LeftHandedNeck";
inline constexpr std::string_view kScaleMarkerLabelsSetting = "ScaleMarkerLabels";

NeckOptions ReadNeckOptions(const platform::SettingsStore& store, bool scaleRestrictor);
// Writes the two values of the neck's own; the scale restrictor is left to the program.
void WriteNeckOptions(platform::SettingsStore& store, const NeckOptions& options);

} // namespace quillon::neck
