/*
 * Turns a tree of SpaceItem nodes into JSON text and back by recursion. Each object holds the text
 * members and then either an array of sub-spaces or an object with the two levels, and which of
 * them is there tells a branch from a leaf. Parsing is all or nothing: one bad node ends the
 * recursion, and the caller gets no tree.
 */
#include "ProjectConfig/SpaceTreeJson.h"

#include "Protocol/VeskJson.h"

namespace vesk {
namespace {

constexpr char SubSpaces[] = "subSpaces";
constexpr char AttachValues[] = "attachValues";
constexpr char ArchitectureLevel[] = "ArchitectureLevel";
constexpr char StructureLevel[] = "StructureLevel";
constexpr std::pair<const char*, std::string SpaceItem::*> TextMembers[] = {
    {"id", &SpaceItem::id},
    {"spaceName", &SpaceItem::name},
    {"spaceType", &SpaceItem::type},
    {"spaceDescription", &SpaceItem::description},
};

/// Far deeper than any building, and far from the end of the stack.
constexpr int DeepestNesting = 64;

rapidjson::Value SerializeJsonSpaceItemData(const SpaceItem& item, JsonAllocator& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    // The keys are literals that live as long as the program, so they are referenced; the texts
    // are copied into the allocator.
    for (const auto& [key, member] : TextMembers)
        object.AddMember(rapidjson::StringRef(key), rapidjson::Value(item.*member, allocator), allocator);

    // Levels take precedence: sub-spaces of an item that has both are not written. An item with
    // neither gets an empty array.
    if (item.levels) {
        rapidjson::Value values(rapidjson::kObjectType);
        values.AddMember(ArchitectureLevel, item.levels->architecture, allocator);
        values.AddMember(StructureLevel, item.levels->structure, allocator);
        object.AddMember(AttachValues, values, allocator);
    } else {
        rapidjson::Value children(rapidjson::kArrayType);
        for (const SpaceItem& child : item.subSpaces)
            children.PushBack(SerializeJsonSpaceItemData(child, allocator), allocator);
        object.AddMember(SubSpaces, children, allocator);
    }
    return object;
}

bool UnserializeJsonSpaceItemLeafData(const JsonObject& values, SpaceItem& item)
{
    const std::optional<double> architecture = values.Number(ArchitectureLevel);
    const std::optional<double> structure = values.Number(StructureLevel);
    // Set only when both numbers are there, so a leaf never has half of its levels.
    if (architecture && structure)
        item.levels = {*architecture, *structure};
    return item.levels.has_value();
}

bool UnserializeJsonSpaceItemData(const JsonObject& object, SpaceItem& item, int depth)
{
    for (const auto& [key, member] : TextMembers) {
        const std::optional<std::string> text = object.Text(key);
        if (!text)
            return false;
        item.*member = *text;
    }

    // A node without a list of sub-spaces has to be a leaf, and then fails unless it has both
    // levels.
    const auto children = object.Objects(SubSpaces);
    if (!children)
        return UnserializeJsonSpaceItemLeafData(object.Object(AttachValues), item);
    for (const JsonObject& child : *children) {
        // The root has depth 0, so a node at depth 64 is still read, but a child of it fails the
        // parse. The child is filled in place; its reference stays good because the recursion
        // grows the child's own vector, not this one.
        if (depth == DeepestNesting || !UnserializeJsonSpaceItemData(child, item.subSpaces.emplace_back(), depth + 1))
            return false;
    }
    return true;
}

} // namespace

std::string WriteSpaceTree(const SpaceItem& root)
{
    // Owns the memory of the JSON values, so it has to live until the text has been made.
    JsonAllocator allocator;
    return JsonValueToString(SerializeJsonSpaceItemData(root, allocator));
}

std::optional<SpaceItem> ParseSpaceTree(const std::string& json)
{
    rapidjson::Document document;
    SpaceItem root;
    // A failure can leave the root partly filled, which is why it is dropped and not returned.
    if (!ParseJson(json, document) || !UnserializeJsonSpaceItemData(JsonObject(document), root, 0))
        return std::nullopt;
    return root;
}

} // namespace vesk
