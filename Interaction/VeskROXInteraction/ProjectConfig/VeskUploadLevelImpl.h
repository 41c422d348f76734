#pragma once

namespace tund {
class IDocument;
}

namespace vesk {

class UploadLevelImpl
{
public:
    /// Makes the document's levels the next level set of its building, and records the new version in
    /// one undo step. Refuses, telling the user, when the cloud holds a newer set.
    static bool UploadLevel(tund::IDocument* document);
};

} // namespace vesk
