#pragma once

#include <QString>

namespace support {

/// A file system of its own, of a few MiB, in place of a folder: a test fills it, and the disk of what
/// lies there is full for real. Mounting needs the right to, as root has; without it the test is skipped.
class SmallDisk
{
public:
    /// What the folder holds is moved onto it.
    SmallDisk(const QString& folder, qint64 bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    bool IsMounted() const { return m_mounted; }

    /// Takes all the room that is left but `room` bytes, as another program would: with none left the
    /// next write finds no room, and with less than it needs it is cut short. False when it could not.
    bool Fill(qint64 room = 0);

    /// Gives that room back.
    void Empty();

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace support

/// Skips the test where no small disk can be mounted.
#define SKIP_WITHOUT(disk)                                                                                             \
    if (!(disk).IsMounted())                                                                                           \
    GTEST_SKIP() << "a small file system cannot be mounted here"
