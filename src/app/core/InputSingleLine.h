#pragma once

#include <string>
#include <string_view>

namespace quillon::app
{

// The rules of the one-line input box. maxLength is the caller's limit n (the box is as wide as
// n + 1 letters "X"); filter is on unless the caller turns it off.
struct InputSingleLineRules
{
    int maxLength = 20;
    bool filter = true;

    // Whether a typed character (or '\b' for Backspace) is taken, given the box's current text.
    // Once the trimmed text is longer than maxLength only Backspace and blank are taken; with the
    // filter on only letters, digits, Backspace, blank and '-' are.
    bool AcceptsKey(char key, std::string_view currentText) const;
    // The text OK returns: with the filter on, every other character is removed.
    std::string TextOnOk(std::string_view text) const;

    bool operator==(const InputSingleLineRules&) const = default;
};

} // namespace quillon::app
