/*
 * Moves the values kept between runs from a key store into one plain struct and back again.
 * ReadSettings builds the machine's defaults first and gives them to the reads as fallbacks, so a
 * first run ends with the default values, and several numbers are also checked against a range.
 * WriteSettings goes through the sections in much the same order. The MIDI device is the
 * exception: DeviceSetting tracks it during the session, and its ValueToWrite gives the optional
 * number that WriteSettings expects.
 */
#include <app/core/ProgramSettings.h>

#include <neck/NeckSettings.h>
#include <tablature/AsciiTab.h>

namespace quillon::app
{
namespace
{

using platform::ReadBool;
using platform::ReadInteger;
using platform::ReadString;
using platform::SettingsStore;
using platform::WriteBool;
using platform::WriteInteger;
using platform::WriteString;

// The section names are part of the stored format: values saved under an old name are left behind
// if one is changed.
constexpr const char* kOptions = "Options";
constexpr const char* kMidi = "Midi";
constexpr const char* kRecent = "Recent";
constexpr const char* kFont = "Font";
constexpr const char* kVersion = "Version";
constexpr const char* kChordChart = "CCOptions";
// The chord chart's dot types: "Dot", "Note", "Degree ".
constexpr int kDotTypeCount = 3;

// Numbering starts at 0, so six entries use the keys RecentFile0 to RecentFile5.
std::string RecentName(int index)
{
    return "RecentFile" + std::to_string(index);
}

} // namespace

// The result refers to a string inside folders, so folders must live at least as long as the
// reference is used.
const std::string& SongsFolder(const SettingsFolders& folders)
{
    return folders.documentsFolder.empty() ? folders.programFolder : folders.documentsFolder;
}

// Only the three folders are set here, because they depend on the machine; the other fields keep
// the initial values given in the struct.
ProgramSettings DefaultSettings(const SettingsFolders& folders)
{
    ProgramSettings s;
    s.lastDir = SongsFolder(folders);
    s.installDir = folders.currentFolder;
    s.workDir = folders.programFolder;
    return s;
}

// A number outside its range is replaced by the default, not moved to the nearest limit: a stored
// font size of 500 becomes 8, not 200. The device number is taken as stored, since the number of
// devices is not known here; DeviceSetting::CheckAgainstSystem compares it with the system.
ProgramSettings ReadSettings(const SettingsStore& store, const SettingsFolders& folders)
{
    const ProgramSettings d = DefaultSettings(folders);
    ProgramSettings s;
    s.prompts = ReadBool(store, kOptions, "Prompts", d.prompts);
    s.tabPrompt = ReadBool(store, kOptions, "TabPrompt", d.tabPrompt);
    s.tabDurations = ReadBool(store, kOptions, "TabDurations", d.tabDurations);
    s.showChordChartMessage =
        ReadBool(store, kOptions, "ShowChordChartMessage", d.showChordChartMessage);
    s.showHints = ReadBool(store, kOptions, "ShowHints", d.showHints);
    s.advancedMode = ReadBool(store, kOptions, "AdvancedMode", d.advancedMode);
    s.lastDir = ReadString(store, kOptions, "Lastdir", d.lastDir);
    // Earlier versions stored the program's folder when the user had chosen none.
    if (s.lastDir == folders.programFolder)
    {
        // With a documents folder this moves the user there; without one the default is the
        // program's folder itself and nothing changes.
        s.lastDir = d.lastDir;
    }
    s.lastFileName = ReadString(store, kOptions, "LastFileName", d.lastFileName);
    s.loadLastFile = ReadBool(store, kOptions, "LoadLastFile", d.loadLastFile);
    s.installDir = ReadString(store, kOptions, "InstallDir", d.installDir);
    s.tunerNoteDuration = ReadInteger(store, kOptions, "TunerNoteDuration", d.tunerNoteDuration);
    s.tabMode = ReadBool(store, kOptions, "TabMode", d.tabMode);
    s.tabChordNames = ReadBool(store, kOptions, "TabChordNames", d.tabChordNames);
    s.tabWidthLimited = ReadBool(store, kOptions, "TabWidthLimited", d.tabWidthLimited);
    s.tabWidthLimit = ReadInteger(store, kOptions, "TabWidthLimit", d.tabWidthLimit);
    // Both limits are themselves allowed. A stored 20 or 5000 becomes the default 80.
    if (s.tabWidthLimit < tablature::kMinTextWidth || s.tabWidthLimit > tablature::kMaxTextWidth)
    {
        s.tabWidthLimit = d.tabWidthLimit;
    }
    s.workDir = ReadString(store, kOptions, "WorkDir", d.workDir);
    s.scaleRestrictor = ReadBool(store, kOptions, "ScaleRestrictor", d.scaleRestrictor);
    s.showMixerAfterFileOpen =
        ReadBool(store, kOptions, "ShowMixerAfterFileOpen", d.showMixerAfterFileOpen);
    s.lastTip = ReadInteger(store, kOptions, "LastTip", d.lastTip);
    // The scale restrictor must be read before this call, which takes it as an argument. Only the
    // other two options are copied from the result, so s.scaleRestrictor stays as read above.
    const neck::NeckOptions neckOptions = neck::ReadNeckOptions(store, s.scaleRestrictor);
    s.leftHandedNeck = neckOptions.leftHanded;
    s.scaleMarkerLabels = neckOptions.scaleLabels;

    s.device = ReadInteger(store, kMidi, "Device", d.device);
    s.menuPatchName = ReadString(store, kMidi, "MenuPatchName", d.menuPatchName);
    s.menuPatchTag = ReadInteger(store, kMidi, "MenuPatchTag", d.menuPatchTag);
    s.menuTuningName = ReadString(store, kMidi, "MenuTuningName", d.menuTuningName);
    s.tuningSpelling = ReadString(store, kMidi, "TuningSpelling", d.tuningSpelling);

    // The fallback is empty text, which marks an unused entry.
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        s.recentFiles[static_cast<std::size_t>(i)] = ReadString(store, kRecent, RecentName(i), "");
    }

    s.fontCharset = ReadInteger(store, kFont, "Charset", d.fontCharset);
    s.fontColor = ReadInteger(store, kFont, "color", d.fontColor);
    // Three colour bytes fill 0 to 0xFFFFFF. The value is signed, so negative numbers have to be
    // ruled out as well.
    if (s.fontColor < 0 || s.fontColor > 0xFFFFFF)
    {
        s.fontColor = d.fontColor;
    }
    s.fontHeight = ReadInteger(store, kFont, "Height", d.fontHeight);
    s.fontSize = ReadInteger(store, kFont, "Size", d.fontSize);
    if (s.fontSize < kMinFontSize || s.fontSize > kMaxFontSize)
    {
        s.fontSize = d.fontSize;
    }
    s.fontStyle = ReadInteger(store, kFont, "Style", d.fontStyle);
    // Four style bits give the codes 0 to 15, the same range that FontStyleFromCode accepts.
    if (s.fontStyle < 0 || s.fontStyle > 15)
    {
        s.fontStyle = d.fontStyle;
    }
    s.fontName = ReadString(store, kFont, "Name", d.fontName);
    // An empty name is replaced too, so the settings returned here always name a font.
    if (s.fontName.empty())
    {
        s.fontName = d.fontName;
    }

    s.dotId = ReadInteger(store, kChordChart, "DotID", d.dotId);
    // Valid dot types start at 0, so the count itself, 3, is already out of range.
    if (s.dotId < 0 || s.dotId >= kDotTypeCount)
    {
        s.dotId = d.dotId;
    }
    return s;
}

// The field s.device is not looked at: the number stored comes from deviceToWrite alone, so
// changing the field has no effect here.
void WriteSettings(SettingsStore& store, const ProgramSettings& s, std::optional<int> deviceToWrite)
{
    WriteBool(store, kOptions, "Prompts", s.prompts);
    WriteBool(store, kOptions, "TabPrompt", s.tabPrompt);
    WriteBool(store, kOptions, "TabDurations", s.tabDurations);
    WriteBool(store, kOptions, "ShowChordChartMessage", s.showChordChartMessage);
    WriteBool(store, kOptions, "ShowHints", s.showHints);
    WriteBool(store, kOptions, "AdvancedMode", s.advancedMode);
    WriteString(store, kOptions, "LastDir", s.lastDir);
    WriteString(store, kOptions, "LastFileName", s.lastFileName);
    WriteBool(store, kOptions, "LoadLastFile", s.loadLastFile);
    WriteString(store, kOptions, "InstallDir", s.installDir);
    WriteInteger(store, kOptions, "TunerNoteDuration", s.tunerNoteDuration);
    WriteBool(store, kOptions, "TabMode", s.tabMode);
    WriteBool(store, kOptions, "TabChordNames", s.tabChordNames);
    WriteBool(store, kOptions, "TabWidthLimited", s.tabWidthLimited);
    WriteInteger(store, kOptions, "TabWidthLimit", s.tabWidthLimit);
    WriteString(store, kOptions, "WorkDir", s.workDir);
    WriteBool(store, kOptions, "ScaleRestrictor", s.scaleRestrictor);
    WriteBool(store, kOptions, "ShowMixerAfterFileOpen", s.showMixerAfterFileOpen);
    WriteInteger(store, kOptions, "LastTip", s.lastTip);
    // The left-handed neck and the scale labels are handed to the store only through this call,
    // the counterpart of ReadNeckOptions in ReadSettings.
    neck::WriteNeckOptions(store, NeckOptionsFromSettings(s));

    if (deviceToWrite)
    {
        WriteInteger(store, kMidi, "Device", *deviceToWrite);
    }
    WriteString(store, kMidi, "MenuPatchName", s.menuPatchName);
    WriteInteger(store, kMidi, "MenuPatchTag", s.menuPatchTag);
    WriteString(store, kMidi, "MenuTuningName", s.menuTuningName);
    WriteString(store, kMidi, "TuningSpelling", s.tuningSpelling);

    // Unused entries are written as well, so that a path which has left the list does not stay
    // behind in its old slot.
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        WriteString(store, kRecent, RecentName(i), s.recentFiles[static_cast<std::size_t>(i)]);
    }

    WriteInteger(store, kFont, "Charset", s.fontCharset);
    WriteInteger(store, kFont, "Color", s.fontColor);
    WriteInteger(store, kFont, "Height", s.fontHeight);
    WriteInteger(store, kFont, "Size", s.fontSize);
    WriteInteger(store, kFont, "Style", s.fontStyle);
    WriteString(store, kFont, "Name", s.fontName);

    // The version comes from the program and not from the settings; ReadSettings does not read it
    // back.
    WriteString(store, kVersion, "CurrentVersion", kProgramVersion);
    WriteInteger(store, kChordChart, "DotID", s.dotId);
}

// The named initializers must follow the order in which NeckOptions declares its members, or this
// does not compile.
neck::NeckOptions NeckOptionsFromSettings(const ProgramSettings& settings)
{
    return neck::NeckOptions{.scaleRestrictor = settings.scaleRestrictor,
                             .leftHanded = settings.leftHandedNeck,
                             .scaleLabels = settings.scaleMarkerLabels};
}

// Each style is tested by its own bit: code 12 is 8 + 4, so it gives bold and italic.
FontStyle FontStyleFromCode(int code)
{
    if (code < 0 || code > 15)
    {
        return {};
    }
    return FontStyle{.bold = (code & 8) != 0,
                     .italic = (code & 4) != 0,
                     .underline = (code & 2) != 0,
                     .strikeOut = (code & 1) != 0};
}

// The inverse of FontStyleFromCode: bold and italic give 8 | 4 = 12 again. The result lies within
// 0 to 15, so it passes the range check in ReadSettings.
int FontStyleCode(const FontStyle& style)
{
    return (style.bold ? 8 : 0) | (style.italic ? 4 : 0) | (style.underline ? 2 : 0) |
           (style.strikeOut ? 1 : 0);
}

// The result reports only that there are no devices; a fallback from a missing device to -1
// returns false like a valid one. With two devices, -1, 0 and 1 are kept, while 2 fails because 2
// < 2 + 1. Writing is not enabled here; that takes a separate call to AllowWriting.
bool DeviceSetting::CheckAgainstSystem(int deviceCount)
{
    if (deviceCount <= 0)
    {
        m_device = -1;
        return true;
    }
    if (deviceCount < m_device + 1 || m_device < -1)
    {
        m_device = -1;
    }
    return false;
}

// Clearing the session mark lets a lasting choice be written even if an earlier one was for this
// session only. The number is not checked here.
void DeviceSetting::Choose(int device)
{
    m_device = device;
    m_sessionOnly = false;
}

// The mark makes ValueToWrite return nothing, so the stored device survives this choice.
void DeviceSetting::ChooseForSession(int device)
{
    m_device = device;
    m_sessionOnly = true;
}

// Once writing is allowed, a -1 set by CheckAgainstSystem is returned like any chosen number and
// replaces the stored device.
std::optional<int> DeviceSetting::ValueToWrite() const
{
    if (!m_writingAllowed || m_sessionOnly)
    {
        return std::nullopt;
    }
    return m_device;
}

std::string SettingsNotSavedMessage(std::string_view location, std::string_view reason)
{
    return "Cannot save the settings to \"" + std::string(location) + "\". " + std::string(reason);
}

} // namespace quillon::app
