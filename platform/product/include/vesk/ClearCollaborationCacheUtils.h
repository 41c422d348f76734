#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Keeps the copies of work units from filling the disk.
namespace vesk::ClearCollaborationCacheUtils {

/// The free space of the cache's disk in GiB. False when it cannot be told.
bool GetCollaborationCacheFreeSpace(double& gibibytes);

/// Removes the copies that were not used for `ageSeconds`. Those of the spared work units stay, as do
/// open ones and those with work that is not yet uploaded.
bool ClearCollaborationCache(const std::vector<std::string>& sparedDatasetIds, std::int64_t ageSeconds);

/// Says that the disk is nearly full and that the cache is about to be cleaned.
void ShowForceClearMessageBoard();

/// Both are true when the user wants the cache cleaned.
bool ShowClearMessageWhenFreeSpaceLessThanThreshold2();
bool ShowInquiryMessage();

void ShowMessageForFailDueToOtherReason(const std::wstring& text);

} // namespace vesk::ClearCollaborationCacheUtils
