#pragma once

#include <os/FileLock.h>

#include <QFile>

#include <atomic>
#include <functional>
#include <optional>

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

/// The mark of a file that is written, made before its first byte and kept, under its final name too,
/// for as long as the writer keeps it. Another process tells by it a file that is still to be named
/// from one that a killed writer left.
using InUse = std::optional<os::FileLock>;

/// Who may read a file that is written.
enum class Access { Usual, OwnerOnly };

/// Puts the parts at `path` in one step, synced to the disk. Missing folders are made.
void Write(const QString& path, std::initializer_list<QByteArray> parts, InUse* inUse = nullptr,
           Access access = Access::Usual);

/// Writes the parts over the file's own bytes, synced to the disk, for a disk that refuses to put another file in
/// its place, as some shares do with a file that is in use. Not in one step: a file that it leaves short is told by
/// its size.
void Overwrite(const QString& path, std::initializer_list<QByteArray> parts);

/// Given the bytes that have been copied so far.
using Progress = std::function<void(qint64 copied)>;

/// What a copy has read and written.
struct Copied
{
    qint64 size = 0;
    QString digest;
};

/// Looks at what was copied before it is put in place, and throws to keep it from there.
using Check = std::function<void(const Copied&)>;

/// The same for the bytes of another file, block by block, each of which passes the client's gate as
/// a part of a transfer. The next block is read while the last one is written. A source that changes
/// while it is read fails the copy, and so does the check; either leaves the destination as it was.
Copied Copy(const QString& from, const QString& path, const StopFlag& stop, const Progress& progress,
            const Check& check = {}, InUse* inUse = nullptr);

} // namespace rox::disk
