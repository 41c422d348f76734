#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

namespace vesk {

using JsonAllocator = rapidjson::Document::AllocatorType;

/// The one way in which the add-in parses JSON: no text, however deep or malformed, can crash it. It
/// reads up to the first NUL and refuses invalid UTF-8.
bool ParseJson(const std::string& text, rapidjson::Document& document);

/// Compact, with the members in their stored order.
std::string JsonValueToString(const rapidjson::Value& value);

/// Whether a text or a member name at any depth holds a NUL. Where such a text went on as a C string, a
/// name or a path would pass as the shorter one before the NUL.
bool HoldsNul(const rapidjson::Value& value);

/// Reads the members of an object from outside. A member of another type counts as missing, and so does
/// a text that holds a NUL; a value that is no object has no members. It does not own the value.
class JsonObject
{
public:
    JsonObject() = default;
    explicit JsonObject(const rapidjson::Value& value);

    explicit operator bool() const { return m_object != nullptr; }

    std::optional<std::string> Text(const char* key) const;
    std::optional<std::wstring> WideText(const char* key) const;

    /// Written without fraction or exponent, and within 32 bits.
    std::optional<int> Int(const char* key) const;
    std::optional<double> Number(const char* key) const;
    std::optional<bool> Bool(const char* key) const;
    JsonObject Object(const char* key) const;

    /// The elements of an array. Those that are no objects test false.
    std::optional<std::vector<JsonObject>> Objects(const char* key) const;

    /// Nothing unless every element of the array is a text.
    std::optional<std::vector<std::string>> Texts(const char* key) const;

private:
    const rapidjson::Value& Member(const char* key) const;

    const rapidjson::Value* m_object = nullptr;
};

} // namespace vesk
