#pragma once

#include <QFile>

// Linux lets anyone open a file that is in use, so use is told by advisory locks.
namespace os {

/// Marks a file as in use for as long as the object lives. It hinders neither readers nor writers, and
/// it does not follow a file that is replaced.
class FileLock
{
public:
    explicit FileLock(const QString& path);

private:
    QFile m_file;
};

/// Whether a lock of any kind is held on the open file through another descriptor.
bool IsLockedByOthers(int descriptor);

} // namespace os
