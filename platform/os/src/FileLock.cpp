#include <os/FileLock.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

FileLock::FileLock(const QString& path)
    : m_file(path)
{
    if (m_file.open(QIODevice::ReadOnly))
        Hold();
    else
        m_failure = EACCES;
}

// A second descriptor of the same open file keeps the lock when the first is closed.
FileLock::FileLock(const QFileDevice& open)
{
    const int descriptor = open.isOpen() ? fcntl(open.handle(), F_DUPFD_CLOEXEC, 0) : -1;
    if (descriptor < 0)
        m_failure = open.isOpen() ? errno : EBADF;
    else if (m_file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        Hold();
    else {
        m_failure = EBADF;
        close(descriptor);
    }
}

void FileLock::Hold()
{
    m_held = flock(m_file.handle(), LOCK_SH | LOCK_NB) == 0;
    m_failure = m_held ? 0 : errno;
}

namespace {

// The two families of locks do not see each other.
bool HasRecordLocksOfOthers(int descriptor)
{
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    return fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

} // namespace

bool IsLockedByOthers(int descriptor)
{
    if (HasRecordLocksOfOthers(descriptor))
        return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    flock(descriptor, LOCK_UN);
    return false;
}

bool HoldAlone(int descriptor)
{
    return !HasRecordLocksOfOthers(descriptor) && flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

} // namespace os
