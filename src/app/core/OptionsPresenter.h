#pragma once

#include <app/core/ProgramSettings.h>
#include <notation/DialogView.h>

#include <optional>
#include <string>
#include <vector>

namespace quillon::app
{

using notation::DialogResult;

// The values the options dialog opens on and gives back.
struct OptionsValues
{
    int device = -1;  // -1 = system default, 0..n-1
    int fontSize = 8; // kMinFontSize..kMaxFontSize
    bool fontBold = false;
    int fontColor = 0; // 0x00BBGGRR
    bool scaleRestrictor = true;
    bool showHints = true;
    bool leftHandedNeck = false;
    neck::ScaleLabels scaleMarkerLabels = neck::ScaleLabels::None;
    bool operator==(const OptionsValues&) const = default;
};

// How the options dialog was closed.
enum class OptionsOutcome
{
    Ok,
    SessionOnly, // "Use Midi Device for This Session Only"
    Cancel,
};

// Everything the options dialog shows.
struct OptionsScreen
{
    // "System Default (Midi Mapper)" (with what it is, when the program's own: " - built-in
    // synthesizer, SoundFont TimGM6mb.sf2"), then the system's numbered output devices.
    std::vector<std::string> devices;
    int deviceRow = 0; // the selected entry: device + 1
    int fontSize = 8;
    bool fontBold = false;
    int fontColor = 0; // 0x00BBGGRR, the colour field
    bool scaleRestrictor = true;
    bool showHints = true;
    // The neck's box: "Left-handed neck (mirrored)" and the labels on scale markers.
    bool leftHandedNeck = false;
    neck::ScaleLabels scaleMarkerLabels = neck::ScaleLabels::None;

    bool operator==(const OptionsScreen&) const = default;
};

inline constexpr const char* kSystemDefaultDevice = "System Default (Midi Mapper)";

// The device list's first entry: kSystemDefaultDevice, and what it is beside it when known.
std::string SystemDefaultEntry(std::string_view defaultDevice);

class OptionsView : public notation::DialogView<OptionsScreen>
{
public:
    // The colour chooser, opened on current; nothing when it was cancelled.
    virtual std::optional<int> ChooseColour(int current) = 0;
    // The editor shows the font at once while the dialog is open.
    virtual void PreviewFont(int size, bool bold, int colour) = 0;
    // "PANIC BUTTON": everything that sounds stops.
    virtual void StopAllSound() = 0;
};

// The rules of the dialog "Program Options": the device list, the editor font (previewed at once,
// "Default" brings back the font a new user starts with), the scale restrictor, the hints and the
// neck's own choices; OK,
// "Use Midi Device for This Session Only" and Cancel.
class OptionsPresenter
{
public:
    explicit OptionsPresenter(OptionsView& view) : m_view(view) {}

    // deviceNames: the system's numbered output devices; defaultDevice: what the system default
    // is when it is the program's own (platform::MidiOutputDevices::DefaultDeviceName).
    void Open(const OptionsValues& values, const std::vector<std::string>& deviceNames,
              std::string_view defaultDevice = {});

    // row: the entry of the device list (0 = the system default).
    void DeviceRowChanged(int row);
    void FontSizeChanged(int size);
    void BoldToggled(bool bold);
    void ColourClicked();
    void DefaultFontClicked();
    void ScaleRestrictorToggled(bool on);
    void ShowHintsToggled(bool on);
    void NeckOptionsChanged(bool leftHanded, neck::ScaleLabels labels);
    void PanicClicked();
    void OkClicked();
    void SessionOnlyClicked();
    void CancelClicked();

    const OptionsScreen& Screen() const { return m_screen; }
    OptionsValues Values() const;
    OptionsOutcome Outcome() const { return m_outcome; }

private:
    void PreviewFont();

    OptionsView& m_view;
    OptionsScreen m_screen;
    OptionsOutcome m_outcome = OptionsOutcome::Cancel;
};

// What the options dialog opens on: the device in use and the settings' font and switches.
OptionsValues OptionsFromSettings(const ProgramSettings& settings, const DeviceSetting& device);

// Takes the dialog's outcome into the settings. OK chooses the device for good and takes the
// font (size, colour, and plain or bold: the style the dialog shows) and the switches; "Use Midi Device for
// This Session Only" chooses the device for this session and takes nothing else; Cancel takes
// nothing. Returns the device the output ports switch to, or nothing after Cancel.
std::optional<int> ApplyOptions(OptionsOutcome outcome, const OptionsValues& chosen,
                                ProgramSettings& settings, DeviceSetting& device);

// The editor's font as the settings give it.
struct EditorFont
{
    std::string name = "Courier New";
    int size = 8; // points
    FontStyle style = {};
    int colour = 0; // 0x00BBGGRR

    bool operator==(const EditorFont&) const = default;
};

EditorFont EditorFontFromSettings(const ProgramSettings& settings);

} // namespace quillon::app
