#include <os/Settings.h>

#include <os/Paths.h>

#include <QSettings>

namespace os {
namespace {

struct SettingsFile : QSettings
{
    SettingsFile()
        : QSettings(HomeDirectory() + "/settings.ini", QSettings::IniFormat)
    {
        setIniCodec("UTF-8");
    }
};

} // namespace

QVariant GetSetting(const QString& key, const QVariant& fallback)
{
    return SettingsFile().value(key, fallback);
}

void SetSetting(const QString& key, const QVariant& value)
{
    SettingsFile().setValue(key, value);
}

} // namespace os
