#pragma once

namespace tund {
class IDocument;
}

namespace vesk {

class UploadGridImpl
{
public:
    /// Makes the document's grids the next grid set of its building, and records the new version in
    /// one undo step. Refuses, telling the user, when the cloud holds a newer set.
    static bool UploadGrid(tund::IDocument* document);
};

} // namespace vesk
