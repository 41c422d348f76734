#pragma once

#include "VeskExport.h"

#include <tund/DebugMode.h>

namespace rox {
class ICollaborationProject;
}

namespace tund {
class IDataset;
class IDocument;

extern VESK_EXPORT const DebugMode DEBUG_MODE_CloseCheckProjectSetting;
} // namespace tund

// What has to hold before a work unit is written back. A check that refuses has told the user why;
// telling the page is left to the caller.
namespace vesk {

enum class UploadKind { Save, Publish };

/// With an expired session, the checks below would blame the permission or the account.
bool CheckSession();

/// Whether this application still holds the edit permission. For a work unit that has no content in
/// the cloud yet, a free permission is taken. A document whose permission another has taken becomes read-only,
/// its edits kept as a rescued copy.
bool CheckEditTokenOrTurnReadOnly(tund::IDataset& dataset, UploadKind kind);

bool CheckEditMode(const tund::IDocument& document);

/// No check but a repair: deletes, unasked, what lies outside the largest extent that the platform allows.
void CheckDocValidateData(tund::IDocument& document);

/// Whether the document has the latest building, levels, grids and coordinate of its project.
bool CheckConfigVersions(const rox::ICollaborationProject& project, const tund::IDocument& document);

/// Whether the document's levels, grids and coordinate are free of changes that were never uploaded.
/// It must have loaded a level set.
bool CheckUnpublishedChanges(const rox::ICollaborationProject& project, const tund::IDocument& document);

/// Whether the specialty settings are the project's. If so, the project also gets the components it lacks.
bool CheckProjectSetting(const std::wstring& projectId);

} // namespace vesk
