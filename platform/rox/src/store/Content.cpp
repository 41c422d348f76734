#include "Content.h"

#include "Failure.h"
#include "Sql.h"

#include <os/Paths.h>

#include <QFileInfo>

namespace rox::store {
namespace {

// Going through QUuid keeps even the id of a tampered row inside the folder.
QString PathOf(const QString& id)
{
    return os::StoreDirectory() + "/content/" + QUuid(id).toString(QUuid::WithoutBraces);
}

} // namespace

NewContent::NewContent(const QByteArray& bytes, const QString& id)
    : m_id(id)
    , m_size(bytes.size())
{
    disk::Write(PathOf(m_id), {bytes});
}

NewContent::NewContent(const QString& sourcePath, const disk::StopFlag& stop, const disk::Progress& progress)
    : m_id(NewId())
    , m_size(disk::Copy(sourcePath, PathOf(m_id), stop, progress))
{}

NewContent::~NewContent()
{
    if (!m_kept)
        QFile::remove(PathOf(m_id));
}

QString NewContent::Enter(const QString& ownerId) const
{
    sql::Execute("INSERT INTO contents VALUES (?, ?, ?, ?)", {m_id, ownerId, m_size, Now()});
    return m_id;
}

QString ContentPath(const QString& id)
{
    const qint64 size = sql::Require("文件内容", "SELECT size FROM contents WHERE id = ?", {id}).Int64("size");
    const QFileInfo file(PathOf(id));
    if (!file.isFile() || file.size() != size)
        throw Failure{ErrorCode::Server((QString("协同存储中的文件已损坏：") + id).toStdWString())};
    return file.filePath();
}

QByteArray ReadContent(const QString& id)
{
    return disk::ReadAll(ContentPath(id));
}

void RemoveUnusedContents()
{
    const auto unused = sql::All(R"(DELETE FROM contents WHERE id NOT IN (
        SELECT content FROM versions UNION SELECT content FROM file_versions UNION SELECT content FROM templates
        UNION SELECT content FROM fonts UNION SELECT content FROM pictures) RETURNING id)");
    for (const sql::Row& row : unused)
        QFile::remove(PathOf(row.Text("id")));
}

} // namespace rox::store
