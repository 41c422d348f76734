/*
 * Turns the demo folder's descriptions into configuration texts, document bytes and document
 * files. For a work unit's version, a document is built in memory: it gets the building's
 * configurations first, then the described elements, and is serialised only when both are in.
 * PutBuildingConfigs has to run before a version is filled, because LoadBuildingConfigs reads the
 * levels and grids back from the store.
 */
#include "DemoContent.h"

#include "ConfigCommands.h"
#include "DemoDocument.h"

#include <tund/FileSystem.h>
#include <vesk/ElementCloudStandardContentPublisher.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/WriteParseProjectConfigUtils.h>

using namespace rox;
using namespace vesk::WriteParseProjectConfigUtils;

namespace {

/// Gives the document what opening it in the building would, and answers the versions used.
std::vector<ConfigReference> LoadBuildingConfigs(tund::IDocument& document, const QString& buildingId)
{
    // Without a Building configuration the document gets nothing and the list stays empty, even if
    // levels or grids are stored.
    auto building = ReadConfig(buildingId, ConfigType::Building, ParseBuilding);
    if (!building)
        return {};
    // Must come before the first call of `refer`, which puts this id into every reference,
    // whichever type it is for.
    building->SetId(buildingId.toStdWString());

    std::vector<ConfigReference> references;
    // Called right after a configuration is applied, so the list names just those that the
    // document received, each with the version that ReadConfig took from the store.
    const auto refer = [&](ConfigType type, const vesk::CollaborationConfig& config) {
        references.push_back({type, building->GetId(), config.GetId(), config.GetVersion()});
    };
    auto* configs = vesk::ICollaborationProjectConfigs::Create(&document);
    configs->SetBuildingConfig(*building);
    refer(ConfigType::Building, *building);

    if (const auto levels = ReadConfig(buildingId, ConfigType::LevelSet, ParseLevelSet)) {
        configs->UpdateLevelConfigs(*levels);
        refer(ConfigType::LevelSet, *levels);
    }
    if (const auto grids = ReadConfig(buildingId, ConfigType::GridSet, ParseGridSet)) {
        configs->UpdateGridConfigs(*grids);
        refer(ConfigType::GridSet, *grids);
    }
    if (const auto coordinate = ReadConfig(buildingId, ConfigType::Coordinate, ParseCoordinate)) {
        // Only a building of type Site has its coordinate applied as the site's; every other type
        // counts as a building.
        const bool isSite = building->GetBuildingType() == vesk::BuildingType::Site;
        configs->UpdateCoordinateConfig(building->GetName(), *coordinate,
                                        isSite ? yel::CoordinateType::Site : yel::CoordinateType::Building);
        refer(ConfigType::Coordinate, *coordinate);
    }
    return references;
}

} // namespace

void PutBuildingConfigs(const DemoFolder& demo, const QJsonObject& building)
{
    // Each key is optional, and its value is the path of a text in the demo folder. A record with
    // only "grids" stores a grid set and leaves the levels alone.
    for (const auto& [key, type] :
         {std::pair("levels", ConfigType::LevelSet), std::pair("grids", ConfigType::GridSet)}) {
        if (building.contains(key))
            PutCheckedConfig(building["id"].toString(), type, demo.Read(building[key].toString()));
    }
}

void FillVersionContent(const DemoFolder& demo, const QJsonObject& workUnit, const QJsonObject& record,
                        admin::Version& version)
{
    const auto document = tund::IDocument::Create(workUnit["name"].toString().toStdWString());
    version.references = LoadBuildingConfigs(*document, workUnit["building"].toString());
    AddDescribedElements(demo, record["document"].toString(), *document);
    // The bytes are a snapshot, so whatever belongs in the stored document has to be added above.
    version.bytes = document->ToBytes();

    using Publisher = vesk::ElementCloudStandardContentPublisher;
    Publisher::Get()->Describe(*document, version);
    // Relies on the caller having set `publish` beforehand; an unpublished version keeps its
    // element filter untouched.
    if (version.publish)
        version.elementFilter =
            Publisher::MakeElementFilter(*document, workUnit["specialty"].toString().toStdWString());
}

void WriteDocument(const DemoFolder& demo, const QString& description, const QString& path)
{
    const auto document = tund::IDocument::Create();
    AddDescribedElements(demo, description, *document);

    std::wstring reason;
    // The target folder may not exist yet, and has to before the file is written.
    tund::FileUtility::CreateDirectories(QFileInfo(path).absolutePath().toStdWString());
    if (!document->WriteFile(path.toStdWString(), &reason))
        throw admin::Error(QString::fromStdWString(reason).toStdString());
}
