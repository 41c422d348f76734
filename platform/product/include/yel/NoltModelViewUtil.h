#pragma once

#include <string>

namespace tund {
class IDocument;
class IModelView;
} // namespace tund

namespace yel::NoltModelViewUtil {

/// Null when the document has no view of that type and name.
tund::IModelView* FindViewByName(const tund::IDocument* document, const std::wstring& viewType,
                                 const std::wstring& name);

} // namespace yel::NoltModelViewUtil
