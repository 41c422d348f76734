#pragma once

#include <rox/ICollaborationProject.h>

namespace zelt {
class ZeltProgressBar;
}

using VeskComponent = rox::ProjectComponent;

/// Brings the components of a cloud project's library into the product's databases.
namespace ComponentHttpUtils {

using Versions = std::map<std::wstring, int>;

/// The versions of each component, oldest first, by component id.
using ComponentLists = std::map<std::wstring, std::vector<VeskComponent>>;

inline constexpr int UpdateFailed = -1;
inline constexpr int DatabaseFailed = -2;

/// Downloads what the project's database lacks and makes each component's latest version the wanted
/// one. Answers the number of components that got a new version, or one of the two failures; where a
/// file could not be written, `reason` says why. The bar may be null.
int SyncComponentsToDb(zelt::ZeltProgressBar* progress, const std::wstring& projectId, std::wstring* reason = nullptr);

/// Enters only the ids of the project's components, so that no family is taken for a foreign one.
bool SyncComponentIdsToDb(const std::wstring& projectId);

/// Fetches the named components up to their given versions, or with no names all, and writes their
/// files into the folder.
bool GetProjectComponentListFromHttp(const std::wstring& projectId, const Versions& versions,
                                     const std::wstring& folder3D, ComponentLists& components);

/// A missing database is made first. Answers the number of components written, or DatabaseFailed.
int WriteComponentsToSql(const std::wstring& databasePath, const ComponentLists& components);

} // namespace ComponentHttpUtils

namespace ComponentSqlUtils {

/// Makes these the versions that documents should use. Answers their number, or DatabaseFailed.
int UpdateComponentVersionById(const std::wstring& projectId, const ComponentHttpUtils::Versions& versions);

} // namespace ComponentSqlUtils

namespace vesklud {

class ProjectLocalComponentService
{
public:
    static ProjectLocalComponentService* Get();

    /// Enters into the project's library the components that the current document uses and it lacks.
    bool SyncComponents(const std::wstring& projectId) const;
};

} // namespace vesklud
