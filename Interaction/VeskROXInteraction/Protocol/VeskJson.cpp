/*
 * Parses JSON from outside, writes values back as text and reads typed members. ParseJson screens
 * the raw text and then fills a document. JsonObject is a view on a value of such a document, and
 * its getters go through Member, which gives a null value for what is absent. A missing member and
 * one of the wrong type thus look the same to the caller. The document has to outlive the views.
 */
#include "Protocol/VeskJson.h"

#include <tund/StringUtil.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

namespace vesk {
namespace {

/// rapidjson 1.1 overflows on a number such as 0.0000000001e-2147483639 and then reads out of bounds.
bool HasExtremeExponent(const char* text)
{
    // Eight digits make at most 99999999, which fits an int with room to spare. Digits are
    // counted, not valued, so 1e-000000001 is refused too.
    constexpr std::size_t MaxExponentDigits = 8;
    // Inside a text, e-123456789 is plain characters and must pass.
    bool inString = false;
    for (const char* at = text; *at; ++at) {
        // An escaped quote must not end the text. The test of at[1] keeps the step from passing
        // the terminating NUL.
        if (inString && *at == '\\' && at[1])
            ++at;
        else if (*at == '"')
            inString = !inString;
        else if (!inString && (*at == 'e' || *at == 'E') && at[1] == '-' &&
                 std::strspn(at + 2, "0123456789") > MaxExponentDigits)
            return true;
    }
    return false;
}

bool IsWholeText(const rapidjson::Value& value)
{
    return std::memchr(value.GetString(), '\0', value.GetStringLength()) == nullptr;
}

} // namespace

// The NUL test comes first, since the exponent scan stops at a NUL. Parsing iteratively keeps deep
// nesting off the call stack. An empty text fails as well.
bool ParseJson(const std::string& text, rapidjson::Document& document)
{
    // Without the length, checking a character that is cut short would read past the end of the text.
    constexpr unsigned Flags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    // JSON has no place for a NUL outside of a text, where it is escaped. The parser takes one for the end
    // and would leave what follows it unread.
    return text.find('\0') == std::string::npos && !HasExtremeExponent(text.c_str()) &&
           !document.Parse<Flags>(text.data(), text.size()).HasParseError();
}

std::string JsonValueToString(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

bool HoldsNul(const rapidjson::Value& value)
{
    // Without recursion, since a parsed text may be nested a million deep.
    std::vector<const rapidjson::Value*> pending{&value};
    while (!pending.empty()) {
        // Refers to the value in the tree, not to the slot in the vector, so it stays valid after
        // pop_back.
        const rapidjson::Value& next = *pending.back();
        pending.pop_back();
        if (next.IsString() && !IsWholeText(next))
            return true;
        if (next.IsArray()) {
            for (const rapidjson::Value& element : next.GetArray())
                pending.push_back(&element);
        } else if (next.IsObject()) {
            for (const auto& member : next.GetObject()) {
                pending.push_back(&member.name);
                pending.push_back(&member.value);
            }
        }
    }
    return false;
}

JsonObject::JsonObject(const rapidjson::Value& value)
    : m_object(value.IsObject() ? &value : nullptr)
{}

const rapidjson::Value& JsonObject::Member(const char* key) const
{
    // A default value is null and fails the type tests of the getters. Asking an empty object for
    // Object("position").Number("x") therefore gives nothing and needs no check in between.
    static const rapidjson::Value missing;
    if (!m_object)
        return missing;
    // Of a key that occurs twice, FindMember returns the first.
    const auto member = m_object->FindMember(key);
    return member == m_object->MemberEnd() ? missing : member->value;
}

std::optional<std::string> JsonObject::Text(const char* key) const
{
    const rapidjson::Value& value = Member(key);
    return value.IsString() && IsWholeText(value) ? std::optional<std::string>(value.GetString()) : std::nullopt;
}

std::optional<std::wstring> JsonObject::WideText(const char* key) const
{
    const std::optional<std::string> text = Text(key);
    return text ? std::optional(tund::StringUtil::ToWString(*text)) : std::nullopt;
}

// 5 is taken; 5.0, "5" and 2147483648 count as missing.
std::optional<int> JsonObject::Int(const char* key) const
{
    const rapidjson::Value& value = Member(key);
    return value.IsInt() ? std::optional(value.GetInt()) : std::nullopt;
}

std::optional<double> JsonObject::Number(const char* key) const
{
    const rapidjson::Value& value = Member(key);
    return value.IsNumber() ? std::optional(value.GetDouble()) : std::nullopt;
}

std::optional<bool> JsonObject::Bool(const char* key) const
{
    const rapidjson::Value& value = Member(key);
    return value.IsBool() ? std::optional(value.GetBool()) : std::nullopt;
}

JsonObject JsonObject::Object(const char* key) const
{
    return JsonObject(Member(key));
}

// The views point at the elements of the array and keep their order and count. An empty array
// gives an empty list, which is not the same as nothing.
std::optional<std::vector<JsonObject>> JsonObject::Objects(const char* key) const
{
    const rapidjson::Value& array = Member(key);
    if (!array.IsArray())
        return std::nullopt;
    return std::vector<JsonObject>(array.Begin(), array.End());
}

std::optional<std::vector<std::string>> JsonObject::Texts(const char* key) const
{
    const rapidjson::Value& array = Member(key);
    if (!array.IsArray())
        return std::nullopt;

    std::vector<std::string> texts;
    for (const rapidjson::Value& element : array.GetArray()) {
        if (!element.IsString() || !IsWholeText(element))
            return std::nullopt;
        texts.emplace_back(element.GetString());
    }
    return texts;
}

} // namespace vesk
