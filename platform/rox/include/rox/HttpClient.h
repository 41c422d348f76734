#pragma once

#include <string>

namespace rox {

/// Requests to the service that belong to none of the client's objects.
class HttpClient
{
public:
    /// For the owner of the work unit or of its project; the new owner is a member of the project.
    static bool updateDatasetOwner(const std::string& datasetId, const std::wstring& userId);

    /// For the project's owner. Takes everything in the project with it; a project that is gone already
    /// counts as deleted.
    static bool deleteProject(const std::wstring& projectId);
};

} // namespace rox
