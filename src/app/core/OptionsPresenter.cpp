/*
 * Keeps the state of the options dialog in one screen value and carries it between the stored
 * settings and the user. OptionsFromSettings makes the values that Open loads, the handlers change
 * m_screen as the user works, and Values reads the result back out of it. The closing handlers
 * record an outcome, and ApplyOptions uses that outcome to decide how much of the result reaches
 * the settings and the device. Font changes also go to the view's preview at once, before anything
 * is stored.
 */
#include <app/core/OptionsPresenter.h>

#include <algorithm>

namespace quillon::app
{

std::string SystemDefaultEntry(std::string_view defaultDevice)
{
    std::string entry = kSystemDefaultDevice;
    if (!defaultDevice.empty())
    {
        entry.append(" - ").append(defaultDevice);
    }
    return entry;
}

void OptionsPresenter::Open(const OptionsValues& values,
                            const std::vector<std::string>& deviceNames,
                            std::string_view defaultDevice)
{
    // Reset on each opening, so a dialog that closes without one of the three closing handlers
    // counts as cancelled, whatever the previous run ended with.
    m_outcome = OptionsOutcome::Cancel;
    m_screen.devices = {SystemDefaultEntry(defaultDevice)};
    m_screen.devices.insert(m_screen.devices.end(), deviceNames.begin(), deviceNames.end());
    // Row 0 is the system default, so numbered devices sit one row lower. With three names, device
    // 2 selects row 3; device 5 would need row 6 of a four-entry list and falls back to row 0,
    // which Values then gives back as -1.
    const int row = values.device + 1;
    m_screen.deviceRow = row >= 0 && row < static_cast<int>(m_screen.devices.size()) ? row : 0;
    m_screen.fontSize = values.fontSize;
    m_screen.fontBold = values.fontBold;
    m_screen.fontColor = values.fontColor;
    m_screen.scaleRestrictor = values.scaleRestrictor;
    m_screen.showHints = values.showHints;
    m_screen.leftHandedNeck = values.leftHandedNeck;
    m_screen.scaleMarkerLabels = values.scaleMarkerLabels;
    m_view.Update(m_screen);
}

void OptionsPresenter::DeviceRowChanged(int row)
{
    // A negative row, as a list without a selection may report, becomes the system default; -1
    // kept as it is would leave Values as device -2.
    m_screen.deviceRow = std::max(row, 0);
}

void OptionsPresenter::FontSizeChanged(int size)
{
    m_screen.fontSize = std::clamp(size, kMinFontSize, kMaxFontSize);
    PreviewFont();
}

void OptionsPresenter::BoldToggled(bool bold)
{
    m_screen.fontBold = bold;
    PreviewFont();
}

void OptionsPresenter::ColourClicked()
{
    // A cancelled chooser changes nothing. Zero is a valid colour (black), so the test is on the
    // optional and not on the number.
    if (const std::optional<int> chosen = m_view.ChooseColour(m_screen.fontColor))
    {
        m_screen.fontColor = *chosen;
        m_view.Update(m_screen);
        PreviewFont();
    }
}

void OptionsPresenter::DefaultFontClicked()
{
    // The font a new user starts with.
    const ProgramSettings defaults;
    m_screen.fontSize = defaults.fontSize;
    // Of the default style only bold is taken, as the screen has no field for the others.
    m_screen.fontBold = FontStyleFromCode(defaults.fontStyle).bold;
    m_screen.fontColor = defaults.fontColor;
    m_view.Update(m_screen);
    PreviewFont();
}

void OptionsPresenter::ScaleRestrictorToggled(bool on)
{
    // Only recorded: the switches have no preview and reach the settings through ApplyOptions
    // after OK.
    m_screen.scaleRestrictor = on;
}

void OptionsPresenter::ShowHintsToggled(bool on)
{
    m_screen.showHints = on;
}

void OptionsPresenter::NeckOptionsChanged(bool leftHanded, neck::ScaleLabels labels)
{
    m_screen.leftHandedNeck = leftHanded;
    m_screen.scaleMarkerLabels = labels;
}

void OptionsPresenter::PanicClicked()
{
    m_view.StopAllSound();
}

void OptionsPresenter::OkClicked()
{
    // Stored before Close, so that code running once the dialog closes already reads the right
    // outcome.
    m_outcome = OptionsOutcome::Ok;
    m_view.Close(DialogResult::Ok);
}

void OptionsPresenter::SessionOnlyClicked()
{
    m_outcome = OptionsOutcome::SessionOnly;
    // Closes with the same result as OK; only Outcome tells the two apart.
    m_view.Close(DialogResult::Ok);
}

void OptionsPresenter::CancelClicked()
{
    m_outcome = OptionsOutcome::Cancel;
    m_view.Close(DialogResult::Cancel);
}

OptionsValues OptionsPresenter::Values() const
{
    // Undoes the row shift made in Open: row 0 gives -1, row 3 gives device 2.
    return OptionsValues{.device = m_screen.deviceRow - 1,
                         .fontSize = m_screen.fontSize,
                         .fontBold = m_screen.fontBold,
                         .fontColor = m_screen.fontColor,
                         .scaleRestrictor = m_screen.scaleRestrictor,
                         .showHints = m_screen.showHints,
                         .leftHandedNeck = m_screen.leftHandedNeck,
                         .scaleMarkerLabels = m_screen.scaleMarkerLabels};
}

void OptionsPresenter::PreviewFont()
{
    m_view.PreviewFont(m_screen.fontSize, m_screen.fontBold, m_screen.fontColor);
}

OptionsValues OptionsFromSettings(const ProgramSettings& settings, const DeviceSetting& device)
{
    return OptionsValues{.device = device.Current(),
                         .fontSize = settings.fontSize,
                         .fontBold = FontStyleFromCode(settings.fontStyle).bold,
                         .fontColor = settings.fontColor,
                         .scaleRestrictor = settings.scaleRestrictor,
                         .showHints = settings.showHints,
                         .leftHandedNeck = settings.leftHandedNeck,
                         .scaleMarkerLabels = settings.scaleMarkerLabels};
}

std::optional<int> ApplyOptions(OptionsOutcome outcome, const OptionsValues& chosen,
                                ProgramSettings& settings, DeviceSetting& device)
{
    switch (outcome)
    {
    case OptionsOutcome::Ok:
    {
        device.Choose(chosen.device);
        settings.fontSize = chosen.fontSize;
        // The dialog offers plain and bold only, so that is what it writes: a stored strike-out
        // or italic would otherwise stay on with no control to take it off.
        settings.fontStyle = FontStyleCode(FontStyle{.bold = chosen.fontBold});
        settings.fontColor = chosen.fontColor;
        settings.scaleRestrictor = chosen.scaleRestrictor;
        settings.showHints = chosen.showHints;
        settings.leftHandedNeck = chosen.leftHandedNeck;
        settings.scaleMarkerLabels = chosen.scaleMarkerLabels;
        return chosen.device;
    }
    // Font and switch changes made in the dialog are dropped here, since only the device is taken.
    case OptionsOutcome::SessionOnly:
        device.ChooseForSession(chosen.device);
        return chosen.device;
    case OptionsOutcome::Cancel:
        break;
    }
    // Distinct from -1, which is a real choice: the system default. The settings still hold the
    // earlier font, so EditorFontFromSettings can bring it back after a preview.
    return std::nullopt;
}

EditorFont EditorFontFromSettings(const ProgramSettings& settings)
{
    // Takes the whole stored style, not just bold, so an italic in the settings shows until OK
    // rewrites the style.
    return EditorFont{.name = settings.fontName,
                      .size = settings.fontSize,
                      .style = FontStyleFromCode(settings.fontStyle),
                      .colour = settings.fontColor};
}

} // namespace quillon::app
