#pragma once

#include <string>

namespace vesk {

/// The discipline of a work unit, numbered as the cloud numbers it.
enum class SpecialtyType { Unknown = 0, Architecture = 1, Structure = 2, Mep = 3 };

namespace VeskCollaborationWithNetworkUtils {
/// Unknown also when the cloud cannot be asked.
SpecialtyType GetSpecialtyTypeByDatasetId(const std::wstring& datasetId);
} // namespace VeskCollaborationWithNetworkUtils

} // namespace vesk
