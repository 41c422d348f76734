#include <os/NativePath.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace os {

std::string ToNativePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string CanonicalizePath(const std::string& path)
{
    return QDir::cleanPath(QString::fromStdString(ToNativePath(path))).toStdString();
}

std::optional<FileStatus> GetFileStatus(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(ToNativePath(path)));
    if (!file.exists())
        return std::nullopt;
    return FileStatus{file.size(), file.lastModified().toMSecsSinceEpoch()};
}

} // namespace os
