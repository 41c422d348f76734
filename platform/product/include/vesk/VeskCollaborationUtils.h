#pragma once

#include <cstdint>
#include <string>

namespace tund {
class IDocument;
class ILinkDocumentElement;
class IModelView;
} // namespace tund

namespace vesk::VeskCollaborationUtils {

/// True for a work unit that the cloud has no record of.
bool IsNewDataset(const tund::IDocument* document);

/// Whether the account may create another project. False when the cloud cannot be asked.
bool HasSurplusOfCollaborationQuota();

/// In bytes; 0 when the cloud cannot be asked.
std::uint64_t GetCurrentRemainingStorageSpace();

/// The platform's page for projects, quotas and account settings.
std::wstring GetCollabortionWorkStationUrl();

/// A view works in the discipline of its work unit. A link of another one becomes part of its underlay.
void SetUnderlayByCurrentviewDisciplineMode(tund::IModelView* view, const tund::ILinkDocumentElement& link);

} // namespace vesk::VeskCollaborationUtils
