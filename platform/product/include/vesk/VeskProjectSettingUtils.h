#pragma once

#include <vesk/IVeskDataset.h>

namespace tund {
class IDocument;
}

/// Load the working work unit's settings into a document, inside the caller's transaction.
namespace vesk::VeskProjectSettingFamilyUtils {

/// All setting lists and the system types, into the current document. Types that it uses stay.
void LoadSettingListToProject();
void LoadObjectStyle(tund::IDocument* document);
void LoadDisplayAndPickFilterForSystemType(tund::IDocument* document);

} // namespace vesk::VeskProjectSettingFamilyUtils

namespace VeskProjectSettingUpdateUtils {

/// False only when the settings are known to be of another version than the project's.
bool CheckUpdate(const vesk::IVeskDataset& dataset);

/// The same, but such settings are first replaced by the project's. Where they cannot be written, `reason` says why.
bool CheckUpdate(vesk::IVeskDataset& dataset, const vesk::RecoverDataInfo& recover, std::wstring* reason = nullptr);

void RefreshDisplayAndPickFilterSystemTypeTree(tund::IDocument* document);

} // namespace VeskProjectSettingUpdateUtils
