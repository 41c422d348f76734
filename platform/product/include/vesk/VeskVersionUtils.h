#pragma once

#include <string>

namespace vesk {

enum class VersionInfoKey { Major = 0, Minor = 1 };

/// A version is up to four numbers joined by dots.
namespace VeskVersionUtils {

std::wstring GetProductVersion();

/// The text of one part of the version; empty when it has no such part.
std::wstring InferVersion(const std::wstring& version, VersionInfoKey key);

/// Whether the text is a version that this product can be updated to or from.
bool ValidateAuthorizationType(const std::wstring& version);

/// Above 0 for a newer version than the product's, below 0 for an older or a malformed one.
int CompareToProductVersion(const std::wstring& version);

} // namespace VeskVersionUtils
} // namespace vesk
