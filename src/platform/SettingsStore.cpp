/*
 * Reads and writes typed values on top of a store that holds only text. The readers give the
 * fallback when nothing is stored; the integer and bool readers also trim blanks and fall back
 * when the text does not parse as a whole. The writers produce text that the matching reader
 * accepts.
 */
#include <platform/SettingsStore.h>

#include <charconv>

namespace quillon::platform
{
namespace
{

// Independent of the C locale; bytes outside A to Z, such as those of UTF-8 letters, pass
// unchanged.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the + 1: in " 42 " first is 1 and last is 2, giving
    // length 2.
    return text.substr(first, last - first + 1);
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
        {
            return false;
        }
    }
    return true;
}

std::string ReadString(const SettingsStore& store, std::string_view section, std::string_view name,
                       std::string_view fallback)
{
    auto text = store.ReadText(section, name);
    // A stored empty string is returned as it is; only a missing value takes the fallback.
    return text ? std::move(*text) : std::string(fallback);
}

int ReadInteger(const SettingsStore& store, std::string_view section, std::string_view name,
                int fallback)
{
    const auto text = store.ReadText(section, name);
    if (!text)
    {
        return fallback;
    }
    std::string_view digits = Trimmed(*text);
    // from_chars accepts a leading minus but no plus, so a plus is dropped first.
    if (!digits.empty() && digits.front() == '+')
    {
        digits.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must reach the end of the text: "12ab" stops after 12 and gives the fallback, and a
    // number too large for int sets error.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
    {
        return fallback;
    }
    return value;
}

bool ReadBool(const SettingsStore& store, std::string_view section, std::string_view name,
              bool fallback)
{
    const auto text = store.ReadText(section, name);
    if (!text)
    {
        return fallback;
    }
    const std::string_view value = Trimmed(*text);
    if (EqualNoCase(value, "true") || value == "1")
    {
        return true;
    }
    if (EqualNoCase(value, "false") || value == "0")
    {
        return false;
    }
    return fallback;
}

void WriteString(SettingsStore& store, std::string_view section, std::string_view name,
                 std::string_view value)
{
    store.WriteText(section, name, value);
}

void WriteInteger(SettingsStore& store, std::string_view section, std::string_view name, int value)
{
    store.WriteText(section, name, std::to_string(value));
}

void WriteBool(SettingsStore& store, std::string_view section, std::string_view name, bool value)
{
    store.WriteText(section, name, value ? "true" : "false");
}

} // namespace quillon::platform
