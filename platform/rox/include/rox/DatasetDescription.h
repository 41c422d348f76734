#pragma once

#include <cstdint>
#include <string>

namespace rox {

/// A work unit is of the second kind once it has a published version, which others can link.
enum class DatasetKind { Unpublished = 1, Published = 2 };

/// The cloud's record of a work unit. Both ids hold the same value, and are empty for an unknown one.
struct DatasetDescription
{
    std::string id;
    std::string datasetId; ///< The id that the host loads the work unit by.
    std::wstring name;
    std::int64_t createTime = 0;
    std::wstring projectId;
    std::wstring description;
    std::wstring specialty; ///< One of the names of ICollaborationProject::GetSpecialtyTypes.
    std::wstring teamId;
    std::wstring ownerId;
    DatasetKind kind = DatasetKind::Unpublished;
    int version = 0;         ///< The latest, saved or published.
    std::wstring templateId; ///< Empty unless it starts from one of the project's templates.
};

} // namespace rox
