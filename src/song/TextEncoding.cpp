/*
 * Converts between a file's bytes and editor lines held as UTF-8. DecodeText finds the encoding
 * from byte-order marks and validity checks, converts to UTF-8 and splits the result into lines.
 * EncodeText goes the other way and proves its choice by decoding the bytes again, so a change to
 * detection or line splitting also changes which encoding a save ends up with. NextCodePoint is
 * the one strict UTF-8 reader behind validation and the conversions out of UTF-8.
 */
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

// Expects a valid code point and checks neither surrogates nor the upper limit. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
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
    // A plain char may be signed; without the cast, bytes from 0x80 up would compare as negative.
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
    // The lead ranges leave out 80-BF, which are continuation bytes, C0 and C1, which could only
    // start overlong forms, and F5 upwards, which lies beyond U+10FFFF.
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
    // Catches what the lead byte alone does not show: E0 80 80 gives 0, below the three-byte
    // minimum of 0x800, and ED A0 80 gives the surrogate U+D800.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        return std::nullopt;
    }
    // The position moves only after all checks have passed.
    pos += static_cast<std::size_t>(length);
    return c;
}

// CR LF, a lone CR and a lone LF each end one line, so "a\r\n\r\nb" gives "a", "" and "b".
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
    // Text after the last line end is a line, but a final line end adds no empty one. This matches
    // EncodeText, which ends each line with CR LF; otherwise its comparison would fail for every
    // song.
    if (start < text.size())
    {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// UTF-16 code units after the byte-order mark as UTF-8, or no value when they are not
// well-formed (an odd number of bytes, a surrogate without its partner).
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
    {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) -> char32_t
    {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2)
    {
        char32_t c = unit(i);
        // A low surrogate is consumed together with its high one below, so meeting one here means
        // it stands alone.
        if (c >= 0xDC00 && c <= 0xDFFF)
        {
            return std::nullopt;
        }
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            // The pair takes four bytes, and i + 3 is the last of them.
            if (i + 3 >= bytes.size())
            {
                return std::nullopt;
            }
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
            {
                return std::nullopt;
            }
            // Each half carries ten bits: D83C DFB5 gives 0x10000 + 0xF000 + 0x3B5, which is
            // U+1F3B5.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Takes one 16-bit unit, so code points from 0x10000 up must be split beforehand. 0x0041 becomes
// 00 41 in big-endian order and 41 00 in little-endian.
void AppendUtf16(std::string& out, char32_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// Valid UTF-8 text as UTF-16 with its byte-order mark.
std::string Utf8ToUtf16(std::string_view text, bool bigEndian)
{
    std::string out(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    out.reserve(out.size() + text.size() * 2);
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const char32_t c = NextCodePoint(text, pos).value_or(0xFFFD);
        if (c >= 0x10000)
        {
            // The reverse of the pairing above: U+1F3B5 less 0x10000 is 0xF3B5, whose upper bits
            // give D83C and whose lower ten give DFB5.
            AppendUtf16(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            AppendUtf16(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        }
        else
        {
            AppendUtf16(out, c, bigEndian);
        }
    }
    return out;
}

// The bytes of text in one encoding, or no value when the encoding cannot hold it.
std::optional<std::string> EncodeAs(const std::string& text, TextEncoding encoding)
{
    switch (encoding)
    {
    case TextEncoding::Windows1252:
        return Utf8ToWindows1252(text);
    case TextEncoding::Utf8Bom:
        return std::string(kByteOrderMark) + text;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return Utf8ToUtf16(text, encoding == TextEncoding::Utf16Be);
    case TextEncoding::Utf8:
        break;
    }
    return text;
}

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

// Cannot fail, since each of the 256 byte values has a code point; this makes it usable as
// DecodeText's last resort.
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
        // 0x80-0x9F is left out because those bytes stand for other characters in this set, such
        // as 0x80 for U+20AC. These code points go through the table search instead.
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

// The order matters: marks are tried before plain UTF-8, and Windows-1252 comes last because it
// accepts any bytes. Plain ASCII is therefore reported as UTF-8.
DecodedText DecodeText(std::string_view bytes)
{
    for (const bool bigEndian : {false, true})
    {
        const std::string_view mark = bigEndian ? kUtf16BeMark : kUtf16LeMark;
        if (bytes.substr(0, mark.size()) == mark)
        {
            // Malformed UTF-16 falls through. FF and FE cannot occur in UTF-8, so such bytes end
            // up read as Windows-1252.
            if (auto text = Utf16ToUtf8(bytes.substr(mark.size()), bigEndian))
            {
                return {SplitLines(*text),
                        bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le};
            }
        }
    }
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
    // The first encoding in which the bytes read back as the same lines wins. UTF-8 keeps any
    // text but one that begins with U+FEFF, which the byte-order mark keeps.
    std::optional<EncodedText> fallback;
    // The requested encoding is tried first. If Windows-1252 cannot hold a character, it yields no
    // bytes and UTF-8 is next.
    for (const TextEncoding candidate : {encoding, TextEncoding::Utf8, TextEncoding::Utf8Bom})
    {
        auto bytes = EncodeAs(text, candidate);
        if (!bytes)
        {
            continue;
        }
        // Only the lines are compared, not the detected encoding, so ASCII text keeps Windows-1252
        // if asked for. The text "Ã©" does not: its bytes C3 A9 read back as UTF-8 "é", so UTF-8
        // is used instead.
        if (DecodeText(*bytes).lines == lines)
        {
            return {std::move(*bytes), candidate};
        }
        // Keeps the earliest candidate that produced bytes, which favours the requested encoding
        // when none reads back the same.
        if (!fallback)
        {
            fallback = EncodedText{std::move(*bytes), candidate};
        }
    }
    // Lines that hold a line break or are not UTF-8 cannot come back as they are in any encoding.
    return fallback ? std::move(*fallback) : EncodedText{std::move(text), TextEncoding::Utf8};
}

} // namespace quillon::song
