#pragma once

#include <QString>

namespace os {

/// One person's folder for session, cache, settings and logs. VESK_HOME moves it.
QString HomeDirectory();

/// The folder of the collaboration store that the people who work as its owner on this machine share, as
/// nobody else may read it. VESK_STORE moves it.
QString StoreDirectory();

/// The folder of the running program, without a trailing separator. VESK_APP_DIR redirects it, so
/// that what is read and written beside the executable can be kept apart from the installation.
QString ExecutableDirectory();

/// The folder `name` below the home, created if it is missing.
QString HomeSubdirectory(const QString& name);

/// True for a name that, joined to a folder, names an entry of that very folder.
bool IsPlainFileName(const QString& name);

} // namespace os
