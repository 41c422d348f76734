#include <os/DiskSpace.h>

#include <QFile>

#include <atomic>
#include <sys/statvfs.h>

namespace os {
namespace {

constexpr qint64 NotOverridden = -1;
std::atomic<qint64> usualBytes{NotOverridden};
std::atomic<qint64> overriddenBytes{NotOverridden};

} // namespace

std::optional<qint64> GetFreeDiskSpace(const QString& folder)
{
    if (const qint64 bytes = overriddenBytes; bytes != NotOverridden)
        return bytes;

    // QStorageInfo would read the whole mount table on each call.
    struct statvfs disk = {};
    if (statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return std::nullopt;
    return static_cast<qint64>(disk.f_bavail * disk.f_frsize);
}

void OverrideFreeDiskSpace(std::optional<qint64> bytes)
{
    overriddenBytes = bytes.value_or(usualBytes);
}

void SetUsualFreeDiskSpace(std::optional<qint64> bytes)
{
    usualBytes = bytes.value_or(NotOverridden);
    overriddenBytes = usualBytes.load();
}

} // namespace os
