#include <song/EnterTempo.h>

#include <algorithm>
#include <charconv>

namespace quillon::song
{
namespace
{

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A whole decimal number (sign allowed), or nothing.
std::optional<int> ParseNumber(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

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
    const std::optional<int> number = ParseNumber(m_text);
    if (number && *number != 0)
    {
        m_text = std::to_string(*number);
    }
}

void EnterTempo::KeyReleased()
{
    const std::string_view trimmed = Trimmed(m_text);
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
        m_text = std::to_string(std::min(value, kMaxTempo + 1) - 1);
    }
}

void EnterTempo::Half()
{
    m_text = std::to_string(Value() / 2);
}

void EnterTempo::Double()
{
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
    return ParseNumber(m_text).value_or(-1);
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
