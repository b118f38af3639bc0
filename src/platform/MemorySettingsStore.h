#pragma once

#include <platform/SettingsStore.h>

#include <string>
#include <utility>
#include <vector>

namespace quillon::platform
{

// A settings store held in memory: for tests and for runs that must leave no trace. Names keep
// the spelling they were last written with.
class MemorySettingsStore final : public SettingsStore
{
public:
    std::optional<std::string> ReadText(std::string_view section,
                                        std::string_view name) const override;
    void WriteText(std::string_view section, std::string_view name,
                   std::string_view value) override;

    // Every value as (section, name, text), in the order first written.
    struct Entry
    {
        std::string section;
        std::string name;
        std::string value;
        bool operator==(const Entry&) const = default;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace quillon::platform
