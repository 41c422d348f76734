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

    /// Why the mark could not be made: EWOULDBLOCK while another holds the file for itself alone, else
    /// the system's number of what failed. 0 while it is held.
    int Failure() const { return m_failure; }

private:
    void Hold();

    QFile m_file;
    bool m_held = false;
    int m_failure = 0;
};

/// Whether a lock of any kind is held on the open file through another descriptor.
bool IsLockedByOthers(int descriptor);

/// Takes the open file for this descriptor alone, until it is closed, unless a lock of any kind is held
/// on it through another descriptor. False then, and when it cannot be taken.
bool HoldAlone(int descriptor);

} // namespace os
