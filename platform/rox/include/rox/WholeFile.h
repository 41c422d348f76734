#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Whole files on the person's own disk, written as the collaboration client writes its cache. Each
/// failure comes with the person's reason, which names the file or folder.
namespace rox {

/// Makes the folder and those above it that are missing. Nothing when the folder is there.
std::optional<QString> MakeFolder(const QString& folder);

/// Who may read a file that is written: the usual, or its owner alone, as for a file that holds a secret.
enum class FileAccess { Usual, OwnerOnly };

/// Puts the bytes at `path` in one step, synced to the disk; missing folders are made. Only once all of
/// them are on the disk is the old file replaced: a failure leaves it as it was, and nothing beside it.
/// Nothing when the file was written.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes,
                                      FileAccess access = FileAccess::Usual);

} // namespace rox
