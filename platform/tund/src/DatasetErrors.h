#pragma once

#include <string>

namespace tund {

/// The JSON of the error code for content that cannot be read as a document.
std::string UnreadableContentError(const std::wstring& reason);

} // namespace tund
