/*
 * Two commands bring the component families of the open document up to the versions of its
 * collaboration project. Both run through a common base, which resolves the current document to
 * its dataset and then to the project, and calls Update only with a project id that is not empty.
 * One command refreshes the project's whole component store and then replaces all old families;
 * the other takes the wanted versions from its parameters, downloads them and raises just those
 * families. Both make their document changes inside a transaction group, so that one undo takes
 * them back.
 */
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/DebugMode.h>
#include <tund/IDataset.h>
#include <tund/IUserTransaction.h>
#include <tund/NotificationUtils.h>
#include <tund/StringUtil.h>
#include <vesk/ComponentHttpUtils.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>
#include <vesk/VeskFilePathSettings.h>
#include <zelt/ZeltProgressBar.h>

#include <map>

namespace vesk {
namespace {

namespace Families = VeskDocumentFamilyUpdateUtils;
using ComponentHttpUtils::Versions;
using tund::NotificationTypes;
using tund::NotificationUtils::PostNotification;

/// Makes one undo step of the transactions that `update` commits. False when they could not be merged.
template <class Update>
bool AsOneUndoStep(tund::IDocument* document, Update update)
{
    namespace Groups = tund::UserTransactionGroupUtils;
    int groupId = 0;
    const bool started = Groups::Start(document, L"更新项目构件事务组", groupId);
    // The update runs even when no group could be started. Its transactions then remain separate
    // undo steps, and the result is still true.
    update();
    // A group that is no longer active after the update leaves nothing to merge, which counts as
    // success. Only a failed merge of a group that is still active gives false.
    return !started || !Groups::IsInActive(document, groupId) ||
           Groups::CommitLatestActiveWithTransactionsMergedIntoOne(document);
}

/// A command on the components of the current work unit's project.
class ComponentCommandBase : public VeskCommandBase
{
public:
    using VeskCommandBase::VeskCommandBase;

    // Final, so that a derived command cannot go round the checks; it supplies only Update. The
    // returned action is empty on every path, because the work is finished before this returns.
    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) final
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});
        const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        VESK_CHECK(dataset, "pDataset为空", return {});
        const auto project =
            rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(tund::StringUtil::ToString(dataset->GetId()));
        VESK_CHECK(project, "opProject为空", return {});

        if (UsesProjectComponents() && !project->GetProjectId().empty())
            Update(document, project->GetProjectId(), parameters);
        return {};
    }

private:
    virtual void Update(tund::IDocument* document, const std::wstring& projectId,
                        const tund::CommandParameters& parameters) = 0;

    // The debug switch is named in the negative: while it is on, the commands are hidden, and one
    // that is run all the same stops before Update.
    static bool UsesProjectComponents() { return !tund::DEBUG_MODE_NotUseROXProjectComponents.IsOn(); }

    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return UsesProjectComponents(); }
};

/// Fetches the project's components and replaces every old family. After a failed fetch, the families
/// are still compared with what was fetched before.
class CmdSyncComponents : public ComponentCommandBase
{
public:
    CmdSyncComponents()
        : ComponentCommandBase(L"ROXSyncComponentsCmd")
    {}

private:
    void Update(tund::IDocument* document, const std::wstring& projectId, const tund::CommandParameters&) override
    {
        zelt::ZeltProgressBar progress;
        progress.start();
        // Negative results are failures. Only UpdateFailed has a text of its own; other negative
        // codes share the message for an unknown error.
        if (const int result = ComponentHttpUtils::SyncComponentsToDb(&progress, projectId); result < 0) {
            PostNotification(NotificationTypes::Failure,
                             result == ComponentHttpUtils::UpdateFailed ? L"构件更新失败！" : L"出现未知错误！");
        }

        // The count chooses the message. It is 0 when no family was old and also when the update
        // replaced none, so both cases read as nothing to update.
        if (const int updated = UpdateFamiliesInDocument(document, progress))
            PostNotification(NotificationTypes::Success, Tr(L"成功更新" + std::to_wstring(updated) + L"个构件！"));
        else
            PostNotification(NotificationTypes::Information, L"无构件需要更新！");
        progress.finish();
    }

    static int UpdateFamiliesInDocument(tund::IDocument* document, zelt::ZeltProgressBar& progress)
    {
        int updated = 0;
        // Asking first keeps a transaction group from being opened when nothing is old. The lambda
        // writes the count through a reference, which holds because AsOneUndoStep runs it before
        // returning.
        if (Families::HasOldFamiliesInDocument())
            AsOneUndoStep(document, [&] { updated = Families::UpdateAllOldFamiliesInDocument(&progress); });
        return updated;
    }
};

/// Raises chosen families, silently. Each parameter is a component's id with the version that is wanted.
class CmdUpdateComponents : public ComponentCommandBase
{
public:
    CmdUpdateComponents()
        : ComponentCommandBase(L"ROXUpdateComponentsCmd")
    {}

private:
    void Update(tund::IDocument* document, const std::wstring& projectId,
                const tund::CommandParameters& parameters) override
    {
        Versions wanted;
        for (const auto& [componentId, version] : parameters)
            wanted[componentId] = version.AsInt();

        ComponentSqlUtils::UpdateComponentVersionById(projectId, wanted);
        // The download has to come before the document is touched, since the families are raised
        // from what it brings in.
        DownloadComponentsToTemporaryDb(projectId, wanted);
        UpdateFamiliesInDocument(document, wanted);
    }

    /// A failure is not reported: the wanted version may be there from an earlier download.
    static void DownloadComponentsToTemporaryDb(const std::wstring& projectId, const Versions& wanted)
    {
        const std::wstring folder = VeskFilePathSettings::GetTemporaryProjectProduct3DFolderPath(projectId);
        ComponentHttpUtils::ComponentLists lists;
        if (ComponentHttpUtils::GetProjectComponentListFromHttp(projectId, wanted, folder, lists))
            ComponentHttpUtils::WriteComponentsToSql(VeskFilePathSettings::GetTemporaryProjectDBFilePath(projectId),
                                                     lists);
    }

    /// Families of one category share its information, which is looked up once a run.
    using Categories = std::map<std::wstring, tund::OwnerPtr<IVeskCategoryInfo>>;

    static void UpdateFamiliesInDocument(tund::IDocument* document, const Versions& wanted)
    {
        // Declared outside the lambda so that it lasts for the whole run: RaiseFamily works with
        // pointers to objects that this map owns.
        Categories categories;
        const bool merged = AsOneUndoStep(document, [&] {
            for (const auto& [componentId, version] : wanted)
                RaiseFamily(document, componentId, version, categories);
        });
        VESK_CHECK(merged, "commitSucc 为false", return );
    }

    // The pointer belongs to the map and stays valid while further categories are added, as each
    // object has its own owner. A failed lookup gives null and is not stored, so the next family
    // of that category asks again.
    static const IVeskCategoryInfo* FindCategory(const std::wstring& key, Categories& categories)
    {
        if (const auto known = categories.find(key); known != categories.end())
            return known->second.get();
        auto category = VeskCategoryInfoUtilsHandler::Get()->GetUtils()->GetCategoryInfo(key);
        VESK_CHECK(category, "categoryInfo为空", return nullptr);
        return categories.emplace(key, std::move(category)).first->second.get();
    }

    static void RaiseFamily(tund::IDocument* document, const std::wstring& componentId, int wantedVersion,
                            Categories& categories)
    {
        int version = 0;
        std::wstring categoryKey;
        // Skips a component that has no family in the document, and never lowers a version. With 5
        // in the document, a wanted 4 or 5 changes nothing and a wanted 6 goes on.
        if (!Families::GetFamilyVersionInDocument(componentId, version, categoryKey) || version >= wantedVersion)
            return;
        const IVeskCategoryInfo* category = FindCategory(categoryKey, categories);
        if (!category)
            return;

        // Opened only after all the reasons to skip, so that a skipped family leaves no empty
        // transaction. Each family has its own, and a failed commit ends only this call; the loop
        // goes on with the next family.
        const auto transaction = tund::IUserTransaction::Create(document, Tr(L"更新一个构件"));
        Families::UpdateFamilyInDocument(componentId, wantedVersion, *category);
        VESK_CHECK(transaction->Commit(), "commitSucc 为false", return );
    }
};

VESK_REGISTER_COMMAND(CmdSyncComponents);
VESK_REGISTER_COMMAND(CmdUpdateComponents);

} // namespace
} // namespace vesk
