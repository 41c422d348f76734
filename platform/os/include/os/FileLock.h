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

    /// Marks the open file, under whatever name it comes to have, also after the device is closed.
    explicit FileLock(const QFileDevice& open);

    /// False when the mark could not be made, as while another holds the file for itself alone.
    bool IsHeld() const { return m_held; }

private:
    void Hold();

    QFile m_file;
    bool m_held = false;
};

/// Whether a lock of any kind is held on the open file through another descriptor.
bool IsLockedByOthers(int descriptor);

} // namespace os
