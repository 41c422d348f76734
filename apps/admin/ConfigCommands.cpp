/*
 * Changes a building's stored configuration by reading the latest version into an object, altering
 * it, and storing the object's text through admin::PutConfig. MoveBuilding, PutGrid and RemoveGrid
 * supply only the alteration, as a lambda that ChangeConfig runs between the read and the write.
 * PutCheckedConfig takes a finished text instead and stores it unchanged once it has parsed. The
 * errors thrown here come before PutConfig is called.
 */
#include "ConfigCommands.h"

#include <tund/GuidUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

using namespace rox;
using namespace vesk::WriteParseProjectConfigUtils;

namespace {

using Grids = std::vector<vesk::CollaborationGridConfig>;

template <class Config>
bool Parses(const QString& text, bool (*parse)(const std::wstring&, Config&))
{
    // The parsed object is dropped at once; only the verdict counts.
    Config config;
    return parse(text.toStdWString(), config);
}

/// Stores the changed configuration as the next version. A building without one starts from an empty one.
template <class Config, class Change>
void ChangeConfig(const QString& buildingId, ConfigType type, bool (*parse)(const std::wstring&, Config&),
                  bool (*write)(const Config&, std::wstring&), Change change)
{
    // The read belongs inside Atomically with the store, because the new text is computed from the
    // version read here.
    admin::Atomically([&] {
        Config config = ReadConfig(buildingId, type, parse).value_or(Config());
        // A configuration that starts from nothing needs an id of its own; one that was read with
        // an id keeps it from version to version.
        if (config.GetId().empty())
            config.SetId(tund::GuidUtils::ToString(tund::GuidUtils::Generate()));
        change(config);

        std::wstring text;
        if (!write(config, text))
            throw admin::Error("The configuration cannot be written");
        admin::PutConfig(buildingId, type, QString::fromStdWString(text));
    });
}

/// `change` gets the grids and the one that the second argument names, or their end.
void ChangeGrids(const Arguments& arguments, const std::function<void(Grids&, Grids::iterator)>& change)
{
    ChangeConfig(arguments[0], ConfigType::GridSet, ParseGridSet, WriteGridSet, [&](auto& set) {
        // Has to be a reference: insertions and removals must land in the set that ChangeConfig
        // writes afterwards.
        Grids& grids = set.GetGridConfigsFW();
        // The comparison is exact, including case, and the first of several grids with the same
        // name is taken.
        const auto isNamed = [&](const auto& grid) { return grid.name == arguments[1].toStdWString(); };
        change(grids, std::find_if(grids.begin(), grids.end(), isNamed));
    });
}

} // namespace

int PutCheckedConfig(const QString& buildingId, ConfigType type, const QString& text)
{
    // Every type other than LevelSet and GridSet is parsed as a coordinate.
    const bool readable = type == ConfigType::LevelSet  ? Parses(text, ParseLevelSet)
                          : type == ConfigType::GridSet ? Parses(text, ParseGridSet)
                                                        : Parses(text, ParseCoordinate);
    if (!readable)
        throw admin::Error("The text is no such configuration, see docs/project-configuration.md");
    return admin::PutConfig(buildingId, type, text);
}

void MoveBuilding(const Arguments& arguments)
{
    ChangeConfig(arguments[0], ConfigType::Coordinate, ParseCoordinate, WriteCoordinate, [&](auto& coordinate) {
        const yel::Placement now = coordinate.GetPlacement();
        // The present values serve as fallbacks: with only the angle given as 30, the other three
        // go back in as they were.
        coordinate.SetPlacement({arguments.Number("east", now.eastWest), arguments.Number("north", now.northSouth),
                                 arguments.Number("elevation", now.elevation),
                                 arguments.Number("angle", now.angleToWorldNorth)});
    });
}

void PutGrid(const Arguments& arguments)
{
    ChangeGrids(arguments, [&](Grids& grids, Grids::iterator grid) {
        // Inserting invalidates the old iterator, so `grid` takes the one that insert returns,
        // which points at the new grid. From here on, new and existing grids are treated alike.
        if (grid == grids.end())
            grid = grids.insert(grid,
                                {tund::GuidUtils::ToString(tund::GuidUtils::Generate()), arguments[1].toStdWString()});

        tund::Vector3d& start = grid->ends.start;
        tund::Vector3d& end = grid->ends.end;
        start = {arguments.Number("x1", start.x), arguments.Number("y1", start.y), start.z};
        end = {arguments.Number("x2", end.x), arguments.Number("y2", end.y), end.z};
        grid->sagitta = arguments.Number("sagitta", grid->sagitta);
        // Tested after the options are merged with the stored values, since one option can be
        // enough to make the ends meet: a grid from (0, 0) to (10, 0) with x2 given as 0 is
        // refused if both z are equal.
        if (start == end)
            throw admin::Error("A grid needs two different ends");
    });
}

void RemoveGrid(const Arguments& arguments)
{
    ChangeGrids(arguments, [](Grids& grids, Grids::iterator grid) {
        // erase() must not be given the end iterator, so an unknown name stops here.
        if (grid == grids.end())
            throw admin::Error("The building has no such grid");
        grids.erase(grid);
    });
}
