#include <platform/qt/QtSettingsStore.h>

#include <platform/qt/QtText.h>

#include <QSettings>
#include <QStringList>

namespace quillon::platform
{
namespace
{

// The stored spelling of name among candidates, compared without case; empty when absent.
QString FindNoCase(const QStringList& candidates, const QString& name)
{
    for (const QString& candidate : candidates)
    {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
        {
            return candidate;
        }
    }
    return {};
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromUtf8(kSettingsOrganisation)))
{
}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::ReadText(std::string_view section,
                                                     std::string_view name) const
{
    const QString group = FindNoCase(m_settings->childGroups(), ToQString(section));
    if (group.isEmpty())
    {
        return std::nullopt;
    }
    m_settings->beginGroup(group);
    const QString key = FindNoCase(m_settings->childKeys(), ToQString(name));
    std::optional<std::string> result;
    if (!key.isEmpty())
    {
        result = m_settings->value(key).toString().toStdString();
    }
    m_settings->endGroup();
    return result;
}

void QtSettingsStore::WriteText(std::string_view section, std::string_view name,
                                std::string_view value)
{
    QString group = FindNoCase(m_settings->childGroups(), ToQString(section));
    if (group.isEmpty())
    {
        group = ToQString(section);
    }
    m_settings->beginGroup(group);
    const QString wanted = ToQString(name);
    const QString existing = FindNoCase(m_settings->childKeys(), wanted);
    if (!existing.isEmpty() && existing != wanted)
    {
        m_settings->remove(existing);
    }
    m_settings->setValue(wanted, ToQString(value));
    m_settings->endGroup();
}

void QtSettingsStore::Sync()
{
    m_settings->sync();
}

} // namespace quillon::platform
