#pragma once

#include <QFile>

#include <atomic>
#include <functional>

/// Reading and writing whole files. Whatever goes wrong throws a Failure.
namespace rox::disk {

/// Set by another thread to end a copy.
using StopFlag = std::atomic<bool>;

/// The store's digest of some bytes: "crc32:" and the eight hexadecimal digits of their CRC-32. It tells
/// damaged bytes from whole ones, not a forgery from the original.
class Digest
{
public:
    Digest();

    void Add(const char* bytes, qint64 count);
    QString ToText() const;

    static QString Of(const QByteArray& bytes);

    /// Reads the file block by block, so that its size does not matter.
    static QString OfFile(const QString& path);

private:
    unsigned long m_crc;
};

void OpenForReading(QFile& file);
QByteArray ReadAll(const QString& path);

/// Puts the parts at `path` in one step, synced to the disk. Missing folders are made.
void Write(const QString& path, std::initializer_list<QByteArray> parts);

/// Given the bytes that have been copied so far.
using Progress = std::function<void(qint64 copied)>;

/// The same for the bytes of another file, block by block, each of which passes the client's gate as
/// a part of a transfer, adding them to the digest when there is one. Answers their number.
qint64 Copy(const QString& from, const QString& path, const StopFlag& stop, const Progress& progress,
            Digest* digest = nullptr);

} // namespace rox::disk
