#include <os/Opener.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace os {

bool OpenPath(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool OpenUrl(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace os
