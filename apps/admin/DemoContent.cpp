#include "DemoContent.h"

using namespace rox;

void PutBuildingConfigs(const DemoFolder& demo, const QJsonObject& building)
{
    for (const auto& [key, type] :
         {std::pair("levels", ConfigType::LevelSet), std::pair("grids", ConfigType::GridSet)}) {
        if (building.contains(key))
            admin::PutConfig(building["id"].toString(), type, demo.Read(building[key].toString()));
    }
}

void FillVersionContent(const DemoFolder& demo, const QJsonObject&, const QJsonObject& record, admin::Version& version)
{
    if (record.contains("document"))
        version.bytes = demo.Read(record["document"].toString());
}
