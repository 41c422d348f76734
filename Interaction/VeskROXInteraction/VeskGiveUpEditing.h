#pragma once

namespace tund {
class IDataset;
}

namespace vesk {

/// When another application has taken the work unit's permission, its document can no longer be saved, whether
/// that one still holds it or has closed the work unit since: the edits that have not reached the cloud become a
/// rescued copy, whatever automatic caching says, and the document turns read-only, which the window and the page
/// show. Where the edits cannot be written, the person is told why, and it stays as it is, so that closing it still
/// asks. A document also stays as it is while its permission cannot be asked after, once its user may no longer edit
/// the work unit at all, and while the permission is free and the cloud has no version, since the next save takes it
/// then. True when it turned read-only.
bool GiveUpEditingIfTaken(tund::IDataset& dataset);

} // namespace vesk
