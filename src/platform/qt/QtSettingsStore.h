#pragma once

#include <platform/SettingsStore.h>

#include <QString>

#include <memory>

class QSettings;

namespace quillon::platform
{

// The settings store over QSettings: the per-user registry key "Software\Quillon Guitar" on
// Windows, the file "Quillon Guitar.conf" in the user's config folder elsewhere (written through
// IniSettingsFormat, so a failed write leaves the old file as it was). Sections are groups.
// QSettings compares names with case on most systems, so names are looked up by hand.
class QtSettingsStore final : public SettingsStore
{
public:
    // The program's own settings, under the organisation "Quillon Guitar".
    QtSettingsStore();
    // An INI file at the given path (tests, portable runs).
    explicit QtSettingsStore(const QString& iniPath);
    ~QtSettingsStore() override;

    std::optional<std::string> ReadText(std::string_view section,
                                        std::string_view name) const override;
    void WriteText(std::string_view section, std::string_view name,
                   std::string_view value) override;

    // Writes pending changes out now (QSettings otherwise does it later or on destruction).
    // Returns the platform's reason when they could not be written, empty when they were.
    std::string Sync();
    // Where the settings are kept: the file, or the registry key.
    std::string Location() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

// The organisation under which the settings are kept.
inline constexpr const char* kSettingsOrganisation = "Quillon Guitar";

} // namespace quillon::platform
