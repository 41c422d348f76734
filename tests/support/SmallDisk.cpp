#include "SmallDisk.h"

#include <os/DiskSpace.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace support {
namespace {

constexpr char Filler[] = "/.filler";

/// Why the test process has no mount namespace of its own, where it would mount in the machine's.
QString namespaceFailure;

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool WriteProcFile(const char* path, const QByteArray& text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = file >= 0 && ::write(file, text.constData(), std::size_t(text.size())) == text.size();
    const int number = errno;
    if (file >= 0)
        ::close(file);
    errno = number;
    return written;
}

} // namespace

void SmallDisk::AllowMounting()
{
    const bool root = geteuid() == 0;
    const QByteArray user = QByteArray::number(geteuid());
    const QByteArray group = QByteArray::number(getegid());
    if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        namespaceFailure = "no mount namespace of its own can be made: " + SystemError();
        return;
    }
    // Each id stands for itself, so that files keep their owner and the process its user. A process
    // that went on as the user who stands for unmapped ids would own nothing of its own.
    if (!root && !(WriteProcFile("/proc/self/setgroups", "deny") &&
                   WriteProcFile("/proc/self/uid_map", user + ' ' + user + " 1") &&
                   WriteProcFile("/proc/self/gid_map", group + ' ' + group + " 1"))) {
        std::fprintf(stderr, "The test's ids cannot be mapped in its namespace: %s\n", qPrintable(SystemError()));
        std::exit(EXIT_FAILURE);
    }
    // What is mounted here stays here, also when the test dies, and nothing mounted outside comes in.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        namespaceFailure = "the mount namespace cannot be made private: " + SystemError();
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes)
    : m_folder(folder)
{
    os::SetUsualFreeDiskSpace(std::nullopt);
    if (!namespaceFailure.isEmpty()) {
        m_failure = QString("%1 is not mounted, as %2").arg(folder, namespaceFailure);
        return;
    }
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
    os::SetUsualFreeDiskSpace(UsualRoom);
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

bool SmallDisk::MakeReadOnly()
{
    return m_mounted &&
           ::mount(nullptr, QFile::encodeName(m_folder), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

void SmallDisk::Empty()
{
    QFile::remove(m_folder + Filler);
}

PinnedFile::PinnedFile(const QString& path)
    : m_path(path)
{
    if (!namespaceFailure.isEmpty()) {
        m_failure = QString("%1 is not bound, as %2").arg(path, namespaceFailure);
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    m_bound = ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) == 0;
    if (!m_bound)
        m_failure = QString("%1 cannot be bound onto itself: %2").arg(path, SystemError());
}

PinnedFile::~PinnedFile()
{
    if (m_bound)
        ::umount2(QFile::encodeName(m_path), MNT_DETACH);
}

namespace {

/// The rights by which modes are let through: to read, write and search any folder, and to act as a
/// file's owner.
constexpr unsigned ModeOverrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

bool ChangeEffectiveRights(const std::function<unsigned(unsigned)>& change, unsigned* before = nullptr)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    if (before)
        *before = data[0].effective;
    data[0].effective = change(data[0].effective);
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutOverridingModes::WithoutOverridingModes()
{
    if (!ChangeEffectiveRights([](unsigned rights) { return rights & ~ModeOverrides; }, &m_before))
        std::fprintf(stderr, "The rights that override modes cannot be dropped: %s\n", qPrintable(SystemError()));
}

WithoutOverridingModes::~WithoutOverridingModes()
{
    ChangeEffectiveRights([this](unsigned) { return m_before; });
}

} // namespace support
