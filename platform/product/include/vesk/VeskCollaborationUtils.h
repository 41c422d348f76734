#pragma once

#include <cstdint>
#include <string>

namespace tund {
class IDocument;
}

namespace vesk::VeskCollaborationUtils {

/// True for a work unit that the cloud has no record of.
bool IsNewDataset(const tund::IDocument* document);

/// Whether the account may create another project. False when the cloud cannot be asked.
bool HasSurplusOfCollaborationQuota();

/// In bytes; 0 when the cloud cannot be asked.
std::uint64_t GetCurrentRemainingStorageSpace();

/// The platform's page for projects, quotas and account settings.
std::wstring GetCollabortionWorkStationUrl();

} // namespace vesk::VeskCollaborationUtils
