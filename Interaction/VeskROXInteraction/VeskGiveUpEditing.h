#pragma once

namespace tund {
class IDataset;
}

namespace vesk {

/// When another application has taken the work unit's permission, its document can no longer be saved: the
/// edits that have not reached the cloud become a rescued copy, whatever automatic caching says, and the
/// document turns read-only, which the window and the page show. Where the edits cannot be written, the person is
/// told why, and it stays as it is, so that closing it still asks. A permission that nobody holds may still be
/// taken, so that document stays as it is too. True when it turned read-only.
bool GiveUpEditingIfTaken(tund::IDataset& dataset);

} // namespace vesk
