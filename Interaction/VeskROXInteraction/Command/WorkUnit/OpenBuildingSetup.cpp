/*
 * Settles which building a work unit belongs to and copies that building's levels and coordinate
 * from the cloud project into the local document. AssociateBuilding yields the id, LoadBuilding
 * stores that building in the document, and InitLevelConfig and InitCoordinate read it back from
 * there, so they fail on a document without project configs. Each local change has its own user
 * transaction and is skipped when the document already has the data, so the steps can run again on
 * every open.
 */
#include "Command/WorkUnit/OpenBuildingSetup.h"

#include "Dialog/ProjectConfig/VeskCollaborationBuildingsDialog.h"
#include "ProjectConfig/BuildingList.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IUserAuthorization.h>
#include <tund/GuidUtils.h>
#include <tund/IUserTransaction.h>
#include <vesk/INetworkCheck.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/WriteParseProjectConfigUtils.h>
#include <zelt/Announcement.h>

namespace vesk {
namespace {

constexpr double DefaultStoreyHeight = 3000;

std::wstring NewId()
{
    return tund::GuidUtils::ToString(tund::GuidUtils::Generate());
}

std::optional<std::wstring> LetUserPickBuilding(const rox::ICollaborationProject& project)
{
    CollaborationBuildingsDialog dialog(&project, CollaborationBuildingsDialog::Mode::Select, GetMainWindow());
    dialog.SelectBuilding({});
    if (!dialog.Exec())
        return std::nullopt;

    // The connection may drop while the dialog is open. A pick made in that time is discarded,
    // because the association that follows has to be written to the cloud.
    if (!INetworkCheck::Get()->IsConnected()) {
        zelt::PostAnnouncement(Tr(L"网络连接断开，在此期间无法执行协同操作"), zelt::AnnouncementLevel::Error);
        return std::nullopt;
    }
    return dialog.GetSelectedBuildingId();
}

// Serialises a small level set and creates it in the cloud under the host building's id. The
// document itself is not changed here; InitLevelConfig loads the new set afterwards like any
// other.
bool CreateDefaultProjectLevelsForBuilding(const ICollaborationProjectConfigs& configs,
                                           rox::ICollaborationProject& project)
{
    // An invalid type would pass the Site test below as "not a site" and put two levels into the
    // shared project.
    VESK_CHECK(configs.GetBuildingType() != BuildingType::Invalid, "buildingType非法", return false);

    CollaborationLevelConfigSet levels;
    levels.SetHostBuildingId(configs.GetHostBuildingId());
    levels.SetId(NewId());
    levels.SetModifier(rox::IUserAuthorization::Get()->GetUserName());
    levels.GetLevelConfigsFW().push_back({NewId(), Tr(L"1F"), 0});
    // A site gets 1F at 0 only; any other type gets 1F at 0 and 2F at 3000.
    if (configs.GetBuildingType() != BuildingType::Site)
        levels.GetLevelConfigsFW().push_back({NewId(), Tr(L"2F"), DefaultStoreyHeight});

    std::wstring text;
    VESK_CHECK(WriteParseProjectConfigUtils::WriteLevelSet(levels, text), "fail to SerializeLevelSet", return false);
    rox::ItemError error;
    VESK_CHECK(project.CreateProjectItemConfig(error, configs.GetHostBuildingId(), rox::ConfigType::LevelSet, text),
               L"fail to CreateProjectItemConfig: " + std::to_wstring(error.code) + error.message, return false);
    return true;
}

} // namespace

// One pass serves both choices: the named building returns at once wherever it stands, while the
// first ordinary one is only remembered. With an ordinary building A followed by "1#楼", the answer
// is the id of "1#楼"; without that entry it is A's.
std::wstring GetDefaultBiludingItemId(const rox::ICollaborationProject& project)
{
    const std::optional<BuildingList> buildings = BuildingList::Fetch(project);
    VESK_CHECK(buildings, "获取默认协同楼层配置失败", return {});

    std::wstring firstOrdinary;
    for (const rox::ProjectItemConfig& item : buildings->items) {
        CollaborationBuildingConfig building;
        // An entry that cannot be parsed is passed over, so it does not cost the project its
        // default building.
        if (!WriteParseProjectConfigUtils::ParseBuilding(item.content, building))
            continue;
        if (building.GetName() == L"1#楼")
            return item.id;
        if (firstOrdinary.empty() && building.GetBuildingType() == BuildingType::Ordinary)
            firstOrdinary = item.id;
    }
    VESK_CHECK(!firstOrdinary.empty(), "就没一个正常的子项吗", return {});
    return firstOrdinary;
}

std::optional<std::wstring> AssociateBuilding(rox::ICollaborationProject& project, const std::wstring& datasetId)
{
    CollaborationBuildingsDialog::HasCollaborationSettingPermission(&project, /*refresh=*/true);

    std::vector<std::wstring> buildingIds;
    // A failed query ends here instead of opening the dialog, since the work unit may already have
    // a building. Where several are associated, the first is taken.
    if (!project.GetDatasetBuildingIds(datasetId, buildingIds))
        return std::nullopt;
    if (!buildingIds.empty())
        return buildingIds.front();

    const std::optional<std::wstring> picked = LetUserPickBuilding(project);
    // The pick counts only once the cloud has accepted it. After a cancel the association is not
    // attempted.
    return picked && project.AssociateDatasetBuilding(datasetId, *picked) ? picked : std::nullopt;
}

bool LoadBuilding(const rox::ICollaborationProject& project, tund::IDocument& document, const std::wstring& buildingId)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&document);
    // The id alone is not enough: the configs must also have a valid building element in this
    // document, otherwise the building is loaded again.
    if (configs && configs->GetBuildingElementId().IsValid() && configs->GetHostBuildingId() == buildingId)
        return true;

    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"加载子项"));
    // The commit is reached only after a successful load; after a failed one the transaction goes
    // out of scope uncommitted.
    return ICollaborationProjectConfigs::Create(&document)->LoadBuilding(&project, buildingId) && transaction->Commit();
}

bool InitLevelConfig(rox::ICollaborationProject& project, tund::IDocument& document, bool firstLoad)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&document);
    VESK_CHECK(configs, "pProjectConfig为空", return false);
    VESK_CHECK(!configs->GetHostBuildingId().empty(), "buildingId为空", return false);
    // The defaults are created only when the cloud reports no levels for the building. This has to
    // come before the local load below, which needs a level set to fetch.
    VESK_CHECK(ProjectConfigUtils::IsRemoteLevelConfigInitialized(configs->GetHostBuildingId(), &project) ||
                   CreateDefaultProjectLevelsForBuilding(*configs, project),
               "fail to CreateDefaultProjectLevelsForBuilding", return false);

    auto status = ProjectConfigVersionStatus::UpToDate;
    // A failed status query is tolerated if the document already holds a level set, so a work unit
    // set up earlier can still open.
    VESK_CHECK(ProjectConfigUtils::GetLevelConfigVersionStatus(&document, &project, status) ||
                   configs->GetLevelConfigSet(),
               "获取标高版本状态失败", return false);
    // Newer levels in the cloud also end here with true. Replacing existing levels is left to
    // OfferLevelUpdate, which asks the user.
    if (status != ProjectConfigVersionStatus::NotInitialized)
        return true;

    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"初始化本地标高配置"));
    VESK_CHECK(CollaborationCommandUtils::LoadProjectLevelConfigs(&project, &document, firstLoad) ==
                   ProjectItemUpdateResult::Success,
               "初始化失败", return false);
    return transaction->Commit();
}

bool InitCoordinate(const rox::ICollaborationProject& project, tund::IDocument& document)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&document);
    VESK_CHECK(configs, "pProjectConfig为空", return false);

    auto status = ProjectConfigVersionStatus::UpToDate;
    VESK_CHECK(ProjectConfigUtils::GetCoordinateConfigVersionStatus(&document, &project, status) ||
                   configs->GetCoordinateConfig(),
               "获取坐标版本状态失败", return false);
    if (status != ProjectConfigVersionStatus::NotInitialized)
        return true;

    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"初始化本地坐标配置"));
    ProjectItemUpdateResult result = CollaborationCommandUtils::LoadProjectCoordinateConfigs(&project, &document);
    // A site needs its custom coordinate as well. Both loads share one transaction and one result,
    // so if either fails neither is committed.
    if (result == ProjectItemUpdateResult::Success && configs->GetBuildingType() == BuildingType::Site)
        result = CollaborationCommandUtils::LoadProjectCustomCoordinate(&project, &document);
    return result == ProjectItemUpdateResult::Success && transaction->Commit();
}

} // namespace vesk
