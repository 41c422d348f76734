#include "Command/WorkUnit/ScopedEditPermission.h"
#include "Command/WorkUnit/VeskCreateDatasetImpl.h"
#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "Dialog/ProjectConfig/VeskCollaborationBuildingsDialog.h"
#include "Dialog/WorkUnit/VeskDatasetSaveAsDialog.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskLogsFolder.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/IDatasetPermission.h>
#include <rox/IUserAuthorization.h>
#include <tund/IDocumentManager.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ElementCloudStandardContentPublisher.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskZeltMainWindow.h>
#include <zelt/ZeltExtensionUtils.h>

#include <QScopeGuard>

namespace vesk {
namespace {

using tund::StringUtil::ToString;
using Option = MessageBoxOptions;

struct Target
{
    std::wstring name;
    std::wstring buildingId;
    std::wstring overwriteId = {}; ///< Empty for a new work unit.
};

rox::DatasetDescription Describe(const std::wstring& datasetId)
{
    return rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ToString(datasetId));
}

bool CheckAccount(const rox::ICollaborationProject& project)
{
    rox::ErrorCode error;
    if (rox::IUserAuthorization::Get()->GetAccountType(error) != rox::AccountType::EnterpriseMember ||
        CollaborationBuildingsDialog::HasCollaborationSettingPermission(&project, /*refresh=*/true))
        return true;
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), Tr(L"普通账号无法另存工作单元，请使用管理员账号。"), {Option::Ok});
    return false;
}

std::optional<Target> ShowSaveAsDialog(const rox::ICollaborationProject& project, const tund::IDocument& source)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&source);
    if (!configs || configs->GetHostBuildingId().empty())
        return std::nullopt;

    DatasetSaveAsDialog dialog(project, configs->GetHostBuildingId(), GetMainWindow());
    dialog.SetDatasetName(source.GetName());
    if (!dialog.Exec())
        return std::nullopt;
    return Target{dialog.GetDatasetName(), dialog.GetSelectedBuildingId()};
}

/// The copy brings its levels and grids along, so the building must have none.
bool CheckTargetBuildingConfigs(const rox::ICollaborationProject& project, const std::wstring& buildingId)
{
    const auto has = [&](rox::ConfigType type) {
        rox::ProjectItemConfig item;
        return project.GetLatestProjectItemConfig(buildingId, type, item) && item.version > 0;
    };
    if (!has(rox::ConfigType::LevelSet) && !has(rox::ConfigType::GridSet))
        return true;
    CollaborationMessageBox::ShowStrong(Tr(L"确认提示"), Tr(L"另存为工作单元的操作将被终止。"),
                                        Tr(L"新的子项中已有轴网或者标高。"), {Option::Ok});
    return false;
}

bool ConfirmOverwriteSameName(const rox::ICollaborationProject& project, Target& target)
{
    std::vector<std::wstring> ids;
    project.GetDatasetIdsByBuildingItemId(target.buildingId, ids);
    const auto same =
        std::find_if(ids.begin(), ids.end(), [&](const auto& id) { return Describe(id).name == target.name; });
    if (same == ids.end())
        return true;

    target.overwriteId = *same;
    return CollaborationMessageBox::ShowStrong(Tr(L"确认提示"), Tr(L"同名的工作单元将被覆盖，是否继续操作。"),
                                               {Option::Ok, Option::Cancel}) == Option::Ok;
}

/// The record has an empty id on a failure.
rox::DatasetDescription CreateCopiedDataset(rox::ICollaborationProject& project, const tund::IDataset& source,
                                            const std::wstring& name)
{
    const rox::DatasetDescription original = Describe(source.GetId());
    VESK_CHECK(!original.id.empty(), "dsInfo id empty!", return {});
    const auto specialty = CreateDatasetImpl::GetSpecialty(project, rox::specialties::Architecture);
    if (!specialty)
        return {};
    const std::wstring userId = rox::IUserAuthorization::Get()->GetUserId();
    VESK_CHECK(!userId.empty(), "userId is empty!", return {});

    rox::ErrorCode error;
    return project.CreateDataset(name, original.teamId, *specialty, userId, error);
}

bool TakeEditPermission(const std::string& datasetId)
{
    using Permission = rox::EDatasetPermission;
    std::string reason;
    rox::ErrorCode error;
    const Permission answer = rox::IDatasetPermission::GetDatasetPermission(datasetId, reason, error);
    return answer != Permission::NotGranted && answer != Permission::NoRight && answer != Permission::Unknown;
}

std::wstring GenereatDocumentName(const std::wstring& name)
{
    return GetFreePathInLogsFolder(name, L".zuv");
}

/// Makes a copy of the document the next version of that work unit.
bool UploadCopy(rox::ICollaborationProject& project, const tund::IDocument& source,
                const rox::DatasetDescription& record, const std::wstring& buildingId)
{
    const auto editing = rox::IDataset::LoadEditingDataset(record.id);
    VESK_CHECK(editing, "fail to load dataset!", return false);

    tund::IDocument* copy = source.SaveCopyAs(GenereatDocumentName(record.name));
    VESK_CHECK(copy, "pCopiedDoc is nullptr!", return false);
    const auto closeCopy = qScopeGuard([copy] { tund::IDocumentManager::Get()->CloseDocument(copy->GetRuntimeId()); });

    tund::IDataset* dataset =
        tund::IDatasetManager::Get()->CreateDataset(tund::StringUtil::ToWString(record.id), record.name);
    dataset->SetDocument(copy);
    copy->SetName(record.name);
    if (!CreateDatasetImpl::UploadProjectConfigAfterCreate(project, *dataset, *copy, buildingId))
        return false;

    std::string errorText;
    dataset->Save(ElementCloudStandardContentPublisher::Get(), MvdOption::AllData, errorText);
    return errorText.empty() || CheckHandOver(errorText, Tr(L"保存失败"));
}

/// The copy's id, or the empty text. A work unit that was created stays in the cloud either way.
std::wstring CopyDataset(rox::ICollaborationProject& project, const tund::IDataset& source, const Target& target)
{
    // The page is not to hear of the copy's document.
    const zelt::ScopedSilence silence;

    const bool isNew = target.overwriteId.empty();
    const rox::DatasetDescription record =
        isNew ? CreateCopiedDataset(project, source, target.name) : Describe(target.overwriteId);
    VESK_CHECK(!record.id.empty(), isNew ? "fail to create dataset!" : "fail to get dataset info!", return {});

    VESK_CHECK(TakeEditPermission(record.id), "the permission of this user is unknow!", return {});
    const std::wstring copyId = tund::StringUtil::ToWString(record.id);
    const ScopedEditPermission permission(copyId);
    return UploadCopy(project, *source.GetDocument(), record, target.buildingId) ? copyId : std::wstring();
}

} // namespace

/// Copies the open work unit into another building of its project. The open document stays as it is.
class DatasetSaveAsCommand : public VeskCommandBase
{
public:
    DatasetSaveAsCommand()
        : VeskCommandBase(L"veskDatasetSaveAsCommand")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool IsVisibleImpl() const override { return IsShownWorkUnit(GetCurrentDocument()); }

    bool IsEnabledImpl() const override
    {
        const auto* configs = IsVisibleImpl() ? ICollaborationProjectConfigs::Get(GetCurrentDocument()) : nullptr;
        return configs && configs->GetBuildingType() == BuildingType::Ordinary;
    }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        const tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDocument为空", return {});
        const tund::IDataset* source = tund::IDatasetManager::Get()->GetDataset(document);
        if (!source)
            return {};
        const auto project = rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(ToString(source->GetId()));
        if (!project || !CheckAccount(*project))
            return {};

        std::optional<Target> target = ShowSaveAsDialog(*project, *document);
        if (!target || !CheckTargetBuildingConfigs(*project, target->buildingId) ||
            !ConfirmOverwriteSameName(*project, *target))
            return {};

        if (const std::wstring copyId = CopyDataset(*project, *source, *target); !copyId.empty())
            AnnounceUpload(Tr(L"工作单元已复制，正在后台上传，您可以通过协同面板-传输列表中查看上传进度"), copyId);
        return {};
    }
};

VESK_REGISTER_COMMAND(DatasetSaveAsCommand);

} // namespace vesk
