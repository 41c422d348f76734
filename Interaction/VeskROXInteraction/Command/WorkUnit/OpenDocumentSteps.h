#pragma once

#include <string>

namespace rox {
class ICollaborationProject;
}
namespace tund {
class IDocument;
}

// Brings a work unit that has just been loaded in line with its project.
namespace vesk {

/// Hides the elements of every hidden link.
bool SetLinkElementVisibility(tund::IDocument& document);

/// Downloads the project's components. Only a notification tells how that went.
void SyncProjectComponents(const std::wstring& projectId);

/// Brings the project's specialty settings up to date on this machine, and loads them. False when this
/// machine could not keep them, and the document did not get them; where the disk refused them, `reason`
/// says why.
bool UpdateProjectSetting(tund::IDocument& document, std::wstring* reason = nullptr);

/// Loads the specialty settings as they are on this machine. What was done before can no longer be undone.
bool LoadSpecialtySettings(tund::IDocument& document);

/// Offers each update that the project's coordinate, levels, grids and components call for. Grids that
/// the document has never had are loaded unasked.
void OfferProjectUpdates(const rox::ICollaborationProject& project, tund::IDocument& document);

} // namespace vesk
