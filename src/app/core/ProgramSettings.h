#pragma once

#include <instrument/Colour.h>
#include <neck/NeckPresenter.h>
#include <platform/SettingsStore.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::app
{

// The program's version text, written to Version/CurrentVersion and shown in the about box.
inline constexpr const char* kProgramVersion = "3.0";
// Number of entries of the recent-file list.
inline constexpr int kRecentFileCount = 6;
// The editor font sizes the settings keep and the options dialog offers, in points.
inline constexpr int kMinFontSize = 2;
inline constexpr int kMaxFontSize = 200;

// Where the settings defaults that depend on the machine come from.
struct SettingsFolders
{
    std::string programFolder; // folder of the executable
    std::string currentFolder; // working folder at start-up
    // The user's documents folder: where songs go until the user picks a folder. Empty: the
    // program's folder.
    std::string documentsFolder = {};
    bool operator==(const SettingsFolders&) const = default;
};

// Where new songs are named and the file dialogs start without a stored folder.
const std::string& SongsFolder(const SettingsFolders& folders);

// Every value kept between runs, section by section. Values the program only carries from one run
// to the next are here too, so they are written back as they were read.
struct ProgramSettings
{
    // Options
    bool prompts = true;
    bool tabPrompt = true;
    bool tabDurations = true;
    bool showChordChartMessage = true;
    bool showHints = true;
    bool advancedMode = false;
    std::string lastDir;
    std::string lastFileName;
    bool loadLastFile = true;
    std::string installDir;
    int tunerNoteDuration = 300;
    bool tabMode = true;
    // The ASCII tab's extras, off by default so the default text stays as it always was.
    bool tabChordNames = false;
    bool tabWidthLimited = false;
    int tabWidthLimit = 80; // 40-1000
    std::string workDir;
    bool scaleRestrictor = true;
    bool showMixerAfterFileOpen = true;
    int lastTip = 0;
    // The neck's own choices (see neck/NeckSettings.h), off by default.
    bool leftHandedNeck = false;
    neck::ScaleLabels scaleMarkerLabels = neck::ScaleLabels::None;
    // Midi
    int device = -1; // -1 = system default device, 0..n-1 = device number
    std::string menuPatchName = "  1 Acoustic Grand";
    int menuPatchTag = 1;
    std::string menuTuningName = "&Custom Tuning - E A D G B E";
    std::string tuningSpelling = "242424242424";
    // Recent: entry 0 is the newest; empty entries are unused
    std::array<std::string, kRecentFileCount> recentFiles{};
    // Font
    int fontCharset = 1;
    int fontColor = 0; // 0x00BBGGRR, 0 = black
    int fontHeight = -11;
    int fontSize = 8;  // points, kMinFontSize..kMaxFontSize
    int fontStyle = 0; // style code, see FontStyleFromCode
    std::string fontName = "Courier New";
    // CCOptions
    int dotId = 0; // the chord chart's dot type, 0-2

    bool operator==(const ProgramSettings&) const = default;
};

// The settings of a first run on this machine.
ProgramSettings DefaultSettings(const SettingsFolders& folders);

// Reads every value with its default; a missing or unreadable value takes the default.
ProgramSettings ReadSettings(const platform::SettingsStore& store, const SettingsFolders& folders);

// Writes every value and the version text. Midi/Device is written only when deviceToWrite holds a
// value (see DeviceSetting); otherwise the stored one is left alone.
void WriteSettings(platform::SettingsStore& store, const ProgramSettings& settings,
                   std::optional<int> deviceToWrite);

// What the neck is set up with: the scale restrictor and the neck's own choices.
neck::NeckOptions NeckOptionsFromSettings(const ProgramSettings& settings);

// The warning shown when the settings could not be written at shut-down: where they are kept and
// the platform's reason ("Cannot save the settings to "<location>". <reason>").
std::string SettingsNotSavedMessage(std::string_view location, std::string_view reason);

// The editor font style. The stored code s (0..15) holds the styles in reverse bit order:
// bit 3 bold, bit 2 italic, bit 1 underline, bit 0 strike-out.
struct FontStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyle&) const = default;
};
FontStyle FontStyleFromCode(int code); // a code outside 0..15 reads as plain
int FontStyleCode(const FontStyle& style);

// A colour as the settings store it: 0x00BBGGRR, each part 0..255.
using instrument::ColorCodeFromRgb;
using instrument::Rgb;
using instrument::RgbFromColorCode;

// The MIDI output device in use, and whether it may be written back at shut-down: only after
// start-up has checked it against the system's devices, and not while the last choice was made
// for this session only, so that such a choice is gone after a restart.
class DeviceSetting
{
public:
    explicit DeviceSetting(int stored = -1) : m_device(stored) {}

    int Current() const { return m_device; }

    // Start-up check against the system's deviceCount output devices. A device the system does
    // not have falls back to the default (-1). Returns true when the system has no output device
    // at all, which the user is warned about.
    bool CheckAgainstSystem(int deviceCount);
    // From here on the value may be written back.
    void AllowWriting() { m_writingAllowed = true; }

    // A choice in the options dialog: for good, or for this session only.
    void Choose(int device);
    void ChooseForSession(int device);

    // The value to write at shut-down, or nothing when the stored one must stay.
    std::optional<int> ValueToWrite() const;

private:
    int m_device = -1;
    bool m_writingAllowed = false;
    bool m_sessionOnly = false;
};

} // namespace quillon::app
