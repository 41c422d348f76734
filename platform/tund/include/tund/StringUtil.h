#pragma once

#include <string>
#include <vector>

/// Narrow text is UTF-8.
namespace tund::StringUtil {

std::string ToString(const std::wstring& text);
std::wstring ToWString(const std::string& text);
std::wstring TrimSpace(const std::wstring& text);

/// The parts between the separators; empty ones are dropped.
std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator);

/// Puts the arguments, in order, in place of each "%s". A "%s" inside an argument stays.
std::wstring FormatWString(const std::wstring& format, const std::vector<std::wstring>& arguments);

} // namespace tund::StringUtil
