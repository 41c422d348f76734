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

void KeepQtSettingsInHome()
{
    // Qt's dialogs ask for the native format, which falls back to the ini one only where it has no path.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, HomeDirectory());
}

} // namespace os
