#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform
{

// Sections of named values that outlive the program (the registry on Windows, a config file
// elsewhere). Section and value names are compared without regard to case, so "Lastdir" and
// "LastDir" name one value. Values are stored as text; the typed helpers below read them with a
// default and treat a value that does not parse as missing.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The stored text, or nothing when the section has no such value.
    virtual std::optional<std::string> ReadText(std::string_view section,
                                                std::string_view name) const = 0;
    // Stores the text under the name; a value whose name differs only in case is replaced.
    virtual void WriteText(std::string_view section, std::string_view name,
                           std::string_view value) = 0;
};

// True when a and b are equal letter for letter, ignoring ASCII case.
bool EqualNoCase(std::string_view a, std::string_view b);

std::string ReadString(const SettingsStore& store, std::string_view section, std::string_view name,
                       std::string_view fallback);
// A decimal integer, blanks around it allowed; anything else (or out of int range) gives fallback.
int ReadInteger(const SettingsStore& store, std::string_view section, std::string_view name,
                int fallback);
// "true"/"false" or "1"/"0" in any case; anything else gives fallback.
bool ReadBool(const SettingsStore& store, std::string_view section, std::string_view name,
              bool fallback);

void WriteString(SettingsStore& store, std::string_view section, std::string_view name,
                 std::string_view value);
void WriteInteger(SettingsStore& store, std::string_view section, std::string_view name, int value);
// Written as "true" or "false".
void WriteBool(SettingsStore& store, std::string_view section, std::string_view name, bool value);

} // namespace quillon::platform
