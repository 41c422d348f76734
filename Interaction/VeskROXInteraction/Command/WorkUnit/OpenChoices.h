#pragma once

#include "VeskExport.h"

#include <tund/DebugMode.h>
#include <vesk/CollaborationMessageBox.h>

namespace tund {
extern VESK_EXPORT const DebugMode DEBUG_MODE_CloseAskReadOnlyPermission;
extern VESK_EXPORT const DebugMode DEBUG_MODE_CloseAutoSave;
} // namespace tund

// What is settled with the cloud and the user before a work unit is loaded.
namespace vesk {

/// Failed: the service could not answer, and the user has been told why.
enum class OpenMode { Cancelled, Editing, ReadOnly, Failed };

/// Takes the edit permission. Where another application has it, or it cannot be had, the user decides.
OpenMode RequestEditPermission(const std::wstring& datasetId);

/// Asks only when the cache holds unsent work that the cloud has not overtaken. The local copy sets
/// `version`; the cloud's drops that work. None cancels the open.
DatasetCacheClickButton ChooseDatasetCache(const std::wstring& datasetId, int& version);

} // namespace vesk
