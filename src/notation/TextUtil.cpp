/*
 * Trims, compares, counts, cuts and parses text without using a locale. Trimming and cutting
 * return views into the caller's bytes, so that storage must outlive them. Counting and cutting
 * step by the same length rule, so they agree on what one character is. Number readers report
 * failure as an empty optional, or as the caller's fallback.
 */
#include <notation/TextUtil.h>

#include <charconv>
#include <limits>

namespace quillon::notation
{

namespace
{

bool IsBlankOrControl(char c)
{
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // trimming would eat UTF-8 text.
    return static_cast<unsigned char>(c) <= ' ';
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the character that starts at text[at].
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t expected = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        expected = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        expected = 3;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        expected = 4;
    }
    std::size_t length = 1;
    // Stops at the end of the text or the first byte that is no continuation; the result is at
    // least 1, so loops stepping by it always advance.
    while (length < expected && at + length < text.size() && IsContinuation(text[at + length]))
    {
        ++length;
    }
    return length;
}

} // namespace

std::string_view Trim(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlankOrControl(text[first]))
    {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && IsBlankOrControl(text[last - 1]))
    {
        --last;
    }
    return text.substr(first, last - first);
}

std::string_view TrimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
    {
        return {};
    }
    // A non-space exists here, so the second search succeeds: for "  a b " the length is 4 - 2 + 1
    // = 3.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
    {
        c = Upper(c);
    }
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (Upper(a[i]) != Upper(b[i]))
        {
            return false;
        }
    }
    return true;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at))
    {
        ++count;
    }
    return count;
}

std::string_view CutToCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n)
    {
        at += CharacterLength(text, at);
    }
    return text.substr(0, at);
}

std::optional<std::int32_t> ReadInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    // Blanks alone or a lone sign end here; the digit loop would otherwise yield 0.
    if (i == text.size())
    {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits and stop as soon as it cannot fit any more.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the magnitude at or below 2147483648 before the next
        // multiplication, so 64 bits cannot overflow however long the text is.
        if (magnitude > limit)
        {
            return std::nullopt;
        }
    }
    // 2147483648 fits only with a minus sign, as the lowest 32-bit value.
    if (!negative && magnitude == limit)
    {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

int ReadIntegerOr(std::string_view text, int fallback)
{
    const auto value = ReadInteger(text);
    return value ? *value : fallback;
}

std::optional<int> ReadIntegerField(std::string_view text)
{
    text = TrimSpaces(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "12a" reads as 12 but stops before the "a".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

} // namespace quillon::notation
