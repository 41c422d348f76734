#include "ROXSettings/VeskCollaborationJournalState.h"

#include <rox/HttpClient.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/StringUtil.h>

namespace vesk {
namespace {

std::vector<rox::DatasetDescription> CollectWorkUnits(const rox::ICollaborationProject& project)
{
    std::vector<rox::DatasetDescription> all;
    for (const auto& team : rox::ICollaborationTeamManager::Get()->GetTeams(project.GetProjectId())) {
        const std::vector<rox::DatasetDescription> ofTeam = team->GetDatasets();
        all.insert(all.end(), ofTeam.begin(), ofTeam.end());
    }
    return all;
}

} // namespace

CollaborationJournalState* CollaborationJournalState::Get()
{
    static CollaborationJournalState state;
    return &state;
}

bool CollaborationJournalState::AddDatasetIdMapping(const std::wstring& replayId, const std::wstring& name)
{
    return m_idsByName.emplace(name, replayId).second;
}

std::vector<std::wstring> CollaborationJournalState::GetMappedDatasetIds() const
{
    std::vector<std::wstring> ids;
    for (const auto& [name, id] : m_idsByName)
        ids.push_back(id);
    return ids;
}

std::wstring CollaborationJournalState::GetReplayDatasetId(const std::wstring& name, bool forLink) const
{
    if (const auto mapped = m_idsByName.find(name); !forLink && mapped != m_idsByName.end())
        return mapped->second;

    const auto project = rox::ICollaborationProject::Load(m_projectId);
    if (!project)
        return {};

    const rox::DatasetKind preferred = forLink ? rox::DatasetKind::Published : rox::DatasetKind::Unpublished;
    std::string secondBest;
    for (const rox::DatasetDescription& workUnit : CollectWorkUnits(*project)) {
        if (workUnit.name != name)
            continue;
        if (workUnit.kind == preferred)
            return tund::StringUtil::ToWString(workUnit.id);
        if (secondBest.empty())
            secondBest = workUnit.id;
    }
    return tund::StringUtil::ToWString(secondBest);
}

std::wstring CollaborationJournalState::GetDatasetName(const std::wstring& datasetId) const
{
    return rox::ICollaborationProjectManager::Get()->GetDatasetDescription(tund::StringUtil::ToString(datasetId)).name;
}

bool CollaborationJournalState::UpdateDatasetOwners(const std::wstring& projectId) const
{
    const auto project = rox::ICollaborationProject::Load(projectId);
    if (!project)
        return false;

    const std::wstring userId = rox::IUserAuthorization::Get()->GetUserId();
    for (const rox::DatasetDescription& workUnit : CollectWorkUnits(*project))
        rox::HttpClient::updateDatasetOwner(workUnit.id, userId);
    return true;
}

} // namespace vesk
