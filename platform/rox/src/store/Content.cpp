#include "Content.h"

#include "Failure.h"
#include "Gate.h"
#include "Sql.h"

#include <os/FileLock.h>
#include <os/Paths.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <optional>

namespace rox::store {
namespace {

QString Folder()
{
    return os::StoreDirectory() + "/content/";
}

// Going through QUuid keeps even the id of a tampered row inside the folder.
QString PathOf(const QString& id)
{
    return Folder() + QUuid(id).toString(QUuid::WithoutBraces);
}

[[noreturn]] void FailAsDamaged(const QString& id)
{
    throw Failure{ErrorCode::Server((QString("协同存储中的文件已损坏：") + id).toStdWString())};
}

/// A content from before digests were recorded has none; only its size can be checked.
bool MatchesRecordedDigest(const sql::Row& content, const std::function<QString()>& digest)
{
    const QString recorded = content.Text("digest");
    return recorded.isEmpty() || recorded == digest();
}

/// The store's disk is the service's: what cannot be written there is the store's trouble and not the
/// person's, whose own disk the client tells of in other words.
template <class Write>
auto WriteIntoStore(Write write)
{
    try {
        return write();
    } catch (const Failure& failure) {
        switch (failure.error.GetValue()) {
        case errors::CreateFile:
        case errors::WriteFile:
        case errors::WriteCache:
            if (failure.error.GetValue() == errors::WriteCache || sql::IsStoreDiskFull())
                throw Failure{StoreFull()};
            throw Failure{ErrorCode::Server(L"协同存储无法写入文件")};
        default:
            throw; // Such as a source that could not be read.
        }
    }
}

/// What the file of that name in the folder is, if it is the store's: a content by its id, or the file
/// that a content's writer writes before it is put in place, where the folder cannot hold a file without
/// a name: Qt names it after the content, a dot and six letters.
struct ContentFileName
{
    QString id;
    bool isWritten = false;

    static std::optional<ContentFileName> Of(const QString& name)
    {
        static const QRegularExpression Written("^([^.]+)\\.[A-Za-z]{6}$");
        const QRegularExpressionMatch written = Written.match(name);
        const QString id = written.hasMatch() ? written.captured(1) : name;
        if (QUuid(id).toString(QUuid::WithoutBraces) != id)
            return std::nullopt;
        return ContentFileName{id, written.hasMatch()};
    }
};

/// Calls found(name) for each file of the folder that no row names and no writer holds, and holds it
/// meanwhile, so that no writer marks it as its own before found has removed it. A killed writer's mark
/// has gone with it.
void ForEachOrphanedFile(const std::function<void(const QString& name)>& found)
{
    QSet<QString> named;
    for (const sql::Row& row : sql::All("SELECT id FROM contents"))
        named << row.Text("id");
    for (const QString& name : QDir(Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const auto content = ContentFileName::Of(name);
        if (!content || (!content->isWritten && named.contains(content->id)))
            continue;
        QFile file(Folder() + name);
        if (!file.open(QIODevice::ReadOnly) || !os::HoldAlone(file.handle()))
            continue;
        gate::PassLocal("HoldOrphanedFile");
        // A writer commits the row before it lets go of the file, so the row is looked for again.
        if (content->isWritten || !sql::First("SELECT 1 FROM contents WHERE id = ?", {content->id}))
            found(name);
    }
}

} // namespace

NewContent::NewContent(const QByteArray& bytes, const QString& id)
    : m_id(id)
    , m_size(bytes.size())
    , m_digest(disk::Digest::Of(bytes))
{
    sql::KeepFolderToOwner(Folder());
    WriteIntoStore([&] { disk::Write(PathOf(m_id), {bytes}, &m_inUse); });
    KeepToOwner();
}

NewContent::NewContent(const QString& sourcePath, const disk::StopFlag& stop, const disk::Progress& progress)
    : m_id(NewId())
{
    sql::KeepFolderToOwner(Folder());
    const disk::Copied copied =
        WriteIntoStore([&] { return disk::Copy(sourcePath, PathOf(m_id), stop, progress, {}, &m_inUse); });
    m_size = copied.size;
    m_digest = copied.digest;
    KeepToOwner();
}

void NewContent::KeepToOwner() const
{
    // Nobody else reaches the file meanwhile: its folder is its owner's.
    QFile::setPermissions(PathOf(m_id), QFile::ReadOwner | QFile::WriteOwner);
}

NewContent::~NewContent()
{
    if (!m_kept)
        QFile::remove(PathOf(m_id));
}

QString NewContent::Enter(const QString& ownerId) const
{
    sql::Execute("INSERT INTO contents (id, owner, size, created, digest, serial) VALUES (?, ?, ?, ?, ?, ?)",
                 {m_id, ownerId, m_size, Now(), m_digest, sql::NextInStoreOrder()});
    return m_id;
}

QString ContentPath(const QString& id)
{
    const qint64 size = sql::Require("文件内容", "SELECT size FROM contents WHERE id = ?", {id}).Int64("size");
    const QFileInfo file(PathOf(id));
    if (!file.isFile() || file.size() != size)
        FailAsDamaged(id);
    return file.filePath();
}

void CopyContent(const QString& id, const QString& path, const disk::StopFlag& stop, const disk::Progress& progress)
{
    const sql::Row content = sql::Require("文件内容", "SELECT size, digest FROM contents WHERE id = ?", {id});
    disk::Copy(ContentPath(id), path, stop, progress, [&](const disk::Copied& copied) {
        if (copied.size != content.Int64("size") || !MatchesRecordedDigest(content, [&] { return copied.digest; }))
            FailAsDamaged(id);
    });
}

QByteArray ReadContent(const QString& id)
{
    const sql::Row content = sql::Require("文件内容", "SELECT digest FROM contents WHERE id = ?", {id});
    QByteArray bytes = disk::ReadAll(ContentPath(id));
    if (!MatchesRecordedDigest(content, [&] { return disk::Digest::Of(bytes); }))
        FailAsDamaged(id);
    return bytes;
}

QStringList FindDamagedContents()
{
    QStringList damaged;
    for (const sql::Row& content : sql::All("SELECT id, size, digest FROM contents ORDER BY rowid")) {
        gate::PassLocal("CheckContent");
        const QString id = content.Text("id");
        const QFileInfo file(PathOf(id));
        bool whole = file.isFile() && file.size() == content.Int64("size");
        try {
            whole = whole && MatchesRecordedDigest(content, [&] { return disk::Digest::OfFile(file.filePath()); });
        } catch (const Failure&) {
            whole = false; // It cannot be read.
        }
        // A cleanup removes the row before the file: a content whose row went meanwhile is gone, not damaged.
        if (!whole && sql::First("SELECT 1 FROM contents WHERE id = ?", {id}))
            damaged << id;
    }
    return damaged;
}

QStringList FindOrphanedFiles()
{
    QStringList orphaned;
    ForEachOrphanedFile([&](const QString& name) { orphaned << name; });
    return orphaned;
}

void RemoveUnusedContents()
{
    const auto unused = sql::All(R"(DELETE FROM contents WHERE id NOT IN (
        SELECT content FROM versions UNION SELECT content FROM file_versions UNION SELECT content FROM templates
        UNION SELECT content FROM fonts UNION SELECT content FROM pictures) RETURNING id)");
    for (const sql::Row& row : unused)
        QFile::remove(PathOf(row.Text("id")));
    ForEachOrphanedFile([](const QString& name) { QFile::remove(Folder() + name); });
}

} // namespace rox::store
