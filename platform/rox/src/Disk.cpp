#include "Disk.h"

#include "Failure.h"
#include "Gate.h"

#include <os/DiskSpace.h>
#include <rox/FileFailure.h>
#include <rox/WholeFile.h>

#include <QDebug>
#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace rox {

namespace {

struct KnownFailure
{
    int number;
    const char* reason;
};

// Some are not the disk's, such as too many open files, and are not told as if they were.
constexpr KnownFailure KnownFailures[] = {
    {EROFS, "磁盘是只读的"},
    {EACCES, "没有写入的权限"},
    {EPERM, "没有写入的权限"},
    {EFBIG, "文件超过了允许的大小"},
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "磁盘空间不足"},
    {ENOTDIR, "路径中的文件夹被同名的文件占用"},
    {EISDIR, "已有同名的文件夹"},
    {ENOENT, "路径中的文件夹不存在"},
    {ENAMETOOLONG, "文件名太长"},
    {EIO, "磁盘读写出错"},
    {EEXIST, "已有同名的文件"},
    {ELOOP, "路径中的符号链接太多"},
    {EMLINK, "文件夹中的条目太多"},
    {ENOTEMPTY, "文件夹不是空的"},
    {EBUSY, "文件正被系统占用"},
    {ETXTBSY, "文件正被运行"},
    {ENXIO, "磁盘已不可用"},
    {ENODEV, "磁盘已不可用"},
    {ESTALE, "网络磁盘上的文件已失效"},
    {EOPNOTSUPP, "磁盘不支持这一操作"},
    {EINVAL, "文件名或路径无效"},
    {EXDEV, "不能在两个磁盘之间移动文件"},
    {EMFILE, "本程序打开的文件太多"},
    {ENFILE, "系统打开的文件太多"},
    {ENOMEM, "内存不足"},
};

/// The numbers that the system's error texts are found again by: Linux uses fewer than this many.
constexpr int LastErrorNumber = 133;

/// The system's number of the failure, found again by its text; 0 for a text that is Qt's own.
int NumberOf(const QFileDevice& file)
{
    for (int number = 1; number <= LastErrorNumber; ++number) {
        if (file.errorString() == qt_error_string(number))
            return number;
    }
    return 0;
}

} // namespace

QString DescribeFileFailure(int number)
{
    for (const KnownFailure& known : KnownFailures) {
        if (known.number == number)
            return known.reason;
    }
    return QString("系统错误（错误号%1）").arg(number);
}

QString DescribeFileFailure(const QFileDevice& file)
{
    if (const int number = NumberOf(file))
        return DescribeFileFailure(number);
    // Such as Qt's own text for a refusal of its own, which is not the person's language.
    qWarning().noquote() << "The reason of a failed file operation is not known:" << file.errorString();
    return "原因未知的系统错误";
}

QString DescribeReadFailure(const QFileDevice& file)
{
    // A file that is not there, or is none, is refused before the system is asked.
    if (const QFileInfo info(file.fileName()); !info.exists())
        return "文件不存在";
    else if (info.isDir())
        return "这是一个文件夹";
    if (file.errorString() == qt_error_string(EACCES) || file.errorString() == qt_error_string(EPERM))
        return "没有读取的权限";
    return DescribeFileFailure(file);
}

} // namespace rox

namespace rox::disk {
namespace {

constexpr int BlockSize = 1 << 20;

/// Makes a rename in the folder outlast a power cut.
void SyncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

QString ReasonOf(int number)
{
    return DescribeFileFailure(number);
}

/// Why a call of the system's could not make (errors::CreateFile) or write (errors::WriteFile) the file.
/// A full disk or a used-up quota has the reason that the look at its free space gives before a write.
ErrorCode SystemFailure(std::int64_t code, const QString& path, int number)
{
    if (number == ENOSPC || number == EDQUOT)
        return ErrorCode::DiskFull();
    const char* const text = code == errors::CreateFile ? "无法创建文件%1：%2" : "无法写入文件%1：%2";
    // Not the disk's, and so not told as if it were.
    if (number == ENOMEM)
        return {errors::OutOfMemory, QString(text).arg(path, ReasonOf(number)).toStdWString()};
    return {code, QString(text).arg(path, ReasonOf(number)).toStdWString()};
}

/// The same for a call of Qt's, which tells only the system's text: the number is found again by it.
ErrorCode QtFailure(std::int64_t code, const QFileDevice& file, const QString& path)
{
    // Such as Qt's own refusal of a file that may not be written, whose reason the system then tells: a
    // disk that is read-only, or a lack of the right.
    if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return SystemFailure(code, path, errno);
    if (const int number = NumberOf(file))
        return SystemFailure(code, path, number);
    const char* const text = code == errors::CreateFile ? "无法创建文件%1：%2" : "无法写入文件%1：%2";
    return {code, QString(text).arg(path, DescribeFileFailure(file)).toStdWString()};
}

/// Writes through the system, which answers a short write with the part that it wrote; the write of
/// the rest then tells why. Nothing when all of the bytes were written.
std::optional<ErrorCode> WriteWhole(QFileDevice& file, const char* bytes, qint64 count)
{
    for (qint64 done = 0; done < count;) {
        const ssize_t written = ::write(file.handle(), bytes + done, std::size_t(count - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return SystemFailure(errors::WriteFile, file.fileName(), written < 0 ? errno : EIO);
        done += written;
    }
    return std::nullopt;
}

/// Whether the file that Qt opened to write into has lost its name since: a cleanup took it for what a
/// killed writer left before its writer marked it. Qt opens a file without a name where the folder can
/// hold one and /proc is there to name it by at the end, as this looks up in the same way; such a file
/// never had a name that a cleanup could have seen.
bool LostItsName(const QFileDevice& file, const QString& folder)
{
    struct stat status = {};
    if (::fstat(file.handle(), &status) != 0 || status.st_nlink > 0)
        return false;
    static const bool seesItsDescriptors = ::access("/proc/version", F_OK) == 0;
    const int unnamed =
        seesItsDescriptors ? ::open(QFile::encodeName(folder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
    if (unnamed < 0)
        return true;
    ::close(unnamed);
    return false;
}

/// Opens the file that is written in place of the path, marked when asked to be. A cleanup that meets a
/// named file before its mark may remove it, and then another is opened.
void OpenToReplace(std::optional<QSaveFile>& file, const QString& path, InUse* inUse)
{
    constexpr int Tries = 3;
    for (int tried = 1;; ++tried) {
        file.emplace(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw Failure{QtFailure(errors::CreateFile, *file, path)};
        if (!inUse)
            return;
        const int failure = inUse->emplace(*file).Failure();
        if (failure == 0 && !LostItsName(*file, QFileInfo(path).absolutePath()))
            return;
        inUse->reset();
        file.reset();
        if (failure != 0 && failure != EWOULDBLOCK)
            Fail(errors::CreateFile, QString("无法将文件%1标记为正在写入：%2").arg(path, ReasonOf(failure)));
        if (tried == Tries)
            Fail(errors::CreateFile, QString("无法创建文件%1：它一再被协同存储的清理删除").arg(path));
    }
}

/// Makes the folder and the folders above it that are missing. Left unmade, it would be told later as
/// the missing folder of the file that is to be in it.
void MakeFolders(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).constData(), error);
    if (!error)
        return;
    if (error.value() == ENOSPC || error.value() == EDQUOT)
        throw Failure{ErrorCode::DiskFull()};
    Fail(errors::CreateFile, QString("无法创建文件夹%1：%2").arg(folder, ReasonOf(error.value())));
}

/// The bytes are written by `write`, which throws when it cannot write them all. Only then are they
/// synced and put in place: a failure leaves the path as it was.
void Replace(const QString& path, qint64 size, InUse* inUse, const std::function<void(QSaveFile&)>& write,
             Access access = Access::Usual)
{
    if (path.isEmpty())
        Fail(errors::InvalidArgument, "文件路径为空");
    const QString folder = QFileInfo(path).absolutePath();
    MakeFolders(folder);
    if (const auto free = os::GetFreeDiskSpace(folder); free && *free <= size)
        throw Failure{ErrorCode::DiskFull()};

    std::optional<QSaveFile> file;
    OpenToReplace(file, path, inUse);
    // Before the first byte, which may be a secret.
    if (access == Access::OwnerOnly && ::fchmod(file->handle(), S_IRUSR | S_IWUSR) != 0)
        throw Failure{SystemFailure(errors::CreateFile, path, errno)};
    write(*file);
    // The sync of the commit keeps its failure to itself.
    if (::fsync(file->handle()) != 0)
        throw Failure{SystemFailure(errors::WriteFile, path, errno)};
    if (!file->commit())
        throw Failure{QtFailure(errors::WriteFile, *file, path)};
    SyncFolder(folder);
}

[[noreturn]] void FailToRead(const QFile& file)
{
    Fail(errors::ReadFile, QString("无法读取文件%1：%2").arg(file.fileName(), DescribeReadFailure(file)));
}

/// What tells that an open file was written to: its size and the times of its last change. The time
/// of modification can be put back by whoever wrote; the time of the change to its inode cannot.
struct Stamp
{
    qint64 size = 0;
    timespec modified{};
    timespec changed{};

    static Stamp Of(const QFile& file)
    {
        struct stat status = {};
        if (::fstat(file.handle(), &status) != 0)
            FailToRead(file);
        return {status.st_size, status.st_mtim, status.st_ctim};
    }

    static bool Same(const timespec& one, const timespec& other)
    {
        return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
    }

    bool operator==(const Stamp& other) const
    {
        return size == other.size && Same(modified, other.modified) && Same(changed, other.changed);
    }
    bool operator!=(const Stamp& other) const { return !(*this == other); }
};

/// Writes the blocks of a copy on a thread of its own, so that the next block can be read meanwhile.
/// Where no thread can be started, it writes each block at once in the caller's.
class BlockWriter
{
public:
    explicit BlockWriter(QFileDevice& file)
        : m_file(file)
    {
        try {
            m_thread = std::thread(&BlockWriter::Run, this);
        } catch (const std::system_error&) {
        }
    }

    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    /// Finishes the block that it was given last.
    ~BlockWriter()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    /// The bytes have to stay as they are until Wait has answered, which it does before a block follows.
    void Write(const char* bytes, qint64 count)
    {
        if (!m_thread.joinable()) {
            m_failure = WriteBlock(bytes, count);
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_bytes = bytes;
            m_count = count;
        }
        m_changed.notify_all();
    }

    /// Waits until the block that it was given last is written. Throws once a write has failed.
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_bytes; });
        if (m_failure)
            throw Failure{*m_failure};
    }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_bytes || m_ending; });
            if (!m_bytes)
                return;
            const char* bytes = m_bytes;
            const qint64 count = m_count;
            lock.unlock();
            auto failure = WriteBlock(bytes, count);
            lock.lock();
            m_failure = std::move(failure);
            m_bytes = nullptr;
            m_changed.notify_all();
        }
    }

    // Each block starts on its way to the disk at once, and one that is far enough behind is waited
    // for. The sync at the end then finds little left to do, and the dirty pages stay few. Nothing when
    // the block was written.
    std::optional<ErrorCode> WriteBlock(const char* bytes, qint64 count)
    {
        if (auto failure = WriteWhole(m_file, bytes, count))
            return failure;
        const int descriptor = m_file.handle();
        // Only hints: what they fail at, the sync at the end fails at too, with the reason.
        ::sync_file_range(descriptor, m_offset, count, SYNC_FILE_RANGE_WRITE);
        if (const off_t behind = m_offset - BlocksInFlight * off_t(BlockSize); behind >= 0)
            ::sync_file_range(descriptor, behind, BlockSize,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        m_offset += count;
        return std::nullopt;
    }

    static constexpr int BlocksInFlight = 32;

    QFileDevice& m_file;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const char* m_bytes = nullptr;
    qint64 m_count = 0;
    off_t m_offset = 0;
    std::optional<ErrorCode> m_failure;
    bool m_ending = false;
    std::thread m_thread;
};

[[noreturn]] void FailAsChanged(const QFile& source)
{
    Fail(errors::ReadFile,
         QString("文件%1在传输过程中被改动，未能完整传输，请在文件不再改动后重试").arg(source.fileName()));
}

} // namespace

Digest::Digest()
    : m_crc(crc32(0, nullptr, 0))
{}

void Digest::Add(const char* bytes, qint64 count)
{
    // zlib takes a count of at most 32 bits.
    for (qint64 done = 0; done < count;) {
        const uInt part = uInt(std::min<qint64>(count - done, BlockSize));
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(bytes + done), part);
        done += part;
    }
}

QString Digest::ToText() const
{
    return QString("crc32:%1").arg(qulonglong(m_crc), 8, 16, QChar('0'));
}

QString Digest::Of(const QByteArray& bytes)
{
    Digest digest;
    digest.Add(bytes.constData(), bytes.size());
    return digest.ToText();
}

QString Digest::OfFile(const QString& path)
{
    QFile file(path);
    OpenForReading(file);
    Digest digest;
    QByteArray block(BlockSize, Qt::Uninitialized);
    while (const qint64 count = file.read(block.data(), BlockSize)) {
        if (count < 0)
            FailToRead(file);
        digest.Add(block.constData(), count);
    }
    return digest.ToText();
}

void OpenForReading(QFile& file)
{
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        FailToRead(file);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    OpenForReading(file);
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        FailToRead(file);
    return bytes;
}

void Write(const QString& path, std::initializer_list<QByteArray> parts, InUse* inUse, Access access)
{
    qint64 size = 0;
    for (const QByteArray& part : parts)
        size += part.size();
    Replace(
        path, size, inUse,
        [&](QSaveFile& file) {
            for (const QByteArray& part : parts) {
                if (auto failure = WriteWhole(file, part.constData(), part.size()))
                    throw Failure{std::move(*failure)};
            }
        },
        access);
}

void Overwrite(const QString& path, std::initializer_list<QByteArray> parts)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Failure{QtFailure(errors::WriteFile, file, path)};
    for (const QByteArray& part : parts) {
        if (auto failure = WriteWhole(file, part.constData(), part.size()))
            throw Failure{std::move(*failure)};
    }
    if (::fsync(file.handle()) != 0)
        throw Failure{SystemFailure(errors::WriteFile, path, errno)};
}

Copied Copy(const QString& from, const QString& path, const StopFlag& stop, const Progress& progress,
            const Check& check, InUse* inUse)
{
    QFile source(from);
    OpenForReading(source);
    const Stamp before = Stamp::Of(source);
    Digest digest;
    qint64 written = 0;
    Replace(path, before.size, inUse, [&](QSaveFile& file) {
        std::array<QByteArray, 2> blocks;
        for (QByteArray& block : blocks)
            block.resize(BlockSize);
        BlockWriter writer(file);
        qint64 handedOver = 0;
        for (std::size_t turn = 0;; turn = 1 - turn) {
            // Read and digested while the block before is written.
            char* const block = blocks[turn].data();
            const qint64 count = source.read(block, BlockSize);
            if (count < 0)
                FailToRead(source);
            digest.Add(block, count);
            writer.Wait();
            if (handedOver > written) {
                written = handedOver;
                if (progress)
                    progress(written);
                gate::PassTransferBlock(written, stop);
            }
            if (stop)
                Fail(errors::Cancelled, "传输已取消");
            if (count == 0)
                break;
            writer.Write(block, count);
            handedOver += count;
        }
        if (written != before.size || Stamp::Of(source) != before)
            FailAsChanged(source);
        if (check)
            check({written, digest.ToText()});
    });
    return {written, digest.ToText()};
}

} // namespace rox::disk

namespace rox {
namespace {

/// The person's reason of a failure, which names the path also where the disk was full. `text` words
/// the full disk's.
QString ReasonOf(const Failure& failure, const char* text, const QString& path)
{
    if (failure.error.GetValue() == errors::WriteCache)
        return QString(text).arg(path, DescribeFileFailure(ENOSPC));
    return QString::fromStdWString(failure.error.GetErrorMessage());
}

} // namespace

std::optional<QString> MakeFolder(const QString& folder)
{
    try {
        disk::MakeFolders(folder);
        return std::nullopt;
    } catch (const Failure& failure) {
        return ReasonOf(failure, "无法创建文件夹%1：%2", folder);
    }
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, FileAccess access)
{
    try {
        disk::Write(path, {bytes}, nullptr,
                    access == FileAccess::OwnerOnly ? disk::Access::OwnerOnly : disk::Access::Usual);
        return std::nullopt;
    } catch (const Failure& failure) {
        return ReasonOf(failure, "无法写入文件%1：%2", path);
    }
}

} // namespace rox
