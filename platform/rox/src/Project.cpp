/*
 * Serves a client's calls on one project from the store, and some reads from a cached record in
 * offline mode. Reads pass through Read or CallProject, which look up the project row with the
 * access asked for before the work runs. Changes pass through WriteMade, which enters a step in
 * the journal where a call makes something that can be taken back, then opens a transaction,
 * checks session and right, runs the work and commits. WriteItem and WriteItemMade add an
 * ItemError in place of the ErrorCode. The project object holds just its id, name and sample flag,
 * so rights and list version come from the row read during a call.
 */
#include "Client.h"
#include "Gate.h"
#include "OwedWork.h"
#include "cache/CacheEntry.h"
#include "store/Files.h"
#include "store/WorkUnits.h"

#include <QFileInfo>

namespace rox {
namespace {

using store::Access;

/// Runs work(projectRow, userId) as a request of a user who has the access to the project.
template <class Work>
auto CallProject(const char* operation, const std::wstring& projectId, Access access, ErrorCode& error, Work work)
{
    // The project is looked up before the work runs, so the work can rely on the row and on the
    // right. A throw from either leaves through gate::Call, which reports it in `error`.
    return gate::Call(operation, error, [&](const QString& user) {
        return work(store::RequireProject(ToQt(projectId), user, access), user);
    });
}

/// Runs work(), which reads; true unless it throws.
template <class Work>
bool Read(const char* operation, const std::wstring& projectId, Work work)
{
    // The reason of a failure is dropped here; callers of Read learn only that it failed.
    ErrorCode unread;
    // The true is returned whatever the work found, so an empty result is still a success: a
    // project without fonts gives true and an empty list.
    return CallProject(operation, projectId, Access::Read, unread, [&](const sql::Row& project, const QString&) {
        work(project);
        return true;
    });
}

/// Runs work(projectRow, userId, key) in a transaction, which asks again for the session and the right to
/// the project under the store's write lock; true when that was committed. What the work makes is first a
/// step of the owed work that is open, if any, whose key the store keeps in what it makes.
template <class Work>
bool WriteMade(const char* operation, const std::wstring& projectId, Access access, ErrorCode& error,
               std::optional<std::pair<OwedKind, owed::Thing>> made, Work work)
{
    return gate::Call(operation, error, [&](const QString& user) {
        // Has to stay ahead of the transaction, because the journal is told outside any store
        // transaction. If it throws, nothing has been made yet. The key is empty when the call
        // names no step or no work is open.
        const QString key = made ? owed::Make(made->first, made->second) : QString();
        sql::Transaction transaction;
        // The user was settled before the transaction began. Without this check, a session that
        // ended in between could still write.
        gate::RequireSessionOf(user);
        work(store::RequireProject(ToQt(projectId), user, access), user, key);
        // A throw from the work skips this line, so statements that ran before the throw are not
        // kept either.
        transaction.Commit();
        return true;
    });
}

template <class Work>
bool Write(const char* operation, const std::wstring& projectId, Access access, ErrorCode& error, Work work)
{
    return WriteMade(operation, projectId, access, error, std::nullopt,
                     [&](const sql::Row& project, const QString& user, const QString&) { work(project, user); });
}

template <class Work>
bool Write(const char* operation, const std::wstring& projectId, Work work)
{
    ErrorCode unread;
    return Write(operation, projectId, Access::Write, unread, [&](const sql::Row&, const QString&) { work(); });
}

/// Runs work(projectRow, userId, key) in a transaction, and words a failure as the configuration calls do.
template <class Work>
bool WriteItemMade(const char* operation, const std::wstring& projectId, Access access, ItemError& itemError,
                   std::optional<std::pair<OwedKind, owed::Thing>> made, Work work)
{
    ErrorCode error;
    // On success `itemError` keeps what the caller passed in.
    if (WriteMade(operation, projectId, access, error, made, work))
        return true;
    const HttpError* http = error.GetHttpError();
    // A refusal by RefuseItem carries its own sub code, such as ItemExists, and the caller gets
    // exactly that. A failure that is not an HTTP one, or whose sub code is 0 or ServerMessage,
    // has none, and the general error number is given instead.
    const bool hasOwnCode = http && http->GetSubCode() != 0 && http->GetSubCode() != subcodes::ServerMessage;
    itemError = {hasOwnCode ? http->GetSubCode() : error.GetNumber(), error.GetErrorMessage()};
    return false;
}

// For changes that leave no step in the journal; the key would be empty, so the work is not handed
// it.
template <class Work>
bool WriteItem(const char* operation, const std::wstring& projectId, Access access, ItemError& itemError, Work work)
{
    return WriteItemMade(operation, projectId, access, itemError, std::nullopt,
                         [&](const sql::Row& project, const QString& user, const QString&) { work(project, user); });
}

// Throwing, rather than returning a flag, makes WriteMade skip its commit. The sub code is what
// lets a caller tell one conflict from another, as the HTTP status is the same for all of them.
[[noreturn]] void RefuseItem(int subCode, const std::wstring& message)
{
    throw Failure{ErrorCode::Http(http::Conflict, subCode, message)};
}

// The caller sends back the list version it last read. If it read 4 and the row now says 5, the
// list has changed since and the call is refused. The row was read within the same transaction, so
// the version cannot move between this check and the change.
void RequireListVersion(const sql::Row& project, int listVersion)
{
    if (project.Int("building_list_version") != listVersion)
        RefuseItem(subcodes::BuildingListOutdated, L"子项列表已被他人修改");
}

// The right was checked for the project alone. Without this check, the id of a work unit from
// another project would pass under it.
void RequireDatasetOf(const std::wstring& projectId, const std::wstring& datasetId)
{
    sql::Require("工作单元", "SELECT 1 FROM datasets WHERE id = ? AND project = ?", {datasetId, projectId});
}

/// In offline mode, the most recent record of the project that the cache has.
std::optional<CachedRecord> OfflineRecordOf(const std::wstring& projectId)
{
    // Empty both when online and when the cache has no record of the project; the callers then go
    // on to the store. The first match is returned, so which record counts as the most recent
    // rests on the order of AllRecords.
    if (IsOffline()) {
        for (const CachedRecord& record : CacheEntry::AllRecords()) {
            if (record.description.projectId == projectId)
                return record;
        }
    }
    return std::nullopt;
}

std::vector<std::wstring> ToWide(const QStringList& texts)
{
    std::vector<std::wstring> wide;
    for (const QString& text : texts)
        wide.push_back(text.toStdWString());
    return wide;
}

} // namespace

std::shared_ptr<ICollaborationProject> ICollaborationProject::Load(const std::wstring& projectId)
{
    ErrorCode unread;
    return Load(projectId, unread);
}

std::shared_ptr<ICollaborationProject> ICollaborationProject::Load(const std::wstring& projectId, ErrorCode& error)
{
    // The cached name and sample flag are enough to build the project, so neither the store nor
    // the user's right is asked, and `error` is not touched.
    if (const auto record = OfflineRecordOf(projectId))
        return std::make_shared<ICollaborationProject>(projectId, record->projectName.toStdWString(), record->sample);
    return CallProject(__func__, projectId, Access::Read, error, [&](const sql::Row& project, const QString&) {
        return std::make_shared<ICollaborationProject>(projectId, project.Wide("name"), project.Flag("sample"));
    });
}

ICollaborationProject::ICollaborationProject(std::wstring id, std::wstring name, bool sample)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_sample(sample)
{}

bool ICollaborationProject::GetUserRights(std::map<std::wstring, int>& rights) const
{
    // Cleared before the read, so that a failure leaves an empty map rather than rights from an
    // earlier call.
    rights.clear();
    return Read(__func__, m_id, [&](const sql::Row& project) {
        // Only rights that the row lists get an entry. A right that is absent from the map was not
        // granted.
        for (const QString& right : project.List("rights"))
            rights[right.toStdWString()] = RightGranted;
    });
}

bool ICollaborationProject::GetSpecialtyTypes(std::map<int, std::wstring>& types) const
{
    // The work is empty because the read is made only for its check that the project exists and
    // may be read. An offline record spares even that.
    const bool known = OfflineRecordOf(m_id) || Read(__func__, m_id, [](const sql::Row&) {});
    types = known ? store::Specialties() : std::map<int, std::wstring>();
    return known;
}

DatasetDescription ICollaborationProject::CreateDataset(const std::wstring& name, const std::wstring& teamId,
                                                        const std::wstring& specialty, const std::wstring& ownerId,
                                                        ErrorCode& error)
{
    // Without an id of the caller's own, an empty one goes down to store::AddWorkUnit, and the new
    // work unit is looked up by what that returns.
    return CreateDataset(std::string(), name, teamId, specialty, ownerId, error);
}

DatasetDescription ICollaborationProject::CreateDataset(const std::string& datasetId, const std::wstring& name,
                                                        const std::wstring& teamId, const std::wstring& specialty,
                                                        const std::wstring& ownerId, ErrorCode& error)
{
    DatasetDescription description;
    const bool created = WriteMade(
        __func__, m_id, Access::Write, error, std::pair(OwedKind::RemoveWorkUnit, owed::Thing{ToQt(m_id)}),
        [&](const sql::Row&, const QString&, const QString& key) {
            // WriteMade has checked the signed-in user, but the owner may be someone else, who
            // must be able to write to the project too.
            store::RequireProject(ToQt(m_id), ToQt(ownerId), Access::Write);
            const admin::WorkUnit workUnit{ToQt(datasetId), ToQt(name), ToQt(teamId), {}, {}, ToQt(specialty)};
            // Read back from the store, so the description holds what was stored rather than just
            // the arguments.
            description = store::ToDescription(
                store::RequireDataset(store::AddWorkUnit(ToQt(m_id), workUnit, ToQt(ownerId), key)));
        });
    // The description is filled before the commit. If the commit fails, it would describe a work
    // unit that does not exist, so only `created` decides whether it is handed out.
    return created ? description : DatasetDescription();
}

bool ICollaborationProject::GetDatasetBuildingIds(const std::wstring& datasetId,
                                                  std::vector<std::wstring>& buildingIds) const
{
    buildingIds.clear();
    // Looks for the record of this very work unit, not of the project. When offline without such a
    // record, the call goes on to the store.
    if (const auto record = IsOffline() ? CacheEntry::Of(ToQt(datasetId)).ReadRecord() : std::nullopt) {
        buildingIds = ToWide(record->buildingIds);
        return true;
    }
    return Read(__func__, m_id, [&](const sql::Row&) {
        RequireDatasetOf(m_id, datasetId);
        buildingIds = ToWide(store::GetBuildingIds(ToQt(datasetId)));
    });
}

bool ICollaborationProject::AssociateDatasetBuilding(const std::wstring& datasetId, const std::wstring& buildingId)
{
    ErrorCode unread;
    // The journal step and the work share this value, so the tie that is journaled is the one that
    // is made. Undoing it takes both ids, as neither the work unit nor the building alone names
    // the tie.
    const owed::Thing tie{ToQt(m_id), ToQt(datasetId), ToQt(buildingId)};
    return WriteMade(__func__, m_id, Access::Write, unread, std::pair(OwedKind::Unbind, tie),
                     [&](const sql::Row&, const QString&, const QString& key) {
                         // Both ends are checked against this project, since the right to write
                         // was established for it and no other.
                         RequireDatasetOf(m_id, datasetId);
                         store::RequireBuildingOf(tie.projectId, tie.buildingId);
                         store::AssociateBuilding(tie.datasetId, tie.buildingId, key);
                     });
}

bool ICollaborationProject::GetDatasetIdsByBuildingItemId(const std::wstring& buildingId,
                                                          std::vector<std::wstring>& datasetIds) const
{
    datasetIds.clear();
    return Read(__func__, m_id, [&](const sql::Row&) {
        // Makes a building that is not in the project a failure. Otherwise the query would find no
        // rows and the call would answer true with an empty list.
        store::RequireBuildingOf(ToQt(m_id), ToQt(buildingId));
        for (const auto& row :
             sql::All("SELECT * FROM dataset_buildings WHERE building = ? ORDER BY rowid", {buildingId}))
            datasetIds.push_back(row.Wide("dataset"));
    });
}

bool ICollaborationProject::GetLatestBuildingItems(std::vector<ProjectItemConfig>& items, int& listVersion) const
{
    items.clear();
    if (const auto record = OfflineRecordOf(m_id)) {
        // The record keeps configurations of several types in one list, so the buildings are
        // picked out here.
        std::copy_if(record->items.begin(), record->items.end(), std::back_inserter(items),
                     [](const ProjectItemConfig& item) { return item.type == ConfigType::Building; });
        // No list version is taken from the record. The calls that change the list compare the
        // number with the store's, so 0 is not a version to edit from.
        listVersion = 0;
        return true;
    }
    return Read(__func__, m_id, [&](const sql::Row& project) {
        items = store::GetBuildings(ToQt(m_id));
        listVersion = project.Int("building_list_version");
    });
}

bool ICollaborationProject::CreateBuildingItem(ItemError& error, std::wstring& newId, int listVersion,
                                               const std::wstring& content)
{
    // Changes to the building list ask for Manage, while level and grid sets ask only for Write.
    // No step is journaled, because a building is not taken back.
    return WriteItem(__func__, m_id, Access::Manage, error, [&](const sql::Row& project, const QString&) {
        RequireListVersion(project, listVersion);
        // Assigned before the commit, so `newId` counts only when the call answers true.
        newId = store::AddBuilding({}, ToQt(m_id), ToQt(content), CurrentSession().userName).toStdWString();
    });
}

bool ICollaborationProject::UpdateBuildingItem(ItemError& error, int listVersion, const std::wstring& id,
                                               const std::wstring& content)
{
    return WriteItem(__func__, m_id, Access::Manage, error, [&](const sql::Row& project, const QString&) {
        RequireListVersion(project, listVersion);
        // The right and the list version belong to this project; without this line they would let
        // a building of another project be overwritten.
        store::RequireBuildingOf(ToQt(m_id), ToQt(id));
        store::PutItem(ToQt(id), ConfigType::Building, ToQt(content), CurrentSession().userName);
    });
}

bool ICollaborationProject::DeleteBuildingItem(ItemError& error, int listVersion, const std::wstring& id)
{
    return WriteItem(__func__, m_id, Access::Manage, error, [&](const sql::Row& project, const QString&) {
        RequireListVersion(project, listVersion);
        store::RequireBuildingOf(ToQt(m_id), ToQt(id));
        // One tied work unit is enough to refuse. The check shares the transaction with the
        // removal, so no tie can be added between the two.
        if (sql::First("SELECT 1 FROM dataset_buildings WHERE building = ?", {id}))
            RefuseItem(subcodes::BuildingInUse, L"子项中还有工作单元");
        store::RemoveBuilding(ToQt(id));
    });
}

bool ICollaborationProject::GetLatestProjectItemConfig(const std::wstring& buildingId, ConfigType type,
                                                       ProjectItemConfig& item) const
{
    ErrorCode unread;
    return GetLatestProjectItemConfig(buildingId, type, item, unread);
}

bool ICollaborationProject::GetLatestProjectItemConfig(const std::wstring& buildingId, ConfigType type,
                                                       ProjectItemConfig& item, ErrorCode& error) const
{
    std::optional<ProjectItemConfig> latest;
    if (const auto record = OfflineRecordOf(m_id)) {
        // The loop does not stop at a match, so of several cached entries with this id and type
        // the last one listed is taken.
        for (const ProjectItemConfig& cached : record->items) {
            if (cached.id == buildingId && cached.type == type)
                latest = cached;
        }
    } else {
        // A building without a configuration of this type is not a failure: the work returns an
        // empty optional and the method answers false, just as it does after a real failure.
        latest = CallProject(__func__, m_id, Access::Read, error, [&](const sql::Row&, const QString&) {
            store::RequireBuildingOf(ToQt(m_id), ToQt(buildingId));
            return store::FindLatestItem(ToQt(buildingId), type);
        });
    }
    // Copied only when something was found; otherwise the caller's `item` keeps its value.
    if (latest)
        item = *latest;
    return latest.has_value();
}

bool ICollaborationProject::GetProjectItemConfig(const std::wstring& buildingId, ConfigType type, int version,
                                                 ProjectItemConfig& item) const
{
    // Unlike the search for the latest one, a version that is not there counts as a failure. It
    // throws before the assignment, so `item` is left as it was.
    return Read(__func__, m_id, [&](const sql::Row&) {
        store::RequireBuildingOf(ToQt(m_id), ToQt(buildingId));
        item = store::ToItem(sql::Require("配置的此版本",
                                          "SELECT * FROM items WHERE building = ? AND type = ? AND version = ?",
                                          {buildingId, type, version}));
    });
}

bool ICollaborationProject::CreateProjectItemConfig(ItemError& error, const std::wstring& buildingId, ConfigType type,
                                                    const std::wstring& content)
{
    // Only a level or grid set is taken back: a building and its coordinate are the project's.
    const bool isSet = type == ConfigType::LevelSet || type == ConfigType::GridSet;
    // A set is named by its building and type, so the datasetId, the second field, stays empty.
    // For other types there is no step, and the key that the work receives is empty.
    const auto made =
        isSet ? std::optional(std::pair(OwedKind::TakeBackSet, owed::Thing{ToQt(m_id), {}, ToQt(buildingId), type}))
              : std::nullopt;
    return WriteItemMade(
        __func__, m_id, Access::Write, error, made, [&](const sql::Row&, const QString& user, const QString& key) {
            store::RequireBuildingOf(ToQt(m_id), ToQt(buildingId));
            // Any stored version refuses the call; later versions go through
            // UpdateProjectItemConfig. When two clients create the same set at once, the
            // transactions run one after the other, and the second finds the first one's set and
            // gets ItemExists.
            if (store::FindLatestItem(ToQt(buildingId), type))
                RefuseItem(subcodes::ItemExists, L"子项已有此配置");
            store::PutItem(ToQt(buildingId), type, ToQt(content), CurrentSession().userName, user, key);
        });
}

bool ICollaborationProject::UpdateProjectItemConfig(ItemError& error, const std::wstring& buildingId, ConfigType type,
                                                    int baseVersion, const std::wstring& content)
{
    // A building can also be changed by UpdateBuildingItem, which asks for Manage. Asking for less
    // here would open a way around that.
    const Access access = type == ConfigType::Building ? Access::Manage : Access::Write;
    return WriteItem(__func__, m_id, access, error, [&](const sql::Row&, const QString& user) {
        store::RequireBuildingOf(ToQt(m_id), ToQt(buildingId));
        const auto latest = store::FindLatestItem(ToQt(buildingId), type);
        // Keeps one user from overwriting another's change. If two start from version 3 and the
        // store has reached 4 when the second one writes, its base of 3 no longer matches and it
        // is refused. A configuration that does not exist is refused the same way, so an update
        // never creates one.
        if (!latest || latest->version != baseVersion)
            RefuseItem(subcodes::ItemOutdated, L"配置不是最新版本");
        store::PutItem(ToQt(buildingId), type, ToQt(content), CurrentSession().userName, user);
    });
}

bool ICollaborationProject::DeleteProjectItemConfig(ItemError& error, const std::wstring& buildingId, ConfigType type)
{
    return WriteItem(__func__, m_id, Access::Write, error, [&](const sql::Row&, const QString& user) {
        store::RequireBuildingOf(ToQt(m_id), ToQt(buildingId));
        // Removing a building needs the checks on list version and tied work units that
        // DeleteBuildingItem makes.
        if (type == ConfigType::Building)
            Refuse(http::BadRequest, "子项只能从子项列表中删除");
        if (type != ConfigType::LevelSet && type != ConfigType::GridSet)
            Refuse(http::BadRequest, "只能撤回标高或轴网配置");
        const auto rows = sql::All("SELECT * FROM items WHERE building = ? AND type = ?", {buildingId, type});
        // Nothing stored counts as done, so taking the same set back twice succeeds both times.
        if (rows.empty())
            return;
        // There is a row for each version, so two rows mean that the set was changed after it was
        // made. Deleting it would lose that change as well.
        if (rows.size() > 1)
            RefuseItem(subcodes::ItemOutdated, L"配置已被修改");
        if (rows.front().Text("author") != user)
            Refuse(http::Forbidden, "只能撤回自己创建的配置");
        // A work unit of the building may have taken the configuration up into its document: one that has
        // stored a version since, or one that an application holds open, unless it is the one that takes the
        // configuration back.
        if (store::IsSetTakenUp(rows.front()) ||
            sql::First(R"(SELECT 1 FROM dataset_buildings b JOIN permissions p ON p.dataset = b.dataset
                    WHERE building = ? AND (p.user <> ? OR p.instance <> ?))",
                       {buildingId, user, Client::InstanceId()}))
            RefuseItem(subcodes::BuildingInUse, L"子项中的工作单元可能已用到此配置");
        sql::Execute("DELETE FROM items WHERE building = ? AND type = ?", {buildingId, type});
    });
}

bool ICollaborationProject::GetProjectFonts(std::vector<std::shared_ptr<IProjectFont>>& fonts) const
{
    fonts.clear();
    return Read(__func__, m_id, [&](const sql::Row&) {
        // These are inner joins: a font without a matching content or uploader row is not listed.
        for (const sql::Row& row : sql::All(R"(SELECT f.id, f.name, size, created, u.name AS uploader FROM fonts f
                JOIN contents c ON c.id = content JOIN users u ON u.id = owner WHERE project = ? ORDER BY f.rowid)",
                                            {m_id})) {
            // The record is filled by position, so the values must keep the order of its fields.
            // The suffix of the name serves as the file type: "a.ttf" gives "ttf", and a name
            // without a dot gives an empty text.
            fonts.push_back(std::make_shared<IProjectFont>(IProjectFont::Record{
                row.Wide("id"), row.Wide("name"),
                store::AddressOf(store::Resource::Font, row.Text("id")).toStdWString(), m_id,
                QFileInfo(row.Text("name")).suffix().toStdWString(), L"project",
                TimeText(row.Int64("created")).toStdWString(), row.Wide("uploader"), row.Int64("size")}));
        }
    });
}

bool ICollaborationProject::UploadComponentLibrary(const std::map<std::wstring, std::wstring>& publicIds)
{
    ErrorCode unread;
    // A single step covers the whole map: the components added here share its key, which tells
    // them from the project's others.
    return WriteMade(
        __func__, m_id, Access::Write, unread, std::pair(OwedKind::RemoveComponents, owed::Thing{ToQt(m_id)}),
        [&](const sql::Row&, const QString&, const QString& key) {
            for (const auto& [id, publicId] : publicIds) {
                // A component that the project already has keeps its public id and gets no key, so
                // it does not pass for something made by this step. With a and b passed in and a
                // already there, only b is inserted. An empty key is stored as NULL.
                if (!sql::First("SELECT 1 FROM components WHERE project = ? AND id = ?", {m_id, id}))
                    sql::Execute("INSERT INTO components (project, id, version, public_id, name, "
                                 "category, text, made_key) VALUES (?, ?, 1, ?, '', '', '', NULLIF(?, ''))",
                                 {m_id, id, publicId, key});
            }
        });
}

bool ICollaborationProject::GetComponents(std::vector<ProjectComponent>& components) const
{
    components.clear();
    return Read(__func__, m_id, [&](const sql::Row&) { components = store::GetComponents(ToQt(m_id)); });
}

bool ICollaborationProject::GetProjectSettings(ProjectSettings& settings) const
{
    // Nothing is cleared first here, so after a failure the caller's settings are unchanged.
    return Read(__func__, m_id, [&](const sql::Row&) { settings = store::GetSettings(ToQt(m_id)); });
}

bool ICollaborationProject::UploadProjectSettings(const std::string& content)
{
    ErrorCode unread;
    // Settings are stored by project, so the step needs no name besides the project's id.
    return WriteMade(__func__, m_id, Access::Write, unread,
                     std::pair(OwedKind::RemoveSettings, owed::Thing{ToQt(m_id)}),
                     [&](const sql::Row&, const QString&, const QString& key) {
                         store::PutSettings(ToQt(m_id), ToQt(content), key);
                     });
}

} // namespace rox
