#pragma once

#include <optional>
#include <string>

namespace rox {
class ICollaborationProject;
}
namespace tund {
class IDocument;
} // namespace tund

// Gives a work unit that is being opened its building, and that building's levels and coordinate.
// What is changed in the cloud stays when a later step fails.
namespace vesk {

/// "1#楼", else the first ordinary building, else the empty id.
std::wstring GetDefaultBiludingItemId(const rox::ICollaborationProject& project);

/// The work unit's building, which the user picks if it has none. Nothing after a cancel or a failure.
std::optional<std::wstring> AssociateBuilding(rox::ICollaborationProject& project, const std::wstring& datasetId);

/// Leaves a document that holds the building untouched.
bool LoadBuilding(const rox::ICollaborationProject& project, tund::IDocument& document, const std::wstring& buildingId);

/// Both act only on a document that has never loaded the configuration. A building without levels is
/// given the default ones first. A first load deletes the document's levels with what stands on them.
bool InitLevelConfig(rox::ICollaborationProject& project, tund::IDocument& document, bool firstLoad);
bool InitCoordinate(const rox::ICollaborationProject& project, tund::IDocument& document);

} // namespace vesk
