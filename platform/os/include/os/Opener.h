#pragma once

#include <QString>

// Both go through QDesktopServices, so QDesktopServices::setUrlHandler can take their place.
namespace os {

/// Opens a file or folder with the program that the desktop has for it. False when there is no such
/// file or no such program.
bool OpenPath(const QString& path);

/// Opens an address in the system's browser.
bool OpenUrl(const QString& address);

} // namespace os
