/*
 * Keeps the tempo dialog's state as the edit's text: the handlers rewrite m_text, and the
 * arithmetic reads it back as a number through Value(). Show() comes first, since it also sets the
 * caption that Restore() copies back. Text that is out of range may stand until Ok() clamps it.
 */
#include <song/EnterTempo.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::song
{

void EnterTempo::Show(int songTempo)
{
    m_text = std::to_string(songTempo);
    m_restoreCaption = m_text;
}

bool EnterTempo::AcceptsKey(char key)
{
    return (key >= '0' && key <= '9') || key == '\b';
}

void EnterTempo::TextChanged(std::string_view text)
{
    m_text = std::string(text);
    const std::optional<int> number = notation::ReadIntegerField(m_text);
    if (number && *number != 0)
    {
        m_text = std::to_string(*number);
    }
}

void EnterTempo::KeyReleased()
{
    const std::string_view trimmed = notation::TrimSpaces(m_text);
    // The length is tested, not the value: "999" stays as typed until Ok() makes it 500.
    if (trimmed.size() > 3)
    {
        m_text = std::to_string(kMaxTempo);
    }
    else if (trimmed.empty())
    {
        m_text = std::to_string(kMinTempo);
    }
}

void EnterTempo::StepUp()
{
    const int value = Value();
    if (value >= 0 && value < kMaxTempo)
    {
        m_text = std::to_string(value + 1);
    }
}

void EnterTempo::StepDown()
{
    const int value = Value();
    if (value >= 2)
    {
        // Capping at 501 first brings a larger number straight into range: 1234 becomes 500, while
        // 500 becomes 499.
        m_text = std::to_string(std::min(value, kMaxTempo + 1) - 1);
    }
}

void EnterTempo::Half()
{
    // Text that is not a number reads as -1, and -1 / 2 is 0, so it shows "0".
    m_text = std::to_string(Value() / 2);
}

void EnterTempo::Double()
{
    // The wider type keeps the doubling of a large typed number from overflowing int.
    const long long doubled = 2LL * Value();
    int result = static_cast<int>(std::min<long long>(doubled, kMaxTempo));
    if (doubled > 498)
    {
        result = kMaxTempo;
    }
    else if (doubled <= 0)
    {
        result = kMinTempo;
    }
    m_text = std::to_string(result);
}

void EnterTempo::PresetClick(int tempo)
{
    m_text = std::to_string(tempo);
}

int EnterTempo::PresetDoubleClick(int tempo)
{
    PresetClick(tempo);
    return Ok();
}

void EnterTempo::Restore()
{
    m_text = m_restoreCaption;
}

int EnterTempo::Ok() const
{
    const int value = std::min(Value(), kMaxTempo);
    return value <= 0 ? kMinTempo : value;
}

int EnterTempo::Value() const
{
    return notation::ReadIntegerField(m_text).value_or(-1);
}

std::optional<int> TempoToApply(std::optional<int> dialogResult, int songTempo)
{
    if (!dialogResult || *dialogResult == songTempo)
    {
        return std::nullopt;
    }
    return dialogResult;
}

} // namespace quillon::song
