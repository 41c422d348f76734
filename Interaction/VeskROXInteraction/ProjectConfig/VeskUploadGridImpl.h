#pragma once

namespace tund {
class IDocument;
}

namespace vesk {

class CollaborationGridConfigSet;

class UploadGridImpl
{
public:
    /// Makes the document's grids the next grid set of its building, and records the new version in
    /// one undo step. Refuses, telling the user, when the cloud holds a newer set. `created` is given the
    /// set as sent when this call made the building's first one, also when a later step fails.
    static bool UploadGrid(tund::IDocument* document, CollaborationGridConfigSet* created = nullptr);
};

} // namespace vesk
