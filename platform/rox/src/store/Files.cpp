/*
 * Turns resources into addresses and back, finds the content that an address stands for, and
 * writes the rows that hang files, templates and issues on a project. The kind parsed from an
 * address picks the table to search, and a user, when given, is checked before the content's id is
 * answered. A file reaches its project only through its folder, and its contents only through its
 * numbered versions, so a new file takes a folder, a file row and a version, in that order.
 */
#include "Files.h"

#include "Failure.h"

#include <QJsonDocument>
#include <QUrl>

namespace rox::store {
namespace {

/// The first step of an address's path, by Resource.
const QStringList resourceNames = {"files", "fonts", "pictures"};

// A picture's id is the id of its content: the join matches the two, so the id that came in is
// also the answer once access is settled.
QString PictureContent(const QString& id, const std::optional<QString>& userId)
{
    const sql::Row picture =
        sql::Require("图片", "SELECT owner FROM pictures JOIN contents ON id = content WHERE id = ?", {id});
    if (!userId || picture.Text("owner") == *userId)
        return id;
    // Issues keep their screenshot as address text, so the search rebuilds that text with
    // AddressOf. One readable project among the issues found is enough.
    for (const sql::Row& issue : sql::All("SELECT project FROM issues JOIN datasets d ON d.id = dataset "
                                          "WHERE screenshot = ?",
                                          {AddressOf(Resource::Picture, id)})) {
        if (MayAccess(issue.Text("project"), *userId, Access::Read))
            return id;
    }
    Refuse(http::Forbidden, "您没有查看此图片的权限");
}

} // namespace

QString AddressOf(Resource kind, const QString& id)
{
    return "rox://store/" + resourceNames[int(kind)] + '/' + QUrl::toPercentEncoding(id);
}

Address ParseAddress(const QString& address)
{
    // The path is split while still encoded and the id decoded afterwards, so "/fonts/a%2Fb" gives
    // the two steps "fonts" and "a%2Fb", and then the id "a/b".
    const QStringList steps = QUrl(address).path(QUrl::FullyEncoded).split('/', Qt::SkipEmptyParts);
    if (steps.size() != 2 || !resourceNames.contains(steps[0]))
        Refuse(http::NotFound, "文件地址无效");
    return {Resource(resourceNames.indexOf(steps[0])), QUrl::fromPercentEncoding(steps[1].toUtf8())};
}

QString ContentAt(const QString& address, int version, const std::optional<QString>& userId)
{
    const auto [kind, id] = ParseAddress(address);
    if (kind == Resource::Picture)
        return PictureContent(id, userId);

    // For a file, version 0 makes "0 IN (0, version)" true for each of its rows, and the
    // descending order puts the latest first. Version 3 matches only the row numbered 3.
    const sql::Row row = kind == Resource::Font
                             ? sql::Require("字体", "SELECT project, content FROM fonts WHERE id = ?", {id})
                             : sql::Require("文件", R"(SELECT project, content FROM file_versions
                                    JOIN files f ON f.id = file JOIN folders o ON o.id = folder
                                    WHERE file = ? AND ? IN (0, version) ORDER BY version DESC)",
                                            {id, version});
    if (userId)
        RequireProject(row.Text("project"), *userId, Access::Read);
    return row.Text("content");
}

QString AddFolder(const QString& id, const QString& projectId, const QString& name)
{
    RequireName(name);
    const QString folderId = IdOrNew(id);
    sql::Execute("INSERT INTO folders (id, project, name) VALUES (?, ?, ?)", {folderId, projectId, name});
    return folderId;
}

// Both ids are tested in one query, so another project's folder is refused just as a missing one
// is.
void RequireFolderOf(const QString& projectId, const QString& folderId)
{
    sql::Require("文件夹", "SELECT 1 FROM folders WHERE id = ? AND project = ?", {folderId, projectId});
}

sql::Row RequireFile(const QString& fileId)
{
    return sql::Require("文件", "SELECT f.*, project FROM files f JOIN folders o ON o.id = folder WHERE f.id = ?",
                        {fileId});
}

std::optional<QString> FindFile(const QString& folderId, const QString& name)
{
    const auto row = sql::First("SELECT id FROM files WHERE folder = ? AND name = ?", {folderId, name});
    return row ? std::optional(row->Text("id")) : std::nullopt;
}

void AddFile(const QString& id, const QString& folderId, const QString& name)
{
    RequireName(name);
    // OR IGNORE skips a row that breaks a uniqueness constraint, and the zero that Execute then
    // answers becomes a conflict the client can understand.
    if (!sql::Execute("INSERT OR IGNORE INTO files (id, folder, name) VALUES (?, ?, ?)", {id, folderId, name}))
        Refuse(http::Conflict, "文件夹中已有同名文件");
}

int AddFileVersion(const QString& fileId, const QString& contentId)
{
    // MAX over no rows is NULL, so the first version is 1; after versions 1 and 2 comes 3. The
    // aggregate yields a row even then, which is why the result is used unchecked. Reading and
    // inserting belong in one transaction, or two writers could pick the same number.
    const int version =
        sql::First("SELECT IFNULL(MAX(version), 0) + 1 AS next FROM file_versions WHERE file = ?", {fileId})
            ->Int("next");
    sql::Execute("INSERT INTO file_versions (file, version, content) VALUES (?, ?, ?)", {fileId, version, contentId});
    return version;
}

void RelateFile(const QString& fileId, int fileVersion, const QString& datasetId, int datasetVersion)
{
    sql::Require("文件的此版本", "SELECT 1 FROM file_versions WHERE file = ? AND version = ?", {fileId, fileVersion});
    sql::Execute("INSERT OR REPLACE INTO file_relations (file, version, dataset, dataset_version) VALUES (?, ?, ?, ?)",
                 {fileId, fileVersion, datasetId, datasetVersion});
}

QString AddTemplate(const QString& id, const QString& projectId, const QString& name, const QString& contentId)
{
    RequireName(name);
    const QString templateId = IdOrNew(id);
    if (!sql::Execute("INSERT OR IGNORE INTO templates (id, project, name, content) VALUES (?, ?, ?, ?)",
                      {templateId, projectId, name, contentId}))
        Refuse(http::Conflict, "项目中已有同名样板");
    return templateId;
}

int AddIssue(const admin::Issue& issue, const QString& authorId)
{
    RequireName(issue.title);
    const QString location = QJsonDocument(issue.location).toJson(QJsonDocument::Compact);
    sql::Execute("INSERT INTO issues (dataset, title, description, author, screenshot, location, created) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {issue.datasetId, issue.title, issue.description, authorId, issue.screenshotAddress, location, Now()});
    // SQLite keeps the last row id per connection, so it must be read before anything else is
    // inserted there.
    return sql::First("SELECT last_insert_rowid() AS id")->Int("id");
}

std::vector<sql::Row> GetIssueRows(const QString& projectId)
{
    // The inner joins leave out an issue whose dataset or author has no row.
    return sql::All(R"(SELECT i.*, u.account, u.name AS author_name FROM issues i JOIN datasets d ON d.id = i.dataset
        JOIN users u ON u.id = i.author WHERE d.project = ? ORDER BY i.id DESC)",
                    {projectId});
}

} // namespace rox::store
