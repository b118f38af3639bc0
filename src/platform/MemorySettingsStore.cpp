/*
 * Keeps settings in a flat vector that reading and writing both search from the front, matching
 * section and name without regard to case. Writing updates a match in place and appends otherwise,
 * so a pair has at most one entry and the order of first writing holds.
 */
#include <platform/MemorySettingsStore.h>

#include <algorithm>

namespace quillon::platform
{

std::optional<std::string> MemorySettingsStore::ReadText(std::string_view section,
                                                         std::string_view name) const
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e)
                     { return EqualNoCase(e.section, section) && EqualNoCase(e.name, name); });
    if (found == m_entries.end())
    {
        return std::nullopt;
    }
    return found->value;
}

void MemorySettingsStore::WriteText(std::string_view section, std::string_view name,
                                    std::string_view value)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e)
                     { return EqualNoCase(e.section, section) && EqualNoCase(e.name, name); });
    if (found == m_entries.end())
    {
        m_entries.push_back(Entry{std::string(section), std::string(name), std::string(value)});
        return;
    }
    // The name takes the new spelling, while the section keeps the one it was first written with.
    found->name = std::string(name);
    found->value = std::string(value);
}

} // namespace quillon::platform
