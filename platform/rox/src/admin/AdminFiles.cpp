/*
 * Stores and reads the folders, files, templates and issues of a project. Functions that bring
 * bytes use WriteWithContent, which sets up the content first, enters the rows in a transaction
 * and keeps the content only after the commit. OwnerOfProject both requires the project to exist
 * and names the owner under whom new content is entered.
 */
#include "Operation.h"

#include "store/Files.h"
#include "store/WorkUnits.h"

#include <QJsonDocument>

namespace rox::admin {

using store::Resource;

QString AddFolder(const QString& projectId, const QString& name, const QString& id)
{
    return Write([&] {
        // Called for its check alone: an unknown project ends the work before a folder is added.
        OwnerOfProject(projectId);
        return store::AddFolder(id, projectId, name);
    });
}

File PutFile(const QString& folderId, const QString& name, const QByteArray& bytes, const QString& id)
{
    return WriteWithContent(bytes, [&](const store::NewContent& content) {
        const sql::Row folder = sql::Require("文件夹", "SELECT project FROM folders WHERE id = ?", {folderId});
        // A file is recognised by its folder and name. Putting the same name twice into one folder
        // returns the same file id both times and adds a version each time; the id passed in
        // counts only for a new file.
        const auto existing = store::FindFile(folderId, name);
        const QString fileId = existing.value_or(IdOrNew(id));
        if (!existing)
            store::AddFile(fileId, folderId, name);
        // The folder's row supplies the project, so the caller need not name it and cannot name a
        // wrong one.
        const int version = store::AddFileVersion(fileId, content.Enter(OwnerOfProject(folder.Text("project"))));
        return File{fileId, folderId, name, store::AddressOf(Resource::File, fileId), version};
    });
}

std::vector<File> GetFiles(const QString& projectId)
{
    return Read([&] {
        std::vector<File> files;
        // The subselect picks the highest version, so a file is listed once and not once for each
        // version.
        for (const sql::Row& row : sql::All(R"(SELECT f.*, (SELECT MAX(version) FROM file_versions WHERE file = f.id)
                AS version FROM files f JOIN folders o ON o.id = folder WHERE project = ? ORDER BY f.rowid)",
                                            {projectId}))
            files.push_back({row.Text("id"), row.Text("folder"), row.Text("name"),
                             store::AddressOf(Resource::File, row.Text("id")), row.Int("version")});
        return files;
    });
}

QByteArray ReadFile(const QString& fileId, int version)
{
    return Read([&] {
        return store::ReadContent(store::ContentAt(store::AddressOf(Resource::File, fileId), version, std::nullopt));
    });
}

void RelateFile(const QString& fileId, int fileVersion, const QString& datasetId, int datasetVersion)
{
    Write([&] {
        // An unknown dataset is refused before the relation is entered.
        store::RequireDataset(datasetId);
        store::RelateFile(fileId, fileVersion, datasetId, datasetVersion);
    });
}

QByteArray ReadAddress(const QString& address)
{
    // The version is fixed at 0, while ReadFile passes on the one its caller chose.
    return Read([&] { return store::ReadContent(store::ContentAt(address, 0, std::nullopt)); });
}

QString AddTemplate(const QString& projectId, const Template& item)
{
    return WriteWithContent(item.bytes, [&](const store::NewContent& content) {
        return store::AddTemplate(item.id, projectId, item.name, content.Enter(OwnerOfProject(projectId)));
    });
}

std::vector<Template> GetTemplates(const QString& projectId)
{
    return Read([&] {
        std::vector<Template> templates;
        // The bytes of every template are loaded, so the cost grows with their total size, and a
        // Failure on one of them ends the whole call.
        for (const sql::Row& row : sql::All("SELECT * FROM templates WHERE project = ? ORDER BY rowid", {projectId}))
            templates.push_back({row.Text("id"), row.Text("name"), store::ReadContent(row.Text("content"))});
        return templates;
    });
}

int AddIssue(const Issue& issue)
{
    return Write([&] {
        store::RequireDataset(issue.datasetId);
        // Issues are stored with the author's id, so an unknown account is refused here.
        return store::AddIssue(issue, IdOfAccount(issue.authorAccount));
    });
}

std::vector<Issue> GetIssues(const QString& projectId)
{
    return Read([&] {
        std::vector<Issue> issues;
        // A location that is empty or not a JSON object comes out as an empty object, not as an
        // error.
        for (const sql::Row& row : store::GetIssueRows(projectId))
            issues.push_back({row.Int("id"), row.Text("dataset"), row.Text("title"), row.Text("description"),
                              row.Text("account"), row.Text("screenshot"),
                              QJsonDocument::fromJson(row.Bytes("location")).object()});
        return issues;
    });
}

} // namespace rox::admin
