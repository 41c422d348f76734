#include "Disk.h"

#include "Failure.h"
#include "Gate.h"

#include <os/DiskSpace.h>

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <fcntl.h>
#include <future>
#include <unistd.h>
#include <zlib.h>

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

void Replace(const QString& path, qint64 size, const std::function<void(QSaveFile&)>& write)
{
    if (path.isEmpty())
        Fail(errors::InvalidArgument, "文件路径为空");
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    if (const auto free = os::GetFreeDiskSpace(folder); free && *free <= size)
        throw Failure{ErrorCode::DiskFull()};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(errors::CreateFile, QString("无法创建文件%1：%2").arg(path, file.errorString()));
    write(file);
    if (!file.commit())
        Fail(errors::WriteFile, QString("无法写入文件%1：%2").arg(path, file.errorString()));
    SyncFolder(folder);
}

[[noreturn]] void FailToRead(const QFile& file)
{
    Fail(errors::ReadFile, QString("无法读取文件%1：%2").arg(file.fileName(), file.errorString()));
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

// A write that fails makes the commit fail.
void Write(const QString& path, std::initializer_list<QByteArray> parts)
{
    qint64 size = 0;
    for (const QByteArray& part : parts)
        size += part.size();
    Replace(path, size, [&](QSaveFile& file) {
        for (const QByteArray& part : parts)
            file.write(part);
    });
}

qint64 Copy(const QString& from, const QString& path, const StopFlag& stop, const Progress& progress, Digest* digest)
{
    QFile source(from);
    OpenForReading(source);
    qint64 copied = 0;
    Replace(path, source.size(), [&](QSaveFile& file) {
        QByteArray block(BlockSize, Qt::Uninitialized);
        while (const qint64 count = source.read(block.data(), BlockSize)) {
            if (stop)
                Fail(errors::Cancelled, "传输已取消");
            if (count < 0)
                FailToRead(source);
            // The digest of a block is taken while it is written, so that it costs a transfer no time.
            std::future<void> digesting;
            if (digest)
                digesting = std::async(std::launch::async, [&] { digest->Add(block.constData(), count); });
            const bool written = file.write(block.constData(), count) == count;
            if (digesting.valid())
                digesting.get();
            if (!written)
                return;
            copied += count;
            if (progress)
                progress(copied);
            gate::PassTransferBlock(copied, stop);
        }
    });
    return copied;
}

} // namespace rox::disk
