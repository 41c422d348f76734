#pragma once

#include <rox/DatasetDescription.h>
#include <rox/ErrorCode.h>

#include <vector>

namespace rox {

/// A group of work units within a project.
class ICollaborationTeam
{
public:
    ICollaborationTeam(std::wstring id, std::wstring name);

    const std::wstring& GetId() const { return m_id; }
    const std::wstring& GetName() const { return m_name; }

    /// In the order of their creation; empty on failure.
    std::vector<DatasetDescription> GetDatasets() const;
    std::vector<DatasetDescription> GetDatasets(ErrorCode& error) const;

private:
    std::wstring m_id;
    std::wstring m_name;
};

class ICollaborationTeamManager
{
public:
    static ICollaborationTeamManager* Get();

    /// Null on failure.
    std::shared_ptr<ICollaborationTeam> CreateTeam(const std::wstring& name, const std::wstring& projectId);

    std::vector<std::shared_ptr<ICollaborationTeam>> GetTeams(const std::wstring& projectId) const;
    std::vector<std::shared_ptr<ICollaborationTeam>> GetTeams(const std::wstring& projectId, ErrorCode& error) const;
};

} // namespace rox
