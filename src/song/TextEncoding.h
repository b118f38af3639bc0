#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::song
{

// The character sets a song file may be in. Text inside the program is always UTF-8.
enum class TextEncoding
{
    Utf8,        // UTF-8 without a byte-order mark; new files are written so
    Utf8Bom,     // UTF-8 that began with a byte-order mark, written back with one
    Windows1252, // the Western single-byte set of older song files
    Utf16Le,     // UTF-16 that began with the byte-order mark FF FE, written back so
    Utf16Be,     // UTF-16 that began with the byte-order mark FE FF, written back so
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Every byte becomes its Windows-1252 character in UTF-8; the five bytes the set leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-8 text in Windows-1252, or no value when a character has no place in that set.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

// Text read from a file: its lines and the encoding it was in.
struct DecodedText
{
    std::vector<std::string> lines;
    TextEncoding encoding = TextEncoding::Utf8;

    bool operator==(const DecodedText&) const = default;
};

// The encoding is decided from all the bytes at once: UTF-16 when they begin with its byte-order
// mark and are well-formed UTF-16, UTF-8 when they are valid UTF-8 (a leading byte-order mark is
// dropped), else Windows-1252. Lines end at CR LF, LF or CR; a final line break ends the last
// line.
DecodedText DecodeText(std::string_view bytes);

// The lines, each ended by CR LF, in the encoding. Whatever the encoding, decoding the bytes
// again gives the same lines: text that the encoding cannot hold, or whose bytes would read back
// as other characters (Windows-1252 bytes that happen to be UTF-8, a leading U+FEFF), is written
// as UTF-8 (with a byte-order mark where that is what keeps it) instead, so nothing typed is
// lost; usedEncoding tells.
struct EncodedText
{
    std::string bytes;
    TextEncoding usedEncoding = TextEncoding::Utf8;
};
EncodedText EncodeText(const std::vector<std::string>& lines, TextEncoding encoding);

} // namespace quillon::song
