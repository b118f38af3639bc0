/*
 * Decides which keys a one-line input box takes and which characters of its text survive OK; both
 * share one set of allowed characters.
 */
#include <app/core/InputSingleLine.h>

#include <cctype>

namespace quillon::app
{
namespace
{

bool Allowed(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' || c == '\b';
}

std::size_t TrimmedLength(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
    {
        return 0;
    }
    return text.find_last_not_of(' ') - first + 1;
}

} // namespace

bool InputSingleLineRules::AcceptsKey(char key, std::string_view currentText) const
{
    // The test is "greater than", so with a limit of 20 a trimmed text of 20 still takes a letter
    // and one of 21 does not.
    if (static_cast<int>(TrimmedLength(currentText)) > maxLength && key != '\b' && key != ' ')
    {
        return false;
    }
    return !filter || Allowed(key);
}

std::string InputSingleLineRules::TextOnOk(std::string_view text) const
{
    if (!filter)
    {
        return std::string(text);
    }
    std::string result;
    for (const char c : text)
    {
        // Backspace is allowed as a key but must not end up in the text.
        if (c != '\b' && Allowed(c))
        {
            result += c;
        }
    }
    return result;
}

} // namespace quillon::app
