#pragma once

#include "Disk.h"
#include "Text.h"

#include <QStringList>

namespace rox::store {

/// An immutable file of the store that no row names yet. It is whole and synced before a transaction
/// enters it, and is removed again unless it is kept. It is marked as in use from its first byte until
/// the object ends, so that a cleanup leaves it alone.
class NewContent
{
public:
    explicit NewContent(const QByteArray& bytes, const QString& id = NewId());
    NewContent(const QString& sourcePath, const disk::StopFlag& stop, const disk::Progress& progress);
    NewContent(const NewContent&) = delete;
    ~NewContent();

    /// Adds its row, counted against the owner's storage, and answers its id.
    QString Enter(const QString& ownerId) const;

    /// To be called once the transaction has been committed.
    void Keep() { m_kept = true; }

private:
    void KeepToOwner() const;

    QString m_id;
    qint64 m_size;
    QString m_digest;
    bool m_kept = false;
    disk::InUse m_inUse;
};

/// The file of a content. Throws when it is missing or has not its recorded size.
QString ContentPath(const QString& id);

/// Copies the content's file to the path, block by block. Throws, leaving the path as it was, when the
/// bytes are not those that were recorded.
void CopyContent(const QString& id, const QString& path, const disk::StopFlag& stop, const disk::Progress& progress);

/// Throws when the bytes are not those that were recorded.
QByteArray ReadContent(const QString& id);

/// The contents whose files are missing, or differ from their recorded size or digest. Each file is
/// read block by block, and passes the gate as "CheckContent".
QStringList FindDamagedContents();

/// The files in the folder of contents that no row names and that no writer holds any more: what a
/// writer that was killed before its row was committed left, the part of a file that it wrote included.
QStringList FindOrphanedFiles();

/// Removes the contents that nothing names any more, and the orphaned files. To be called after a
/// deletion is committed.
void RemoveUnusedContents();

} // namespace rox::store
