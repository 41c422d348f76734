#pragma once

#include <string>

namespace yel::NoltModelViewTypeUtil {

/// What the user calls the views of one of tund::ViewTypeNames.
std::wstring GetModelViewTypeName(const std::wstring& viewType);

} // namespace yel::NoltModelViewTypeUtil
