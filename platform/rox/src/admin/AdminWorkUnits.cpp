/*
 * Manages work units, their versions and their holders in the store, and can make cached copies
 * look older. PutVersion hands its bytes over through WriteWithContent, and GetVersions reads them
 * back through ToVersion. The functions for the store report errors through Read and Write, while
 * AgeCachedCopy works on the cache folders and throws its Error itself.
 */
#include "Operation.h"

#include "cache/CacheEntry.h"
#include "store/WorkUnits.h"

#include <QDir>
#include <QJsonDocument>

namespace rox::admin {
namespace {

// The row must carry the account beside the columns of the version, as the join in GetVersions
// provides. The whole content is read for each row, so listing many versions is costly.
Version ToVersion(const sql::Row& row)
{
    Version version;
    version.version = row.Int("version");
    version.bytes = store::ReadContent(row.Text("content"));
    version.references = store::ToReferences(row.Bytes("config_references"));
    version.publish = row.Flag("published");
    version.mvdOption = row.Int("mvd_option");
    version.note = row.Wide("note");
    // Text that is empty or not a JSON array yields no names, and an entry that is not a string
    // becomes an empty name.
    for (const QJsonValue name : QJsonDocument::fromJson(row.Bytes("link_views")).array())
        version.linkViewNames.push_back(name.toString().toStdWString());
    version.elementFilter = row.Utf8("element_filter");
    version.authorAccount = row.Text("account");
    version.appVersion = row.Text("app_version");
    return version;
}

} // namespace

QString AddWorkUnit(const WorkUnit& workUnit)
{
    return Write([&] {
        // The project is taken from the team, so a work unit cannot end up in another project than
        // its team. An unknown team is refused.
        const QString projectId =
            sql::Require("分组", "SELECT project FROM teams WHERE id = ?", {workUnit.teamId}).Text("project");
        // Without a named owner the work unit goes to the owner of the project.
        const bool ownerless = workUnit.ownerAccount.isEmpty();
        return store::AddWorkUnit(projectId, workUnit,
                                  ownerless ? OwnerOfProject(projectId) : IdOfAccount(workUnit.ownerAccount));
    });
}

void RemoveWorkUnit(const QString& datasetId)
{
    Read([&] {
        store::RequireDataset(datasetId);
        // The clean-up follows the delete, since contents count as unused only when nothing refers
        // to them any more. Read opens no transaction here, so the delete stands even if the
        // clean-up fails.
        sql::Execute("DELETE FROM datasets WHERE id = ?", {datasetId});
        store::RemoveUnusedContents();
    });
}

std::vector<DatasetDescription> GetWorkUnits(const QString& projectId)
{
    return Read([&] {
        return store::ToDescriptions(
            sql::All("SELECT * FROM described_datasets WHERE project = ? ORDER BY position", {projectId}));
    });
}

QStringList GetBuildingsOf(const QString& datasetId)
{
    return Read([&] { return store::GetBuildingIds(datasetId); });
}

int PutVersion(const QString& datasetId, const Version& version)
{
    return WriteWithContent(version.bytes, [&](const store::NewContent& content) {
        // Without a named author the version is credited to the owner of the dataset, whose row is
        // looked up only in that case.
        const QString author = version.authorAccount.isEmpty() ? store::RequireDataset(datasetId).Text("owner")
                                                               : IdOfAccount(version.authorAccount);
        return store::AddVersion(datasetId, content, version, author, version.appVersion);
    });
}

std::vector<Version> GetVersions(const QString& datasetId)
{
    return Read([&] {
        std::vector<Version> versions;
        for (const sql::Row& row : sql::All(R"(SELECT v.*, account FROM versions v JOIN contents c ON c.id = content
                JOIN users u ON u.id = owner WHERE dataset = ? ORDER BY version)",
                                            {datasetId}))
            versions.push_back(ToVersion(row));
        return versions;
    });
}

void SetAppVersion(const QString& datasetId, const QString& appVersion)
{
    // Changes all versions of the dataset at once; an unknown dataset changes no row and passes
    // silently.
    Write([&] { sql::Execute("UPDATE versions SET app_version = ? WHERE dataset = ?", {appVersion, datasetId}); });
}

QString HolderOf(const QString& datasetId)
{
    return Read([&] {
        const auto row =
            sql::First("SELECT account FROM permissions JOIN users ON id = user WHERE dataset = ?", {datasetId});
        // An empty answer means that nobody holds the dataset, and an unknown dataset gives the
        // same.
        return row ? row->Text("account") : QString();
    });
}

void SetHolder(const QString& datasetId, const QString& account)
{
    Write([&] {
        store::RequireDataset(datasetId);
        // Deleting first leaves at most one holder, and an empty account leaves none. An unknown
        // account throws after the delete but before the commit.
        sql::Execute("DELETE FROM permissions WHERE dataset = ?", {datasetId});
        // Both ids are new each time, so even the same holder set again gets another instance and
        // grant token.
        if (!account.isEmpty())
            sql::Execute("INSERT INTO permissions (dataset, user, instance, grant_token) VALUES (?, ?, ?, ?)",
                         {datasetId, IdOfAccount(account), NewId(), NewId()});
    });
}

void AgeCachedCopy(const QString& datasetId, qint64 seconds)
{
    // GetLastUse goes by the newest file in a folder, so every file has to be set back: with 3600
    // seconds the entry looks last used an hour ago. Entries of all users that hold this dataset
    // are aged.
    for (const CacheEntry& entry : CacheEntry::All()) {
        const auto record = entry.ReadRecord();
        if (!record || ToQt(record->description.id) != datasetId)
            continue;
        for (const QFileInfo& info : QDir(entry.GetFolder()).entryInfoList(QDir::Files)) {
            QFile file(info.filePath());
            // Qt sets the time of an open file only. Opening it for reading leaves its bytes as
            // they are.
            if (!file.open(QIODevice::ReadOnly) ||
                !file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFile::FileModificationTime))
                throw Error(file.errorString().toStdString());
        }
    }
}

} // namespace rox::admin
