#pragma once

#include <rox/ICollaborationProject.h>

#include <algorithm>
#include <optional>

namespace vesk {

/// The buildings of a project in the order of their creation, and the version of that list.
struct BuildingList
{
    static std::optional<BuildingList> Fetch(const rox::ICollaborationProject& project)
    {
        BuildingList list;
        return project.GetLatestBuildingItems(list.items, list.version) ? std::optional(list) : std::nullopt;
    }

    const rox::ProjectItemConfig* Find(const std::wstring& buildingId) const
    {
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const rox::ProjectItemConfig& item) { return item.id == buildingId; });
        return found == items.end() ? nullptr : &*found;
    }

    std::vector<rox::ProjectItemConfig> items;
    int version = 0;
};

} // namespace vesk
