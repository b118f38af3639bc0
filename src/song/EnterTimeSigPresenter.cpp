/*
 * Runs the time-signature dialog: handlers change m_screen, and those for buttons, presets and
 * stepping then send it to the view. Open() also saves the starting numerator and selection for
 * RestoreClicked(). OK asks Result() for the outcome; an error goes to the prompter and the dialog
 * stays open, otherwise the text is stored and the view closes.
 */
#include <song/EnterTimeSigPresenter.h>

#include <notation/TextUtil.h>

#include <cstdio>

namespace quillon::song
{

std::string FormatTimeSig(int upper, int lower)
{
    char text[32];
    // At least two digits each, so 12 and 8 give "1208" and the upper number can be told from the
    // lower.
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

void EnterTimeSigPresenter::Open(int upper, int lower)
{
    m_screen.numerator = std::to_string(upper);
    if (const int index = SigLowerIndex(lower); index >= 0)
    {
        m_screen.lowerIndex = index;
    }
    char caption[32];
    std::snprintf(caption, sizeof caption, "%d/%d", upper, lower);
    m_screen.restoreCaption = caption;
    // Pads or cuts to five characters, the length of "12/16"; "3/4" becomes "3/4" and two spaces.
    m_screen.restoreCaption.resize(5, ' ');
    m_savedNumerator = m_screen.numerator;
    m_savedLowerIndex = m_screen.lowerIndex;
    Show();
    m_view.FocusNumerator();
}

void EnterTimeSigPresenter::NumeratorChanged(std::string_view text)
{
    // Stored as typed and without updating the view, so text that is not yet a number can stand
    // while the user edits; Result() judges it on OK.
    m_screen.numerator = std::string(text);
}

void EnterTimeSigPresenter::LowerChosen(int index)
{
    // An index outside the list becomes -1, which keeps the array access in Result() within
    // bounds.
    m_screen.lowerIndex = (index >= 0 && index < static_cast<int>(kSigLowers.size())) ? index : -1;
}

void EnterTimeSigPresenter::UpClicked()
{
    const auto value = notation::ReadIntegerField(m_screen.numerator);
    // Text that is not a number is left as it is, and so is a number from 64 up; 0 or less becomes
    // 1.
    if (value && *value < kMaxSigUpper)
    {
        m_screen.numerator = std::to_string(*value < kMinSigUpper ? kMinSigUpper : *value + 1);
    }
    Show();
}

void EnterTimeSigPresenter::DownClicked()
{
    const auto value = notation::ReadIntegerField(m_screen.numerator);
    if (value && *value > kMinSigUpper)
    {
        m_screen.numerator = std::to_string(*value > kMaxSigUpper ? kMaxSigUpper : *value - 1);
    }
    Show();
}

void EnterTimeSigPresenter::PresetClicked(int upper, int lower)
{
    m_screen.numerator = std::to_string(upper);
    LowerChosen(SigLowerIndex(lower));
    Show();
}

void EnterTimeSigPresenter::PresetDoubleClicked(int upper, int lower)
{
    PresetClicked(upper, lower);
    // The preset passes through the same checks as a typed signature, so a refused one leaves the
    // dialog open showing it.
    OkClicked();
}

void EnterTimeSigPresenter::RestoreClicked()
{
    m_screen.numerator = m_savedNumerator;
    m_screen.lowerIndex = m_savedLowerIndex;
    Show();
}

void EnterTimeSigPresenter::OkClicked()
{
    const TimeSigResult result = Result();
    if (!result.error.empty())
    {
        m_prompter.Error(result.error);
        m_view.FocusNumerator();
        // Returning here leaves m_chosen with the text of the last accepted OK.
        return;
    }
    m_chosen = result.text;
    m_view.Close(notation::DialogResult::Ok);
}

void EnterTimeSigPresenter::CancelClicked()
{
    m_view.Close(notation::DialogResult::Cancel);
}

TimeSigResult EnterTimeSigPresenter::Result() const
{
    const auto upper = notation::ReadIntegerField(m_screen.numerator);
    if (!upper)
    {
        return {.text = "", .error = "'" + m_screen.numerator + "' is not a valid integer value"};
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
    const int lower =
        m_screen.lowerIndex >= 0 ? kSigLowers[static_cast<std::size_t>(m_screen.lowerIndex)] : 0;
    return {.text = FormatTimeSig(*upper, lower), .error = ""};
}

void EnterTimeSigPresenter::Show()
{
    m_view.Update(m_screen);
}

} // namespace quillon::song
