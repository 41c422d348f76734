#pragma once

#include <QString>
#include <QVariant>

namespace os {

/// A value of settings.ini in the home, by its "group/name" key. Callable from any thread.
QVariant GetSetting(const QString& key, const QVariant& fallback = {});

/// Writes the value through to the file.
void SetSetting(const QString& key, const QVariant& value);

/// Has Qt keep what it stores for the user, such as the file dialogs' recent folders, in the home as
/// well, where another person's dialogs do not show it.
void KeepQtSettingsInHome();

} // namespace os
