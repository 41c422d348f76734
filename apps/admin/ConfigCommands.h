#pragma once

#include "Commands.h"

#include <rox/Admin.h>

#include <optional>

// The changes to a building's configuration that no command of the add-in makes.

/// The building's latest configuration of that type, if it has one. Throws for a text that does not parse.
template <class Config>
std::optional<Config> ReadConfig(const QString& buildingId, rox::ConfigType type,
                                 bool (*parse)(const std::wstring&, Config&))
{
    const auto item = rox::admin::GetConfig(buildingId, type);
    if (!item)
        return std::nullopt;
    Config config;
    if (!parse(item->content, config))
        throw rox::admin::Error("A configuration of " + buildingId.toStdString() + " cannot be read");
    config.SetHostBuildingId(item->id);
    config.SetVersion(item->version);
    return config;
}

/// Refuses a text that the product could not read. Answers the new version.
int PutCheckedConfig(const QString& buildingId, rox::ConfigType type, const QString& text);

// What is not given as an option stays as it is.
void MoveBuilding(const Arguments& arguments);
void PutGrid(const Arguments& arguments);

void RemoveGrid(const Arguments& arguments);
