#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::notation
{

// The value an integer field takes when its text is not a number.
inline constexpr int kNotANumber = 2147483647;

// The text without leading and trailing blanks and control characters (every byte <= ' ').
std::string_view Trim(std::string_view text);
// The text without leading and trailing spaces (' ' only): in a typed field a tab or a control
// character is part of what was typed.
std::string_view TrimSpaces(std::string_view text);
// ASCII upper case; other bytes unchanged.
std::string UpperCase(std::string_view text);
// Case-insensitive ASCII equality.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Text inside the program is UTF-8, and length limits on names count characters, not bytes.
// A well-formed multi-byte sequence is one character; any other byte is a character of its own,
// so a cut never splits a character and never keeps more than four bytes per character.
std::size_t CharacterCount(std::string_view text);
// The first count characters of text (all of it when it is shorter).
std::string_view CutToCharacters(std::string_view text, std::size_t count);

// Reads a signed decimal integer: leading blanks (space, tab), an optional '+' or '-', one or more
// digits and nothing after them. No hexadecimal. Empty when the text is not such a number or the
// value does not fit in 32 bits.
std::optional<std::int32_t> ReadInteger(std::string_view text);
// ReadInteger, or kNotANumber when it fails.
int ReadIntegerOr(std::string_view text, int fallback = kNotANumber);
// Reads a number field of a dialog or a song file header: spaces around it (no tabs), then a
// decimal integer, optionally after a '+'. Empty when the text is not such a number or the value
// does not fit in an int.
std::optional<int> ReadIntegerField(std::string_view text);

} // namespace quillon::notation
