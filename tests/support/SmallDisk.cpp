#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace support {
namespace {

constexpr char Filler[] = "/.filler";

void WriteProcFile(const char* path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        file.write(text);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

void SmallDisk::AllowMounting()
{
    if (geteuid() == 0)
        return;
    const QByteArray user = QByteArray::number(geteuid());
    const QByteArray group = QByteArray::number(getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return; // The mount tells why.
    // Each id stands for itself, so that files keep their owner and the process its user.
    WriteProcFile("/proc/self/setgroups", "deny");
    WriteProcFile("/proc/self/uid_map", user + ' ' + user + " 1");
    WriteProcFile("/proc/self/gid_map", group + ' ' + group + " 1");
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes)
    : m_folder(folder)
{
    const QString kept = folder + ".kept";
    QDir().mkpath(folder);
    if (!QDir().rename(folder, kept) || !QDir().mkpath(folder)) {
        m_failure = folder + " cannot be moved aside";
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_failure = QString("%1 cannot be mounted: %2").arg(folder, SystemError());
    std::filesystem::copy(kept.toStdString(), folder.toStdString(), std::filesystem::copy_options::recursive);
    QDir(kept).removeRecursively();
}

SmallDisk::~SmallDisk()
{
    // Lazily, as files of the disk may still be open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder), MNT_DETACH);
}

bool SmallDisk::Fill(qint64 room)
{
    const int file = ::open(QFile::encodeName(m_folder + Filler), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    // Smaller blocks at the end fill the last pages.
    for (const std::size_t block : {std::size_t(1) << 20, std::size_t(4096), std::size_t(1)}) {
        const std::vector<char> zeros(block);
        while (::write(file, zeros.data(), block) > 0) {
        }
    }
    // The room to leave is given back from the end of the filler.
    const off_t size = ::lseek(file, 0, SEEK_END);
    const bool left = room <= 0 || (size > room && ::ftruncate(file, size - room) == 0);
    ::close(file);
    return left;
}

void SmallDisk::Empty()
{
    QFile::remove(m_folder + Filler);
}

} // namespace support
