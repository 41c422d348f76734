#include "Link/VeskCollaborationDatasetUtil.h"

#include "VeskGuard.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/ILinkDocument.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationProjectMapping.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace vesk {
namespace {

using Project = rox::ICollaborationProject;

/// The latest coordinate of a linked work unit's building. A work unit without a building has no item.
struct LinkedCoordinate
{
    std::wstring datasetId;
    std::optional<rox::ProjectItemConfig> item;
};

std::optional<LinkedCoordinate> FetchLinkedCoordinate(const Project& project, const std::wstring& datasetId)
{
    const std::string id =
        rox::ICollaborationProjectManager::Get()->GetDatasetDescription(tund::StringUtil::ToString(datasetId)).id;
    VESK_CHECK(!id.empty(), "获取工作单元信息失败!", return std::nullopt);

    LinkedCoordinate linked{tund::StringUtil::ToWString(id), std::nullopt};
    std::vector<std::wstring> buildingIds;
    if (!project.GetDatasetBuildingIds(linked.datasetId, buildingIds))
        return std::nullopt;
    if (buildingIds.empty())
        return linked;

    VESK_CHECK(
        project.GetLatestProjectItemConfig(buildingIds.front(), rox::ConfigType::Coordinate, linked.item.emplace()),
        "fail to GetLatestProjectItemConfig", return std::nullopt);
    return linked;
}

std::optional<tund::Matrix4d> ParseTransform(const rox::ProjectItemConfig& item)
{
    CollaborationCoordinateConfig coordinate;
    VESK_CHECK(WriteParseProjectConfigUtils::ParseCoordinate(item.content, coordinate), "fail to ParseCoordinate",
               return std::nullopt);
    return ProjectConfigUtils::GetTransform(coordinate);
}

/// The identity where either side has no coordinate; nothing where one has, but it cannot be read.
std::optional<tund::Matrix4d> CalculateTransform(const Project& project, const tund::IDocument* document,
                                                 const LinkedCoordinate& linked)
{
    const tund::Matrix4d identity = tund::Matrix4d::CreateIdentityMatrix4d();
    if (!linked.item)
        return identity;
    const std::optional<tund::Matrix4d> linkedToWorld = ParseTransform(*linked.item);
    if (!linkedToWorld)
        return std::nullopt;

    const ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::Get(document);
    VESK_CHECK(configs, "pProjectConfig is null", return identity);
    const CollaborationCoordinateConfig* host = configs->GetCoordinateConfig();
    VESK_CHECK(host, "pCoordConfig is null", return identity);

    rox::ProjectItemConfig hostItem;
    VESK_CHECK(project.GetProjectItemConfig(host->GetHostBuildingId(), rox::ConfigType::Coordinate, host->GetVersion(),
                                            hostItem),
               "fail to GetProjectItemConfig", return std::nullopt);
    std::optional<tund::Matrix4d> hostTransform = ParseTransform(hostItem);
    if (!hostTransform)
        return std::nullopt;
    VESK_CHECK(hostTransform->MakeInverse(), "fail to MakeInverse", return std::nullopt);
    return *linkedToWorld * *hostTransform;
}

bool RecordVersion(tund::ILinkDocumentElement& link, const LinkedCoordinate& linked)
{
    using Item = LinkedDatasetProjectCoordinateMappingItem;

    if (!linked.item)
        return true;
    CollaborationProjectMapping* mapping = CollaborationProjectMapping::GetFW(link.GetDocument());
    VESK_CHECK(mapping, "pProjectMapping is null", return false);

    const int version = linked.item->version;
    if (auto* item = dynamic_cast<Item*>(mapping->GetProjectMappingItemFW(linked.datasetId)))
        item->SetCoordinateVersion(version);
    else
        mapping->AddProjectMappingItem(std::make_unique<Item>(version, linked.datasetId, link.GetElementId()));
    return true;
}

void SetTransformRights(tund::ILinkDocumentElement& link, bool granted)
{
    for (const auto right : {tund::ElementRight::Move, tund::ElementRight::Rotate, tund::ElementRight::Mirror})
        link.GetStatus().SetRight(right, granted);
}

void Place(tund::ILinkDocumentElement& link, const tund::Matrix4d& transform)
{
    tund::Matrix4d backToOrigin = link.GetTransform();
    backToOrigin.MakeInverse();
    SetTransformRights(link, true);
    link.ApplyTransform(backToOrigin);
    link.ApplyTransform(transform);
    SetTransformRights(link, false);
}

} // namespace

tund::Matrix4d CollaborationDatasetUtil::CalculateLinkedDatasetToHostDatasetLatestTransformMat(
    const Project* project, const tund::IDocument* document, const std::wstring& datasetId)
{
    const tund::Matrix4d identity = tund::Matrix4d::CreateIdentityMatrix4d();
    VESK_CHECK(project, "pProject为空", return identity);
    VESK_CHECK(document, "pDoc为空", return identity);
    const std::optional<LinkedCoordinate> linked = FetchLinkedCoordinate(*project, datasetId);
    return linked ? CalculateTransform(*project, document, *linked).value_or(identity) : identity;
}

bool CollaborationDatasetUtil::AddOrUpdateLinkedDatasetCoordinateMappingItem(const Project* project,
                                                                             tund::IDocument* document,
                                                                             const std::wstring& datasetId)
{
    VESK_CHECK(project, "pProject为空", return false);
    VESK_CHECK(document, "pDoc为空", return false);
    tund::ILinkDocumentElement* link = GetLinkDocumentElementByDatasetId(document, datasetId);
    VESK_CHECK(link, "pLinkedDatasetElement为空", return false);
    const std::optional<LinkedCoordinate> linked = FetchLinkedCoordinate(*project, datasetId);
    return linked && RecordVersion(*link, *linked);
}

bool CollaborationDatasetUtil::UpdateLinkedDatasetCoordinate(const Project* project, tund::IDocument* document,
                                                             const std::wstring& datasetId)
{
    VESK_CHECK(project, "pProject为空", return false);
    VESK_CHECK(document, "pDoc为空", return false);
    tund::ILinkDocumentElement* link = GetLinkDocumentElementByDatasetId(document, datasetId);
    VESK_CHECK(link, "pLinkDocElement为空", return false);

    // One fetch serves both, so the version that is recorded is the one that the link is placed with.
    const std::optional<LinkedCoordinate> linked = FetchLinkedCoordinate(*project, datasetId);
    const auto transform = linked ? CalculateTransform(*project, document, *linked) : std::nullopt;
    if (!transform)
        return false;
    Place(*link, *transform);
    return RecordVersion(*link, *linked);
}

} // namespace vesk
