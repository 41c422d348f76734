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
}

// A second descriptor of the same open file keeps the lock when the first is closed.
FileLock::FileLock(const QFileDevice& open)
{
    const int descriptor = open.isOpen() ? fcntl(open.handle(), F_DUPFD_CLOEXEC, 0) : -1;
    if (descriptor >= 0 && m_file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        Hold();
    else if (descriptor >= 0)
        close(descriptor);
}

void FileLock::Hold()
{
    m_held = flock(m_file.handle(), LOCK_SH | LOCK_NB) == 0;
}

bool IsLockedByOthers(int descriptor)
{
    // The two families of locks do not see each other.
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    if (fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK)
        return true;

    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    flock(descriptor, LOCK_UN);
    return false;
}

} // namespace os
