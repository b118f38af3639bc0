#include <platform/qt/QtSettingsStore.h>

#include <platform/qt/IniSettingsFormat.h>
#include <platform/qt/QtText.h>

#include <QFile>
#include <QFileInfo>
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

// The registry and the macOS preferences keep their own native form; elsewhere the settings are
// an INI file, written so that a failure is seen.
QSettings::Format StoreFormat()
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return QSettings::NativeFormat;
#else
    return IniSettingsFormat();
#endif
}

// QSettings says only that it could not write (its lock file or its new file could not be
// made): a small trial file beside the settings file tells the platform's reason.
std::string WhyNotWritable(const QSettings& settings)
{
    if (settings.format() != IniSettingsFormat())
    {
        return "Permission denied"; // a registry key or preferences the user may not write
    }
    const QFileInfo info(settings.fileName());
    QFile probe(info.absolutePath() + "/.quillon-settings-probe");
    QString reason;
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    {
        reason = probe.errorString();
    }
    else
    {
        if (probe.write("x", 1) != 1 || !probe.flush())
        {
            reason = probe.errorString();
        }
        probe.close();
        probe.remove();
    }
    return reason.isEmpty() ? std::string("The settings file could not be written.")
                            : reason.toStdString();
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(std::make_unique<QSettings>(StoreFormat(), QSettings::UserScope,
                                             QString::fromUtf8(kSettingsOrganisation)))
{
}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, IniSettingsFormat()))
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

std::string QtSettingsStore::Sync()
{
    ClearIniWriteError();
    m_settings->sync();
    if (const QString reason = LastIniWriteError(); !reason.isEmpty())
    {
        return reason.toStdString();
    }
    if (m_settings->status() == QSettings::AccessError)
    {
        return WhyNotWritable(*m_settings);
    }
    return {};
}

std::string QtSettingsStore::Location() const
{
    return m_settings->fileName().toStdString();
}

} // namespace quillon::platform
