#pragma once

#include <QFile>

#include <atomic>
#include <functional>

/// Reading and writing whole files. Whatever goes wrong throws a Failure.
namespace rox::disk {

/// Set by another thread to end a copy.
using StopFlag = std::atomic<bool>;

void OpenForReading(QFile& file);
QByteArray ReadAll(const QString& path);

/// Puts the parts at `path` in one step, synced to the disk. Missing folders are made.
void Write(const QString& path, std::initializer_list<QByteArray> parts);

/// Given the bytes that have been copied so far.
using Progress = std::function<void(qint64 copied)>;

/// The same for the bytes of another file, block by block, each of which passes the client's gate as
/// a part of a transfer. Answers their number.
qint64 Copy(const QString& from, const QString& path, const StopFlag& stop, const Progress& progress);

} // namespace rox::disk
