#pragma once

#include <QString>

#include <sys/resource.h>

namespace support {

/// A file system of its own, of a few MiB, in place of a folder: a test fills it, and the disk of what
/// lies there is full for real. Mounting needs the right to, which root has, and which every other test
/// process is given at its start by AllowMounting.
class SmallDisk
{
public:
    /// The room that every disk tells a test process while it has no small disk: that of a workstation
    /// with room to spare, whatever this machine has left, so that no test meets a low-disk prompt by
    /// chance. A small disk has every disk tell its true room, as its test is about that.
    static constexpr qint64 UsualRoom = qint64(64) << 30;

    /// Gives the process a mount namespace of its own, so that what it mounts is seen by nobody else and
    /// goes with it, also when it dies; one that is not root gets a user namespace of its own too, in
    /// which it may mount while it keeps its user id. It has to be called while the process has a single
    /// thread. The programs that the process starts have no right to mount. Where no namespace can be
    /// made, no small disk is mounted and each says why; a process whose ids cannot be kept ends.
    static void AllowMounting();

    /// What the folder holds is moved onto it. Every disk tells its true room until it goes.
    SmallDisk(const QString& folder, qint64 bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    /// Empty once mounted; else why it could not be.
    const QString& Failure() const { return m_failure; }

    /// Takes all the room that is left but `room` bytes, as another program would: with none left the
    /// next write finds no room, and with less than it needs it is cut short. False when it could not.
    [[nodiscard]] bool Fill(qint64 room = 0);

    /// Makes the disk read-only, as a disk that the system protects.
    bool MakeReadOnly();

    /// Gives that room back.
    void Empty();

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_failure;
};

/// A file that stays where it is while the object lives, as some shares keep a file that is in use: it is bound onto
/// itself, so that the system refuses to rename another file over it or to remove it (EBUSY). What is written into it
/// stays. Binding needs the right to mount, as a small disk does.
class PinnedFile
{
public:
    explicit PinnedFile(const QString& path);
    PinnedFile(const PinnedFile&) = delete;
    PinnedFile& operator=(const PinnedFile&) = delete;
    ~PinnedFile();

    /// Empty once bound; else why it could not be.
    const QString& Failure() const { return m_failure; }

private:
    QString m_path;
    bool m_bound = false;
    QString m_failure;
};

/// No file of this process grows beyond the limit while the object lives: a write past it is cut short,
/// or ends the process where the signal that it raises is not ignored, as the host ignores it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before = {};
};

/// While the object lives, the calling thread is refused what the modes of files and folders refuse, as
/// a person's program is: root, or the owner of a namespace of its own, would be let through. Other
/// threads keep their rights.
class WithoutOverridingModes
{
public:
    WithoutOverridingModes();
    WithoutOverridingModes(const WithoutOverridingModes&) = delete;
    WithoutOverridingModes& operator=(const WithoutOverridingModes&) = delete;
    ~WithoutOverridingModes();

private:
    unsigned m_before = 0; ///< The rights of the first word, which holds those that are dropped.
};

} // namespace support
