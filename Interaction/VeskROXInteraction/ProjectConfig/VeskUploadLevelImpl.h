#pragma once

namespace tund {
class IDocument;
}

namespace vesk {

class CollaborationLevelConfigSet;

class UploadLevelImpl
{
public:
    /// Makes the document's levels the next level set of its building, and records the new version in
    /// one undo step. Refuses, telling the user, when the cloud holds a newer set. `created` is given the
    /// set as sent when this call made the building's first one, also when a later step fails.
    static bool UploadLevel(tund::IDocument* document, CollaborationLevelConfigSet* created = nullptr);
};

} // namespace vesk
