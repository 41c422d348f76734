/*
 * Sends a document's levels to the cloud as the level set of its building, in one run from version
 * check to commit. A first upload starts from a new, empty set; after that both cases share one
 * path: sign, fill from the document, serialise, send, and store the version read back. A check
 * that fails returns before the commit.
 */
#include "ProjectConfig/VeskUploadLevelImpl.h"

#include "ProjectConfig/ConfigUpload.h"
#include "VeskGuard.h"

#include <tund/IDataset.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace vesk {

bool UploadLevelImpl::UploadLevel(tund::IDocument* document, CollaborationLevelConfigSet* created)
{
    using Status = ProjectConfigVersionStatus;

    VESK_CHECK(document, "pDocument is nullptr", return false);
    VESK_CHECK(tund::IDatasetManager::Get()->GetDataset(document), "pDataset is nullptr", return false);
    const auto project = ProjectConfigUtils::GetCurColloborationProject(document);
    VESK_CHECK(project, "spProject is nullptr", return false);

    Status status = Status::UpToDate;
    ProjectConfigUtils::GetLevelConfigVersionStatus(document, project.get(), status);
    if (status == Status::CloudNewer) {
        ConfigUpload::RefuseAsStale(L"当前空间配置非最新，请更新后再次上传");
        return false;
    }
    VESK_CHECK(status != Status::NotInitialized, "非法的状态", return false);
    // NotInCloud means that the building has no set yet. Any other status that got this far
    // updates the set already in the configuration.
    const bool first = status == Status::NotInCloud;

    UploadTransaction transaction(*document, L"更新本地空间配置");
    ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(document);
    VESK_CHECK(configs, "pConstProjectConfigs is nullptr", return false);
    if (first) {
        configs->SetLevelConfigSet({});
        ConfigUpload::Initialize(*configs->GetLevelConfigSetFW(), *configs);
    }
    // Fetched after the reset above, so that the pointer leads to the new set on a first upload.
    CollaborationLevelConfigSet* levels = configs->GetLevelConfigSetFW();
    VESK_CHECK(levels, "pConfigset is nullptr", return false);
    if (!ConfigUpload::Sign(*levels))
        return false;
    // The text sent below is made from this set, so the document's levels have to be in it by now.
    ProjectConfigUtils::WriteProjectLevelsIntoConfig(document, *levels);

    std::wstring text;
    VESK_CHECK(WriteParseProjectConfigUtils::WriteLevelSet(*levels, text), "fail to SerializeLevelSet", return false);
    if (!ConfigUpload::Send(*project, rox::ConfigType::LevelSet, *levels, text, first))
        return false;
    // Hands the set over as soon as it is sent, because the version lookup can still fail. The
    // later call repeats this with the version filled in.
    ConfigUpload::NoteCreated(*levels, first, created);

    const int version = ProjectConfigUtils::GetLatestLevelConfigSetVersion(project.get(), levels->GetHostBuildingId());
    // Zero or less stands for a failed lookup and must not be recorded as a version.
    VESK_CHECK(version > 0, "fail to GetLatestLevelConfigSetVersion", return false);
    levels->SetVersion(version);
    ConfigUpload::NoteCreated(*levels, first, created);
    return transaction.Commit();
}

} // namespace vesk
