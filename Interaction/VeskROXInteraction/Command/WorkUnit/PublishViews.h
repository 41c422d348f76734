#pragma once

#include <tund/ElementId.h>

#include <optional>
#include <string>
#include <vector>

namespace tund {
class IDocument;
}

// The views that go with a published version, for those who link it.
namespace vesk {

struct ViewSelection
{
    std::vector<tund::ElementId> views;
    bool changed = false; ///< Against the views that have link views now.
    std::wstring note;
};

/// Asks for the views and the version's note. Nothing when the user cancels.
std::optional<ViewSelection> SelectViews(tund::IDocument& document, const std::wstring& projectName);

/// Replaces the document's link views by those of the given views. After a failure the old ones stay.
bool UploadLinkView(tund::IDocument& document, const std::vector<tund::ElementId>& views);

} // namespace vesk
