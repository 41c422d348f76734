/*
 * Holds two ids and a map in memory; each setter replaces its own value only, so a new project id
 * leaves the old work unit id and map standing.
 */
#pragma once

#include <map>
#include <string>

namespace vesk {

/// The project and the work unit that the product's component services work for.
class CollaborationProjectSettingForPS
{
public:
    using IdMap = std::map<std::wstring, std::wstring>;

    static CollaborationProjectSettingForPS* Instance();

    const std::wstring& GetWorkingProjectId() const { return m_projectId; }
    void SetWorkingProjectId(const std::wstring& projectId) { m_projectId = projectId; }
    const std::wstring& GetWorkingDatasetId() const { return m_datasetId; }
    void SetWorkingDatasetId(const std::wstring& datasetId) { m_datasetId = datasetId; }
    // The reference is to the member itself, so a later set changes what its holder sees.
    const IdMap& GetComponentIdAndPublicIdMap() const { return m_publicIds; }
    void SetComponentIdAndPublicIdMap(IdMap publicIds) { m_publicIds = std::move(publicIds); }

private:
    std::wstring m_projectId;
    std::wstring m_datasetId;
    IdMap m_publicIds;
};

} // namespace vesk
