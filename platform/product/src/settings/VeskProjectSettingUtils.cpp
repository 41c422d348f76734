#include <vesk/VeskProjectSettingUtils.h>

#include "ProjectSettings.h"

#include <tund/IUiDocumentViewManager.h>
#include <vesk/SpecialtySettings.h>

#include <QColor>
#include <QJsonArray>

namespace vesk {
namespace {

QJsonObject CurrentTable(const char* name)
{
    const IVeskDataset* dataset = VeskDocument::Get()->CurrentDataset();
    return dataset ? dataset->GetSettings().value(name).toObject() : QJsonObject();
}

SpecialtySettings::Colors ToColors(const QJsonObject& table)
{
    SpecialtySettings::Colors colors;
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        const QColor color(entry.value().toString());
        colors[entry.key().toStdWString()] = {static_cast<std::uint8_t>(color.red()),
                                              static_cast<std::uint8_t>(color.green()),
                                              static_cast<std::uint8_t>(color.blue())};
    }
    return colors;
}

std::map<std::wstring, std::vector<std::wstring>> ToLists(const QJsonObject& table)
{
    std::map<std::wstring, std::vector<std::wstring>> lists;
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        std::vector<std::wstring>& list = lists[entry.key().toStdWString()];
        for (const QJsonValue item : entry.value().toArray())
            list.push_back(item.toString().toStdWString());
    }
    return lists;
}

/// Types that the settings no longer have stay as long as a component uses them.
void KeepTypesInUse(const tund::IDocument* document, const SpecialtySettings::Colors& earlier,
                    SpecialtySettings::Colors& types)
{
    const auto isKept = [&](const auto& type) { return types.count(type.first) > 0; };
    if (std::all_of(earlier.begin(), earlier.end(), isKept))
        return;
    for (const std::wstring& used : MepSystemUtils::GetInstantiatedSystemTypes(document)) {
        if (const auto type = earlier.find(used); type != earlier.end())
            types.insert(*type);
    }
}

} // namespace

void VeskProjectSettingFamilyUtils::LoadSettingListToProject()
{
    tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    SpecialtySettings::Values values = SpecialtySettings::Read(document);
    const SpecialtySettings::Colors earlier = std::exchange(values.systemTypes, ToColors(CurrentTable("systemTypes")));
    KeepTypesInUse(document, earlier, values.systemTypes);
    values.lists = ToLists(CurrentTable("settingLists"));
    SpecialtySettings::Write(document, values);
}

void VeskProjectSettingFamilyUtils::LoadObjectStyle(tund::IDocument* document)
{
    SpecialtySettings::Values values = SpecialtySettings::Read(document);
    values.objectStyles = ToColors(CurrentTable("objectStyles"));
    SpecialtySettings::Write(document, values);
}

void VeskProjectSettingFamilyUtils::LoadDisplayAndPickFilterForSystemType(tund::IDocument* document)
{
    SpecialtySettings::Values values = SpecialtySettings::Read(document);
    values.filterSystemTypes.clear();
    for (const auto& [type, color] : values.systemTypes)
        values.filterSystemTypes.insert(type);
    SpecialtySettings::Write(document, values);
}

} // namespace vesk

bool VeskProjectSettingUpdateUtils::CheckUpdate(const vesk::IVeskDataset& dataset)
{
    const std::optional<int> version = dataset.GetSettingsVersion();
    const std::optional<rox::ProjectSettings> project = vesk::FetchWorkingProjectSettings();
    return !version || !project || project->version == *version;
}

bool VeskProjectSettingUpdateUtils::CheckUpdate(vesk::IVeskDataset& dataset, const vesk::RecoverDataInfo& recover,
                                                std::wstring* reason)
{
    return (dataset.GetSettingsVersion() && CheckUpdate(dataset)) || dataset.InitSettings(recover, reason);
}

void VeskProjectSettingUpdateUtils::RefreshDisplayAndPickFilterSystemTypeTree(tund::IDocument* document)
{
    vesk::VeskProjectSettingFamilyUtils::LoadDisplayAndPickFilterForSystemType(document);
}
