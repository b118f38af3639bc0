/*
 * Keeps the numerator as typed text and the lower number as an index into kSigLowers, where -1
 * means nothing is selected. Activate() fills both and saves a copy for Restore(). Edits are not
 * checked as they arrive; Ok() parses the numerator and returns either the time-signature text or
 * an error.
 */
#include <song/EnterTimeSig.h>

#include <notation/TextUtil.h>

#include <cstdio>

namespace quillon::song
{

std::string FormatTimeSig(int upper, int lower)
{
    char text[32];
    // The precision of 2 pads with zeros: 6 and 8 give "0608".
    std::snprintf(text, sizeof text, "%.02d%.02d", upper, lower);
    return text;
}

int SigLowerIndex(int lower)
{
    for (std::size_t i = 0; i < kSigLowers.size(); ++i)
    {
        if (kSigLowers[i] == lower)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void EnterTimeSig::Activate(int upper, int lower)
{
    m_numerator = std::to_string(upper);
    if (const int index = SigLowerIndex(lower); index >= 0)
    {
        m_lowerIndex = index;
    }
    char caption[32];
    std::snprintf(caption, sizeof caption, "%d/%d", upper, lower);
    m_restoreCaption = caption;
    // The caption is brought to exactly five characters: "4/4" gains two spaces, "12/16" already
    // fits.
    m_restoreCaption.resize(5, ' ');
    // Saved after the lookup above, so Restore() brings back the selection that is really in
    // force, even when lower was not in the list.
    m_savedNumerator = m_numerator;
    m_savedLowerIndex = m_lowerIndex;
}

void EnterTimeSig::LowerIndexChanged(int index)
{
    m_lowerIndex = (index >= 0 && index < static_cast<int>(kSigLowers.size())) ? index : -1;
}

void EnterTimeSig::StepUp()
{
    const auto value = notation::ReadIntegerField(m_numerator);
    if (value && *value < kMaxSigUpper)
    {
        // A number below the range enters it at 1 instead of counting up: -5 becomes 1, 63 becomes
        // 64.
        m_numerator = std::to_string(*value < kMinSigUpper ? kMinSigUpper : *value + 1);
    }
}

void EnterTimeSig::StepDown()
{
    const auto value = notation::ReadIntegerField(m_numerator);
    if (value && *value > kMinSigUpper)
    {
        // A typed number above the control's range drops to its top: 99 becomes 64, and 64 then
        // becomes 63.
        m_numerator = std::to_string(*value > kMaxSigUpper ? kMaxSigUpper : *value - 1);
    }
}

void EnterTimeSig::Preset(int upper, int lower)
{
    m_numerator = std::to_string(upper);
    LowerIndexChanged(SigLowerIndex(lower));
}

TimeSigResult EnterTimeSig::PresetDoubleClick(int upper, int lower)
{
    Preset(upper, lower);
    return Ok();
}

void EnterTimeSig::Restore()
{
    m_numerator = m_savedNumerator;
    m_lowerIndex = m_savedLowerIndex;
}

TimeSigResult EnterTimeSig::Ok() const
{
    const auto upper = notation::ReadIntegerField(m_numerator);
    if (!upper)
    {
        return {.text = "", .error = "'" + m_numerator + "' is not a valid integer value"};
    }
    // A bar of no beats (or fewer) has no length; every bar count downstream would divide by it.
    if (*upper < kMinSigUpper)
    {
        return {.text = "", .error = "The upper number of the time signature must be at least 1"};
    }
    // The song keeps two digits for it; a longer text would not read back as a time signature.
    if (*upper > kMaxStoredSigUpper)
    {
        return {.text = "", .error = "The upper number of the time signature must be at most 99"};
    }
    const int lower = m_lowerIndex >= 0 ? kSigLowers[static_cast<std::size_t>(m_lowerIndex)] : 0;
    return {.text = FormatTimeSig(*upper, lower), .error = ""};
}

} // namespace quillon::song
