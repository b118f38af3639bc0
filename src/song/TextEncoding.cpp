#include <song/TextEncoding.h>

#include <array>
#include <cstdint>

namespace quillon::song
{

namespace
{

// Code points of the bytes 0x80-0x9F in Windows-1252; the rest of the set equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point of valid UTF-8 at pos and moves pos past it; no value when the
// sequence there is malformed.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80)
    {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return std::nullopt;
    }
    if (pos + static_cast<std::size_t>(length) > text.size())
    {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i)
    {
        const std::uint8_t next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80)
        {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        return std::nullopt;
    }
    pos += static_cast<std::size_t>(length);
    return c;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '\r' || c == '\n')
        {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        }
        else
        {
            ++i;
        }
    }
    if (start < text.size())
    {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size())
    {
        if (!NextCodePoint(bytes, pos))
        {
            return false;
        }
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes)
    {
        const auto b = static_cast<std::uint8_t>(ch);
        const char32_t c = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char32_t{b};
        AppendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const auto c = NextCodePoint(text, pos);
        if (!c)
        {
            return std::nullopt;
        }
        if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF))
        {
            out += static_cast<char>(*c);
            continue;
        }
        bool found = false;
        for (std::size_t i = 0; i < kHighControls.size(); ++i)
        {
            if (kHighControls[i] == *c)
            {
                out += static_cast<char>(0x80 + i);
                found = true;
                break;
            }
        }
        if (!found)
        {
            return std::nullopt;
        }
    }
    return out;
}

DecodedText DecodeText(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark &&
        IsValidUtf8(bytes.substr(kByteOrderMark.size())))
    {
        return {SplitLines(bytes.substr(kByteOrderMark.size())), TextEncoding::Utf8Bom};
    }
    if (IsValidUtf8(bytes))
    {
        return {SplitLines(bytes), TextEncoding::Utf8};
    }
    return {SplitLines(Windows1252ToUtf8(bytes)), TextEncoding::Windows1252};
}

EncodedText EncodeText(const std::vector<std::string>& lines, TextEncoding encoding)
{
    std::string text;
    for (const auto& line : lines)
    {
        text += line;
        text += "\r\n";
    }
    if (encoding == TextEncoding::Windows1252)
    {
        if (auto single = Utf8ToWindows1252(text))
        {
            return {std::move(*single), TextEncoding::Windows1252};
        }
        return {std::move(text), TextEncoding::Utf8};
    }
    if (encoding == TextEncoding::Utf8Bom)
    {
        return {std::string(kByteOrderMark) + text, TextEncoding::Utf8Bom};
    }
    return {std::move(text), TextEncoding::Utf8};
}

} // namespace quillon::song
