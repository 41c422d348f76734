#pragma once

#include <vesk/CollaborationGridConfigSet.h>
#include <vesk/CollaborationLevelConfigSet.h>

#include <optional>
#include <string>

namespace rox {
class ICollaborationProject;
}
namespace tund {
class IDataset;
class IDocument;
} // namespace tund

namespace vesk {

/// The level set and the grid set that a try put into its building, as it sent them and with the version
/// they have there. Another try with the same document takes them up instead of sending them again.
struct SentConfigs
{
    std::optional<CollaborationLevelConfigSet> levels;
    std::optional<CollaborationGridConfigSet> grids;
};

/// What saving a new work unit and copying one have in common.
class CreateDatasetImpl
{
public:
    /// The project's name for one of rox::specialties, or the empty text. Nothing on a failure.
    static std::optional<std::wstring> GetSpecialty(const rox::ICollaborationProject& project, int key);

    /// Binds a work unit that was just created to its building: the document takes the building's record
    /// and coordinate, and the building takes the document's levels and grids. What was done before a
    /// failed upload stays. With `sent`, the sets in it are taken up rather than uploaded, and each set
    /// that this call uploads is added to it.
    static bool UploadProjectConfigAfterCreate(rox::ICollaborationProject& project, const tund::IDataset& dataset,
                                               tund::IDocument& document, const std::wstring& buildingId,
                                               SentConfigs* sent = nullptr);
};

} // namespace vesk
