/*
 * Maps the neck's options to and from stored settings; the scale restrictor is only passed through
 * from the caller when reading and is not written.
 */
#include <neck/NeckSettings.h>

#include <platform/SettingsStore.h>

namespace quillon::neck
{

namespace
{

constexpr std::string_view kOptions = "Options";

} // namespace

NeckOptions ReadNeckOptions(const platform::SettingsStore& store, bool scaleRestrictor)
{
    NeckOptions options;
    options.scaleRestrictor = scaleRestrictor;
    options.leftHanded = platform::ReadBool(store, kOptions, kLeftHandedNeckSetting, false);
    // A stored number other than 1 or 2, such as 7, falls to the default case and shows no labels.
    switch (platform::ReadInteger(store, kOptions, kScaleMarkerLabelsSetting, 0))
    {
    case 1:
        options.scaleLabels = ScaleLabels::NoteNames;
        break;
    case 2:
        options.scaleLabels = ScaleLabels::Degrees;
        break;
    default:
        options.scaleLabels = ScaleLabels::None;
        break;
    }
    return options;
}

void WriteNeckOptions(platform::SettingsStore& store, const NeckOptions& options)
{
    platform::WriteBool(store, kOptions, kLeftHandedNeckSetting, options.leftHanded);
    // The enumerator's number is what gets stored, so its values must stay in step with the cases
    // in ReadNeckOptions.
    platform::WriteInteger(store, kOptions, kScaleMarkerLabelsSetting,
                           static_cast<int>(options.scaleLabels));
}

} // namespace quillon::neck
