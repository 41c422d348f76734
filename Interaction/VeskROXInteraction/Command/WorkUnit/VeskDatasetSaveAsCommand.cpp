#include "Command/WorkUnit/ScopedEditPermission.h"
#include "Command/WorkUnit/VeskCreateDatasetImpl.h"
#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "Dialog/ProjectConfig/VeskCollaborationBuildingsDialog.h"
#include "Dialog/WorkUnit/VeskDatasetSaveAsDialog.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCommandRegister.h"
#include "VeskCommonUtil.h"
#include "VeskGuard.h"
#include "VeskLogsFolder.h"
#include "VeskLookUp.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/IDatasetPermission.h>
#include <rox/IOwedWork.h>
#include <rox/IUserAuthorization.h>
#include <tund/IDocumentManager.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ElementCloudStandardContentPublisher.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/WriteParseProjectConfigUtils.h>
#include <zelt/ZeltExtensionUtils.h>

#include <QScopeGuard>

namespace vesk {
namespace {

using tund::StringUtil::ToString;
using Option = MessageBoxOptions;

constexpr wchar_t SaveAsFailed[] = L"另存失败";

struct Target
{
    std::wstring name;
    std::wstring buildingId;
    std::wstring overwriteId = {}; ///< Empty for a new work unit.
    bool isLeftover = false;       ///< The work unit to overwrite was made by a try that failed.
};

rox::DatasetDescription Describe(const std::wstring& datasetId)
{
    return rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ToString(datasetId));
}

/// Null when the project could not be found, which was told.
std::shared_ptr<rox::ICollaborationProject> FindProject(const tund::IDataset& source)
{
    return LookUpOrTell(
               [&] { return rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(ToString(source.GetId())); },
               SaveAsFailed)
        .value_or(nullptr);
}

bool CheckAccount(const rox::ICollaborationProject& project)
{
    rox::ErrorCode error;
    if (rox::IUserAuthorization::Get()->GetAccountType(error) != rox::AccountType::EnterpriseMember)
        return true;
    const std::optional<bool> hasRight = LookUpOrTell(
        [&] { return CollaborationBuildingsDialog::HasCollaborationSettingPermission(&project, /*refresh=*/true); },
        SaveAsFailed);
    if (!hasRight)
        return false;
    if (*hasRight)
        return true;
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), Tr(L"普通账号无法另存工作单元，请使用管理员账号。"), {Option::Ok});
    return false;
}

std::optional<Target> ShowSaveAsDialog(const rox::ICollaborationProject& project, const tund::IDocument& source)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&source);
    if (!configs || configs->GetHostBuildingId().empty())
        return std::nullopt;

    for (;;) {
        DatasetSaveAsDialog dialog(project, configs->GetHostBuildingId(), GetMainWindow());
        // Without the buildings there is nothing to choose from: that is told, and not as a choice left out.
        if (const rox::ErrorCode& failure = dialog.GetBuildingsFailure(); failure.IsError()) {
            if (CommonUtil::ErrorCodeMessageBox(failure, Tr(SaveAsFailed)) == ErrorOutcome::Retry)
                continue;
            return std::nullopt;
        }
        dialog.SetDatasetName(source.GetName());
        if (!dialog.Exec())
            return std::nullopt;
        return Target{dialog.GetDatasetName(), dialog.GetSelectedBuildingId()};
    }
}

/// Whether the building's latest set of that type is the very one that an earlier try sent.
template <class Set>
bool IsSent(const rox::ProjectItemConfig& item, const Set& sent, bool (*write)(const Set&, std::wstring&))
{
    std::wstring text;
    return item.version == sent.GetVersion() && write(sent, text) && item.content == text;
}

/// Whether the building has a set of that type other than the one an earlier try sent. A sent set that is
/// gone or was replaced is forgotten: it is not the copy's to take up or to take back.
template <class Set>
bool HasOther(const rox::ICollaborationProject& project, const std::wstring& buildingId, rox::ConfigType type,
              std::optional<Set>& sent, bool (*write)(const Set&, std::wstring&))
{
    rox::ProjectItemConfig item;
    rox::ErrorCode error;
    const bool found = project.GetLatestProjectItemConfig(buildingId, type, item, error) && item.version > 0;
    if (error.IsError())
        return false; // Told by the look-up, which then asks again.
    if (found && sent && IsSent(item, *sent, write))
        return false;
    sent.reset();
    return found;
}

bool HasOtherConfigs(const rox::ICollaborationProject& project, const std::wstring& buildingId, SentConfigs& sent)
{
    return HasOther(project, buildingId, rox::ConfigType::LevelSet, sent.levels,
                    &WriteParseProjectConfigUtils::WriteLevelSet) ||
           HasOther(project, buildingId, rox::ConfigType::GridSet, sent.grids,
                    &WriteParseProjectConfigUtils::WriteGridSet);
}

void TellBuildingTaken()
{
    CollaborationMessageBox::ShowStrong(Tr(L"确认提示"), Tr(L"另存为工作单元的操作将被终止。"),
                                        Tr(L"新的子项中已有轴网或者标高。"), {Option::Ok});
}

/// The copy brings its levels and grids along, so the building must have none but those that an earlier
/// try of this copy put there.
bool CheckTargetBuildingConfigs(const rox::ICollaborationProject& project, const std::wstring& buildingId,
                                SentConfigs& sent)
{
    const std::optional<bool> isTaken =
        LookUpOrTell([&] { return HasOtherConfigs(project, buildingId, sent); }, SaveAsFailed);
    if (!isTaken)
        return false;
    if (!*isTaken)
        return true;
    TellBuildingTaken();
    return false;
}

/// Another copy into the building may have sent its sets between the look at the building and this
/// try's upload, which the store then refused: that is the reason, and no other try can help. A building
/// that cannot be looked at now is left to the failure's own reason.
bool WasTakenMeanwhile(const rox::ICollaborationProject& project, const std::wstring& buildingId, SentConfigs& sent)
{
    const rox::ErrorRecord record; // Its failure is not the copy's.
    return HasOtherConfigs(project, buildingId, sent);
}

bool ConfirmOverwriteSameName(const rox::ICollaborationProject& project, Target& target)
{
    const std::optional<std::wstring> same = LookUpOrTell(
        [&] {
            std::vector<std::wstring> ids;
            project.GetDatasetIdsByBuildingItemId(target.buildingId, ids);
            const auto found =
                std::find_if(ids.begin(), ids.end(), [&](const auto& id) { return Describe(id).name == target.name; });
            return found == ids.end() ? std::wstring() : *found;
        },
        SaveAsFailed);
    if (!same)
        return false;
    if (same->empty())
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

bool TakeEditPermission(const std::string& datasetId, rox::ErrorCode& failure)
{
    using Permission = rox::EDatasetPermission;
    std::string reason;
    rox::ErrorCode error;
    const Permission answer = rox::IDatasetPermission::GetDatasetPermission(datasetId, reason, error);
    if (answer == Permission::NotGranted && !error.IsError())
        failure = rox::ErrorCode::Refusal(rox::HttpError::Conflict, L"同名的工作单元正在被他人编辑");
    return answer != Permission::NotGranted && answer != Permission::NoRight && answer != Permission::Unknown;
}

std::wstring GenereatDocumentName(const std::wstring& name)
{
    return GetFreePathInLogsFolder(name, L".zuv");
}

/// Makes a copy of the document the next version of that work unit. A failure of the save is left in
/// `failure`, since the client records only its own.
bool UploadCopy(rox::ICollaborationProject& project, const tund::IDocument& source,
                const rox::DatasetDescription& record, const std::wstring& buildingId, SentConfigs& sent,
                rox::ErrorCode& failure)
{
    const auto editing = rox::IDataset::LoadEditingDataset(record.id);
    VESK_CHECK(editing, "fail to load dataset!", return false);

    std::wstring reason;
    tund::IDocument* copy = source.SaveCopyAs(GenereatDocumentName(record.name), &reason);
    VESK_CHECK(copy, "pCopiedDoc is nullptr!", failure = rox::ErrorCode(rox::errors::WriteFile, reason); return false);
    const auto closeCopy = qScopeGuard([copy] { tund::IDocumentManager::Get()->CloseDocument(copy->GetRuntimeId()); });

    tund::IDataset* dataset =
        tund::IDatasetManager::Get()->CreateDataset(tund::StringUtil::ToWString(record.id), record.name);
    dataset->SetDocument(copy);
    copy->SetName(record.name);
    if (!CreateDatasetImpl::UploadProjectConfigAfterCreate(project, *dataset, *copy, buildingId, &sent))
        return false;

    std::string errorText;
    dataset->Save(ElementCloudStandardContentPublisher::Get(), MvdOption::AllData, errorText);
    if (errorText.empty())
        return true;
    if (!failure.FromJson(errorText))
        failure = rox::ErrorCode(rox::errors::InvalidArgument);
    return !failure.IsError();
}

/// How one try at the copy ended.
struct CopyAttempt
{
    std::wstring copyId;     ///< Empty when it failed.
    rox::ErrorCode failure;  ///< Why it failed, for the person.
    std::wstring leftoverId; ///< A work unit that this try or an earlier one made, and that could not be removed.
};

/// What the step itself knew to have failed, or else the last failure of the client's calls in this try.
rox::ErrorCode FailureOf(const rox::ErrorCode& known)
{
    if (known.IsError())
        return known;
    const rox::ErrorCode recorded = rox::IApplication::Get()->GetLastError();
    // A stop that neither the client nor the step can name is a fault of this program.
    return recorded.IsError() ? recorded : rox::ErrorCode(rox::errors::InvalidArgument);
}

/// The copy's record and content, as far as they got. The edit permission is given back on every way out.
bool FillCopy(rox::ICollaborationProject& project, const tund::IDataset& source, const Target& target,
              SentConfigs& sent, CopyAttempt& attempt, std::string& createdId)
{
    const bool isNew = target.overwriteId.empty();
    const rox::DatasetDescription record =
        isNew ? CreateCopiedDataset(project, source, target.name) : Describe(target.overwriteId);
    VESK_CHECK(!record.id.empty(), isNew ? "fail to create dataset!" : "fail to get dataset info!", return false);
    if (isNew || target.isLeftover)
        createdId = record.id;

    VESK_CHECK(TakeEditPermission(record.id, attempt.failure), "the permission of this user is unknow!", return false);
    const std::wstring copyId = tund::StringUtil::ToWString(record.id);
    const ScopedEditPermission permission(copyId);
    if (!UploadCopy(project, *source.GetDocument(), record, target.buildingId, sent, attempt.failure))
        return false;
    attempt.copyId = copyId;
    return true;
}

/// A work unit that a failed try has made goes again, so that the store holds nothing half made.
/// False when it stays, because the store cannot be reached either.
bool RemoveCreated(const std::string& datasetId)
{
    const rox::ErrorRecord record; // Its failure is not the copy's.
    rox::ErrorCode error;
    return datasetId.empty() || rox::ICollaborationProjectManager::Get()->DeleteDataset(datasetId, error);
}

/// When the copy is given up, what its tries made goes again through the record of owed work, which holds
/// each of them: the work unit, its edit permission, its tie to the building and the sets that they sent,
/// as far as the store sees that nothing can rely on them yet. What the store cannot be told now goes once
/// it can, and the person hears of that.
void GiveUp(const Target& target)
{
    const rox::GivenUp given = rox::IOwedWork::Get()->GiveUp();
    const auto isKept = [&](rox::OwedKind kind) {
        return std::find(given.kept.begin(), given.kept.end(), kind) != given.kept.end();
    };
    const auto tell = [&](const wchar_t* text) {
        CollaborationMessageBox::ShowWeak(QTr(text).arg(QString::fromStdWString(target.name)).toStdWString(),
                                          zelt::AnnouncementLevel::Warning);
    };
    if (isKept(rox::OwedKind::RemoveWorkUnit))
        tell(L"“%1”将在连接恢复后删除");
    else if (isKept(rox::OwedKind::TakeBackSet))
        tell(L"“%1”上传的标高和轴网将在连接恢复后撤回");
}

CopyAttempt CopyDataset(rox::ICollaborationProject& project, const tund::IDataset& source, const Target& target,
                        SentConfigs& sent)
{
    // The page is not to hear of the copy's document.
    const zelt::ScopedSilence silence;
    const rox::ErrorRecord record;

    CopyAttempt attempt;
    std::string createdId;
    if (FillCopy(project, source, target, sent, attempt, createdId))
        return attempt;

    attempt.failure = FailureOf(attempt.failure);
    if (!RemoveCreated(createdId))
        attempt.leftoverId = tund::StringUtil::ToWString(createdId);
    return attempt;
}

/// Tells the person why a try failed, and tries again when asked to.
void CopyAndTell(rox::ICollaborationProject& project, const tund::IDataset& source, Target target)
{
    // Nothing is made in the store before the record of owed work holds the copy.
    for (rox::ErrorCode error; !rox::IOwedWork::Get()->Begin(target.name, error);) {
        if (CommonUtil::ErrorCodeMessageBox(error, Tr(SaveAsFailed)) != ErrorOutcome::Retry)
            return;
    }
    SentConfigs sent;
    auto giveUp = qScopeGuard([&] { GiveUp(target); });
    for (;;) {
        const CopyAttempt attempt = CopyDataset(project, source, target, sent);
        if (!attempt.copyId.empty()) {
            giveUp.dismiss();
            rox::IOwedWork::Get()->Finish();
            AnnounceUpload(Tr(L"工作单元已复制，正在后台上传，您可以通过协同面板-传输列表中查看上传进度"),
                           attempt.copyId);
            return;
        }
        // Another try takes up what this one left, rather than making a second work unit of the name.
        if (target.overwriteId.empty() || target.isLeftover) {
            target.overwriteId = attempt.leftoverId;
            target.isLeftover = !attempt.leftoverId.empty();
        }
        if (WasTakenMeanwhile(project, target.buildingId, sent)) {
            TellBuildingTaken();
            return;
        }
        if (CommonUtil::ErrorCodeMessageBox(attempt.failure, Tr(SaveAsFailed)) != ErrorOutcome::Retry)
            return;
        // The building may have gained sets meanwhile; those that a try sent are taken up by the next.
        if (!CheckTargetBuildingConfigs(project, target.buildingId, sent))
            return;
    }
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
        const auto project = FindProject(*source);
        if (!project || !CheckAccount(*project))
            return {};

        std::optional<Target> target = ShowSaveAsDialog(*project, *document);
        SentConfigs none;
        if (!target || !CheckTargetBuildingConfigs(*project, target->buildingId, none) ||
            !ConfirmOverwriteSameName(*project, *target))
            return {};

        CopyAndTell(*project, *source, *target);
        return {};
    }
};

VESK_REGISTER_COMMAND(DatasetSaveAsCommand);

} // namespace vesk
