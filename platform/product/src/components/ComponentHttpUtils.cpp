/*
 * Brings a project's component library into local databases and folders, and reports components
 * that the library lacks. Fetch groups the project's flat list by component id, and the sync and
 * download functions work on that grouping. Database writes go through one transaction per call,
 * but files already written stay when a later step fails. The functions that return an int give a
 * count on success and a failure code otherwise.
 */
#include <vesk/ComponentHttpUtils.h>

#include "ComponentDatabase.h"

#include <tund/FileSystem.h>
#include <tund/IFamily.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/VeskFilePathSettings.h>
#include <zelt/ZeltProgressBar.h>

#include <algorithm>
#include <optional>
#include <set>

namespace ComponentHttpUtils {
namespace {

std::optional<ComponentLists> Fetch(const std::wstring& projectId)
{
    // No value means that the project or its list could not be loaded; an empty map means a
    // library without components.
    const auto project = rox::ICollaborationProject::Load(projectId);
    std::vector<VeskComponent> components;
    if (!project || !project->GetComponents(components))
        return std::nullopt;

    ComponentLists lists;
    // The versions of a component keep the order in which the project lists them.
    // SyncComponentsToDb relies on it when it takes the last as the wanted one.
    for (const VeskComponent& component : components)
        lists[component.id].push_back(component);
    return lists;
}

bool WriteFile(const std::wstring& folder, const VeskComponent& component, std::wstring* reason = nullptr)
{
    const std::wstring name = VeskFilePathSettings::GetComponentFileName(component.id, component.version) + L".json";
    return tund::FileUtility::Save(tund::FilePath::Combine(folder, name), QByteArray::fromStdString(component.content),
                                   reason);
}

/// Runs `write` on every version of every component, all in one transaction.
template <class Write>
bool WriteEach(vesk::ComponentDatabase& database, const ComponentLists& lists, Write write)
{
    // all_of stops at the first failed write, and the false result makes Atomically undo the
    // earlier ones. Empty lists count as success.
    return database.Atomically([&] {
        return std::all_of(lists.begin(), lists.end(), [&](const auto& list) {
            return std::all_of(list.second.begin(), list.second.end(), write);
        });
    });
}

} // namespace

int SyncComponentsToDb(zelt::ZeltProgressBar* progress, const std::wstring& projectId, std::wstring* reason)
{
    const std::optional<ComponentLists> lists = Fetch(projectId);
    if (!lists)
        return UpdateFailed;

    std::wstring why;
    const std::wstring path = VeskFilePathSettings::GetProjectProductDBFilePath(projectId, &why);
    // The path is not usable once a reason is given, so this comes before the database is opened.
    if (!why.empty()) {
        if (reason)
            *reason = why;
        return DatabaseFailed;
    }
    vesk::ComponentDatabase database(path);
    const std::wstring folder = VeskFilePathSettings::GetProjectProductFolderPath(projectId);
    std::set<std::wstring> renewed;
    const bool written = WriteEach(database, *lists, [&](const VeskComponent& component) {
        // A version that is already stored is not written again, so a repeated sync handles just
        // the new ones.
        if (!database.Find(component.id, component.version)) {
            if (progress)
                progress->setMessage(L"正在下载构件 " + component.name);
            // The file goes first, so that a stored row implies a written file. If the transaction
            // is undone, the row is missing and the next sync writes the file again.
            if (!WriteFile(folder, component, reason) || !database.Put(component))
                return false;
            // A set counts a component once however many versions arrive: two new versions of one
            // and one of another give 2.
            renewed.insert(component.id);
        }
        // This runs for stored versions too, so the wanted version follows the library even when
        // nothing was downloaded.
        return database.SetWantedVersion(component.id, lists->at(component.id).back().version);
    });
    return written ? static_cast<int>(renewed.size()) : DatabaseFailed;
}

bool SyncComponentIdsToDb(const std::wstring& projectId)
{
    const std::optional<ComponentLists> lists = Fetch(projectId);
    vesk::ComponentDatabase database(VeskFilePathSettings::GetProjectProductDBFilePath(projectId));
    // The test of `lists` has to come before it is dereferenced.
    return lists &&
           WriteEach(database, *lists, [&](const VeskComponent& component) { return database.PutPublicId(component); });
}

bool GetProjectComponentListFromHttp(const std::wstring& projectId, const Versions& versions,
                                     const std::wstring& folder3D, ComponentLists& components)
{
    // Emptied first so that earlier entries do not mix in. When a file cannot be written, it holds
    // the components written until then.
    components.clear();
    const std::optional<ComponentLists> lists = Fetch(projectId);
    if (!lists)
        return false;

    for (const auto& [id, list] : *lists) {
        const auto named = versions.find(id);
        for (const VeskComponent& component : list) {
            // An empty map lets everything through. Otherwise a component must be named and its
            // version not above the named one: with A at 2, versions 1 and 2 of A pass, while
            // version 3 and all of B are skipped.
            if (!versions.empty() && (named == versions.end() || component.version > named->second))
                continue;
            if (!WriteFile(folder3D, component))
                return false;
            components[id].push_back(component);
        }
    }
    return true;
}

int WriteComponentsToSql(const std::wstring& databasePath, const ComponentLists& components)
{
    // ComponentDatabase does not create files, so a new database starts as a copy of the default
    // one. An existing file is kept and added to.
    if (!tund::FileInfo(databasePath).IsFile()) {
        tund::FileUtility::CreateDirectories(tund::FilePath::GetDirectoryName(databasePath));
        tund::FileUtility::Copy(VeskFilePathSettings::DefaultProductDBFilePath(), databasePath);
    }
    vesk::ComponentDatabase database(databasePath);
    const bool written =
        WriteEach(database, components, [&](const VeskComponent& component) { return database.Put(component); });
    // Counts components, not their versions.
    return written ? static_cast<int>(components.size()) : DatabaseFailed;
}

} // namespace ComponentHttpUtils

int ComponentSqlUtils::UpdateComponentVersionById(const std::wstring& projectId,
                                                  const ComponentHttpUtils::Versions& versions)
{
    vesk::ComponentDatabase database(VeskFilePathSettings::GetProjectProductDBFilePath(projectId));
    // One version that cannot be set undoes the others as well.
    const bool written = database.Atomically([&] {
        return std::all_of(versions.begin(), versions.end(),
                           [&](const auto& wanted) { return database.SetWantedVersion(wanted.first, wanted.second); });
    });
    return written ? static_cast<int>(versions.size()) : ComponentHttpUtils::DatabaseFailed;
}

namespace vesklud {

ProjectLocalComponentService* ProjectLocalComponentService::Get()
{
    static ProjectLocalComponentService service;
    return &service;
}

bool ProjectLocalComponentService::SyncComponents(const std::wstring& projectId) const
{
    const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    const auto library = ComponentHttpUtils::Fetch(projectId);
    if (!document || !library)
        return false;

    // The database is a temporary that closes at the end of this statement; the map is a copy and
    // lives on.
    const auto known =
        vesk::ComponentDatabase(VeskFilePathSettings::GetProjectProductDBFilePath(projectId)).GetPublicIds();
    std::map<std::wstring, std::wstring> lacking;
    for (const tund::IFamily* family : tund::IFamily::GetAllFamilies(document)) {
        const auto component = known.find(std::to_wstring(family->GetComponent().id));
        // Collects components that the document uses and the local database knows, but the library
        // does not have. Families without a known public id are passed over, as there would be
        // nothing to upload for them.
        if (component != known.end() && !library->count(component->first))
            lacking.insert(*component);
    }
    // Nothing to upload is a success and spares loading the project again.
    if (lacking.empty())
        return true;
    const auto project = rox::ICollaborationProject::Load(projectId);
    return project && project->UploadComponentLibrary(lacking);
}

} // namespace vesklud
