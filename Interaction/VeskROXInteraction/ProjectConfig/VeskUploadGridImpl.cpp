/*
 * Sends a document's grids to the cloud as the grid set of its building, and stores the resulting
 * version in the document. UploadGrid finds the project, compares versions, and chooses between
 * updating the local set and starting an empty one, each in its own kind of transaction. Upload
 * then does the work that both share: sign, fill, serialise, send and read the version back. The
 * commit comes last and runs only when all of that succeeded.
 */
#include "ProjectConfig/VeskUploadGridImpl.h"

#include "ProjectConfig/ConfigUpload.h"
#include "VeskGuard.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/IDataset.h>
#include <tund/StringUtil.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace vesk {
namespace {

constexpr wchar_t TransactionName[] = L"更新本地轴网配置";

std::shared_ptr<rox::ICollaborationProject> FindProject(const tund::IDocument* document)
{
    // The way leads from the document to its dataset, from there to the description that the cloud
    // holds, and by that id to the project. A gap at any point gives null.
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    VESK_CHECK(dataset, "pDataset is nullptr", return nullptr);
    const rox::ICollaborationProjectManager* projects = rox::ICollaborationProjectManager::Get();
    const std::string id = projects->GetDatasetDescription(tund::StringUtil::ToString(dataset->GetId())).id;
    VESK_CHECK(!id.empty(), "获取工作单元信息失败!", return nullptr);
    auto project = projects->GetProjectOfDataset(id);
    VESK_CHECK(project, "spProject is nullptr", return nullptr);
    return project;
}

/// Fills the set from the document, sends it, and records its new version.
bool Upload(rox::ICollaborationProject& project, ICollaborationProjectConfigs& configs, bool first,
            CollaborationGridConfigSet* created)
{
    // A reference, so that signing, filling and SetVersion act on the configuration's own set and
    // not on a copy.
    CollaborationGridConfigSet& grids = *configs.GetGridConfigSetFW();
    if (!ConfigUpload::Sign(grids))
        return false;
    // Has to come before the serialising, which takes its text from the set.
    ProjectConfigUtils::UpdateGridConfigSet(configs.GetDocument(), grids);

    std::wstring text;
    VESK_CHECK(WriteParseProjectConfigUtils::WriteGridSet(grids, text), "fail to SerializeGridSet", return false);
    constexpr auto type = rox::ConfigType::GridSet;
    if (!ConfigUpload::Send(project, type, grids, text, first))
        return false;
    // Called before the version is known, so that the caller has the set even if the lookup below
    // fails. The second call repeats it once the version is in.
    ConfigUpload::NoteCreated(grids, first, created);

    // Asked for after the send, since before it the latest version would be that of the previous
    // set.
    const int version =
        ProjectConfigUtils::GetLatestProjectItemConfigVersion(&project, grids.GetHostBuildingId(), type);
    VESK_CHECK(version != ProjectConfigUtils::NoVersion, "获取轴网最新版本号失败", return false);
    grids.SetVersion(version);
    ConfigUpload::NoteCreated(grids, first, created);
    return true;
}

} // namespace

bool UploadGridImpl::UploadGrid(tund::IDocument* document, CollaborationGridConfigSet* created)
{
    using Status = ProjectConfigVersionStatus;

    VESK_CHECK(document, "pDocument is nullptr", return false);
    const auto project = FindProject(document);
    if (!project)
        return false;

    Status status = Status::UpToDate;
    VESK_CHECK(ProjectConfigUtils::GetGridConfigVersionStatus(document, project.get(), status), "项目没有初始化成功",
               return false);
    // With these two refused, UpToDate leads to an update, and whatever else remains is handled as
    // a first upload.
    if (status == Status::NotInitialized || status == Status::CloudNewer) {
        ConfigUpload::RefuseAsStale(L"当前轴网配置非最新，请更新后再次上传");
        return false;
    }

    ICollaborationProjectConfigs& configs = *ICollaborationProjectConfigs::GetFW(document);
    if (status == Status::UpToDate) {
        UploadTransaction transaction(*document, TransactionName);
        // Commit is reached only when Upload returned true.
        return Upload(*project, configs, /*first=*/false, created) && transaction.Commit();
    }

    // A first upload leaves the document modified: the save that follows it must not be skipped.
    const auto transaction = tund::IUserTransaction::Create(document, TransactionName);
    // Drops any local set first. The new one is initialised before Upload, which needs its
    // building id to look up the version.
    configs.SetGridConfigSet({});
    ConfigUpload::Initialize(*configs.GetGridConfigSetFW(), configs);
    return Upload(*project, configs, /*first=*/true, created) && transaction->Commit();
}

} // namespace vesk
