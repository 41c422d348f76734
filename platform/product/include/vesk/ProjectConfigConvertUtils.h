#pragma once

#include <string>

namespace rox {
class ICollaborationProject;
}
namespace tund {
class IDocument;
}

/// Older projects keep a building's levels as a table of storey heights. Their documents have
/// the levels, but no record of them.
namespace vesk::ProjectConfigConvertUtils {

bool GetIsNeedConvertOldCloudConfig(const rox::ICollaborationProject* project, const std::wstring& buildingId);

/// Stores the level set as the next version. True also when somebody else has done so meanwhile.
bool ConvertOldCloudConfigToNew(rox::ICollaborationProject* project, const std::wstring& buildingId);

/// True only when this very call converted the table.
bool ConvertOldCloudConfigToNewForce(rox::ICollaborationProject* project, const std::wstring& buildingId);

/// Records the levels of a document that has no level set, yet holds exactly the levels of the
/// building's converted table. For any other document it is not needed: true, `converted` stays.
bool ConvertOldLocalConfigToNew(tund::IDocument* document, const std::wstring& buildingId,
                                const rox::ICollaborationProject* project, bool& converted);

} // namespace vesk::ProjectConfigConvertUtils
