#pragma once

#include <rox/ICollaborationProject.h>

namespace rox {

class ICollaborationProjectManager
{
public:
    static ICollaborationProjectManager* Get();

    /// A project of the user's own, with the buildings "1#楼", "2#楼", "地库" and the whole-site one.
    /// It takes `projectId` unless that is empty, and writes its id there. Null on failure.
    std::shared_ptr<ICollaborationProject> CreateProject(const std::wstring& name, std::wstring& projectId);

    /// The projects that the user is a member of, without the samples.
    std::vector<std::shared_ptr<ICollaborationProject>> GetProjects() const;

    /// Null on failure.
    std::shared_ptr<ICollaborationProject> GetProjectOfDataset(const std::string& datasetId) const;
    std::shared_ptr<ICollaborationProject> GetProjectOfDataset(const std::string& datasetId, ErrorCode& error) const;

    /// Empty on failure. Without network or session, a work unit that was opened here is still
    /// described, from the cache, while the error is reported.
    DatasetDescription GetDatasetDescription(const std::string& datasetId) const;
    DatasetDescription GetDatasetDescription(const std::string& datasetId, ErrorCode& error) const;

    /// For its owner or the project's, while nobody else edits it. True when it is gone, also already.
    bool DeleteDataset(const std::string& datasetId, ErrorCode& error);
};

} // namespace rox
