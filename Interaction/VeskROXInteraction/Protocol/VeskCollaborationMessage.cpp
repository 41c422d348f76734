/*
 * Turns the messages exchanged with the page into JSON and back, and fills their member lists.
 * Outgoing, the helper's Add methods append values to the lists, and ToJsonString streams
 * everything through a writer without building a tree. Incoming, FromJsonString parses into the
 * message's document and moves the values out of its tree into the lists. Texts and nested values
 * live in that document's memory, so they must not outlive the message.
 */
#include "Protocol/VeskCollaborationMessage.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vesk {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Drops the key together with the text, so the page sees an absent member rather than an empty
// one.
void WriteText(JsonWriter& writer, const char* key, const std::string& text)
{
    if (text.empty())
        return;
    writer.Key(key);
    writer.String(text.c_str());
}

void WriteMembers(JsonWriter& writer, const char* key, const CollaborationMessage::Members& members)
{
    if (members.empty())
        return;
    writer.Key(key);
    writer.StartObject();
    for (const auto& [name, value] : members) {
        writer.Key(name.c_str());
        value.Accept(writer);
    }
    writer.EndObject();
}

// Hands out each value as mutable, so that a visitor can move it out of the tree. The type test
// comes first because GetObject may only be called on an object.
template <class Visit>
void ForEachMember(rapidjson::Value& object, Visit visit)
{
    if (!object.IsObject())
        return;
    for (auto& member : object.GetObject())
        visit(std::string(member.name.GetString()), member.value);
}

void ReadText(const rapidjson::Value& value, std::string& text)
{
    if (value.IsString())
        text = value.GetString();
}

// The moved values still point into the document's allocator. They are appended, so a key that
// occurs twice gives two entries.
void TakeMembers(rapidjson::Value& object, CollaborationMessage::Members& members)
{
    ForEachMember(object, [&](const std::string& name, rapidjson::Value& value) {
        members.emplace_back(name, std::move(value));
    });
}

void ReadResponse(rapidjson::Value& response, CollaborationMessage& message)
{
    ForEachMember(response, [&](const std::string& name, rapidjson::Value& value) {
        if (name == keys::Status)
            ReadText(value, message.status);
        else if (name == keys::Data)
            TakeMembers(value, message.responseDatas);
    });
}

rapidjson::Value TextValue(CollaborationMessage& message, const std::string& text)
{
    // Copies the characters into the document's allocator, so the caller's string may go away
    // before the message is written.
    return rapidjson::Value(text.c_str(), message.document.GetAllocator());
}

} // namespace

std::string CollaborationMessage::ToJsonString() const
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    WriteText(writer, keys::ActionName, actionname);
    WriteText(writer, keys::RequestId, requestId);
    WriteMembers(writer, keys::Arguments, arguments);
    // Without this test a plain request would carry an empty response object. With the action
    // login and the status ok the result is {"actionname":"login","response":{"status":"ok"}}.
    if (!status.empty() || !responseDatas.empty()) {
        writer.Key(keys::Response);
        writer.StartObject();
        WriteText(writer, keys::Status, status);
        WriteMembers(writer, keys::Data, responseDatas);
        writer.EndObject();
    }
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

// After a failed parse the texts and lists are as they were. A successful one adds to the lists
// without clearing them, so start from a fresh message.
bool CollaborationMessage::FromJsonString(const std::string& text)
{
    if (!ParseJson(text, document))
        return false;

    ForEachMember(document, [this](const std::string& name, rapidjson::Value& value) {
        if (name == keys::ActionName)
            ReadText(value, actionname);
        else if (name == keys::RequestId)
            ReadText(value, requestId);
        else if (name == keys::Arguments)
            TakeMembers(value, arguments);
        else if (name == keys::Response)
            ReadResponse(value, *this);
    });
    return true;
}

void CollaborationMessageHelper::AddArgument(CollaborationMessage& message, const std::string& key,
                                             rapidjson::Value&& value)
{
    message.arguments.emplace_back(key, std::move(value));
}

void CollaborationMessageHelper::AddArgument(CollaborationMessage& message, const std::string& key,
                                             const std::string& text)
{
    AddArgument(message, key, TextValue(message, text));
}

void CollaborationMessageHelper::AddArgument(CollaborationMessage& message, const std::string& key, int number)
{
    AddArgument(message, key, std::to_string(number));
}

void CollaborationMessageHelper::AddResponseData(CollaborationMessage& message, const std::string& key,
                                                 rapidjson::Value&& value)
{
    message.responseDatas.emplace_back(key, std::move(value));
}

void CollaborationMessageHelper::AddResponseData(CollaborationMessage& message, const std::string& key,
                                                 const std::string& text)
{
    AddResponseData(message, key, TextValue(message, text));
}

void CollaborationMessageHelper::AddResponseData(CollaborationMessage& message, const std::string& key, int number)
{
    // A number is held in the value itself and needs no memory from the allocator.
    AddResponseData(message, key, rapidjson::Value(number));
}

} // namespace vesk
