#pragma once

#include <vesk/VeskRoxUtils.h>

namespace vesk {

/// Words the error of a failed load of a link as the client's errors are worded; Retry when the user
/// asks for another try. The handler that the link and the update hand to the product's load.
RetType ReportLinkLoadError(const std::string& errorText, const std::wstring& failure);

/// Shows why the product refused to load a link, through the translator. The other handler of that load.
void ReportLinkRefusal(const std::wstring& refusal);

} // namespace vesk
