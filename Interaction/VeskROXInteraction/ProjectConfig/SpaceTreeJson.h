#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vesk {

/// A node of a building's space tree. A leaf is a floor and has its two elevations; any other node has
/// sub-spaces. The level upload does not use this form.
struct SpaceItem
{
    struct Levels
    {
        double architecture = 0;
        double structure = 0;
    };

    std::string id;
    std::string name;
    std::string type;
    std::string description;
    std::vector<SpaceItem> subSpaces;
    std::optional<Levels> levels;
};

std::string WriteSpaceTree(const SpaceItem& root);

/// Nothing when a member is missing or of another type.
std::optional<SpaceItem> ParseSpaceTree(const std::string& json);

} // namespace vesk
