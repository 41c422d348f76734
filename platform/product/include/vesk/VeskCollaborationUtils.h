#pragma once

namespace tund {
class IDocument;
}

namespace vesk::VeskCollaborationUtils {

/// True for a work unit that the cloud has no record of.
bool IsNewDataset(const tund::IDocument* document);

} // namespace vesk::VeskCollaborationUtils
