#include <os/SharedFile.h>

#include <os/NativePath.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace os {
namespace {

struct flock WholeFile(short lockType)
{
    struct flock range = {};
    range.l_type = lockType;
    range.l_whence = SEEK_SET;
    return range;
}

} // namespace

FileHandle::FileHandle(const std::string& path, int flags)
    : m_descriptor(open(ToNativePath(path).c_str(), flags | O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    , m_error(m_descriptor < 0 ? errno : 0)
{}

FileHandle::~FileHandle()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

AppendFile::AppendFile(const std::string& path, bool truncate)
    : FileHandle(path, truncate ? O_APPEND | O_TRUNC : O_APPEND)
{}

bool AppendFile::Write(const std::string& text)
{
    return write(m_descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
           fdatasync(m_descriptor) == 0;
}

std::int64_t AppendFile::Position() const
{
    return lseek(m_descriptor, 0, SEEK_CUR);
}

NamedEvent::NamedEvent(const std::string& folder, const std::string& name)
    : FileHandle(folder + '/' + name, 0)
{
    if (m_error)
        return;

    struct flock shared = WholeFile(F_RDLCK);
    struct flock exclusive = WholeFile(F_WRLCK);
    if (fcntl(m_descriptor, F_OFD_SETLK, &shared) != 0 || fcntl(m_descriptor, F_OFD_GETLK, &exclusive) != 0)
        m_error = errno;
    else
        m_alreadyExisted = exclusive.l_type != F_UNLCK;
}

} // namespace os
