#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QSettings;

namespace os {

/// A value of settings.ini in the home, by its "group/name" key. Callable from any thread.
QVariant GetSetting(const QString& key, const QVariant& fallback = {});

/// Writes the value through to the file.
void SetSetting(const QString& key, const QVariant& value);

/// Writes what was changed through to the settings' file. False when the file could not take it whole,
/// and then the file is as it was.
bool SyncWhole(QSettings& settings);

/// Runs the action in every write of settings from now on, once the file is written and before it is read
/// back, on the writing thread; an empty one runs nothing again. For tests, which cannot come between the
/// two otherwise.
void RunBeforeSettingsAreReadBack(std::function<void()> action);

/// Has Qt keep what it stores for the user, such as the file dialogs' recent folders, in the home as
/// well, where another person's dialogs do not show it.
void KeepQtSettingsInHome();

} // namespace os
