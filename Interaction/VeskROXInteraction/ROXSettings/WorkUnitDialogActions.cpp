#include "ROXSettings/PanelActions.h"

#include "Dialog/WorkUnit/WorkunitDialog.h"
#include "Protocol/VeskPanelProtocolUtils.h"

#include <vesk/CollaborationMessageBox.h>

namespace vesk::actions {
namespace {

using Entries = std::vector<IdNameCurrentInfo>;

constexpr char NoTemplate[] = "无";

/// Nothing when the member is no array, or one of its objects lacks its id or name. Other elements are skipped.
std::optional<Entries> ReadEntries(const JsonObject& arguments, const char* member, const char* idKey)
{
    const auto objects = arguments.Objects(member);
    if (!objects)
        return std::nullopt;

    Entries entries;
    for (const JsonObject& object : *objects) {
        if (!object)
            continue;
        const auto name = object.Text(keys::Name);
        const auto id = object.Text(idKey);
        if (!name || !id)
            return std::nullopt;
        entries.push_back({object.Bool(keys::IsCurrent).value_or(false), *name, *id});
    }
    return entries;
}

/// What all three requests carry.
struct Project
{
    std::string id;
    std::string planUrl;
    Entries teams;
    std::vector<IdNameInfo> subItems;
};

std::optional<Project> ReadProject(const JsonObject& arguments)
{
    const auto id = arguments.Text(keys::ProjectId);
    const auto teams = ReadEntries(arguments, keys::Teams, keys::Key);
    if (!id || !teams)
        return std::nullopt;

    Project project{*id, arguments.Text(keys::PlanUrl).value_or(""), *teams, {}};
    for (const IdNameCurrentInfo& subItem : ReadEntries(arguments, keys::Configs, keys::Key).value_or(Entries()))
        project.subItems.push_back({subItem.name, subItem.id});
    return project;
}

bool OffersChoices(const std::optional<Project>& project)
{
    return project && !project->teams.empty() && !project->subItems.empty();
}

/// With the choice of none first.
std::optional<Entries> ReadTemplates(const JsonObject& arguments)
{
    auto templates = ReadEntries(arguments, keys::Templates, keys::Id);
    if (templates)
        templates->insert(templates->begin(), {false, NoTemplate, {}});
    return templates;
}

WorkunitCreateDialog::NamesById ById(const Entries& entries)
{
    WorkunitCreateDialog::NamesById names;
    for (const IdNameCurrentInfo& entry : entries)
        names[entry.id] = entry.name;
    return names;
}

std::string AskForAllValues(WorkunitDialog& dialog)
{
    if (dialog.ShowDialog() != PalletDialog::Confirmed)
        return PanelProtocolUtils::GetResponseCancelJsonString();
    return PanelProtocolUtils::GetResponseOkJsonString({{keys::WorkUnitName, dialog.GetWorkunitName()},
                                                        {keys::TeamId, dialog.GetTeamId()},
                                                        {keys::TemplateId, dialog.GetTemplateId()},
                                                        {keys::Description, dialog.GetDescription()},
                                                        {keys::TargetBuildingId, dialog.GetSubItemId()}});
}

} // namespace

std::string OpenWorkunitCloneDialog(const PanelRequest& request)
{
    const auto project = ReadProject(request.arguments);
    const auto sourceName = request.arguments.Text(keys::WorkUnitName);
    if (!project || !sourceName || project->subItems.empty())
        CollaborationMessageBox::ShowStrong(
            {"info", L"暂无可选子项", L"暂无可选子项", L"请联系项目经理创建子项", L"确定", {}});
    if (!sourceName || !OffersChoices(project))
        return PanelProtocolUtils::GetResponseCancelJsonString();

    WorkunitCloneDialog dialog(project->subItems, project->teams, *sourceName, project->id, project->planUrl);
    if (dialog.ShowDialog() != PalletDialog::Confirmed)
        return PanelProtocolUtils::GetResponseCancelJsonString();
    return PanelProtocolUtils::GetResponseOkJsonString({{keys::TargetBuildingId, dialog.GetSubItemId()},
                                                        {keys::TargetDatasetName, dialog.GetWorkunitName()},
                                                        {keys::TargetDatasetTeamId, dialog.GetTeamId()}});
}

std::string OpenWorkunitCreateDialog(const PanelRequest& request)
{
    const auto project = ReadProject(request.arguments);
    const auto templates = ReadTemplates(request.arguments);
    if (!OffersChoices(project) || !templates)
        return PanelProtocolUtils::GetResponseCancelJsonString();

    WorkunitCreateDialog dialog(ById(*templates), ById(project->teams), project->subItems, project->id,
                                project->planUrl);
    return AskForAllValues(dialog);
}

std::string OpenWorkunitEditDialog(const PanelRequest& request)
{
    const JsonObject& arguments = request.arguments;
    const auto project = ReadProject(arguments);
    const auto templates = ReadTemplates(arguments);
    const std::string name = arguments.Text(keys::WorkUnitName).value_or("");
    const auto version = arguments.Int(keys::WorkUnitVersion);
    const auto description = arguments.Text(keys::Description);
    const auto subItemLocked = arguments.Bool(keys::SubitemDisabled);
    if (!OffersChoices(project) || !templates || name.empty() || !version || !description || !subItemLocked)
        return PanelProtocolUtils::GetResponseCancelJsonString();

    const WorkunitEditDialog::Values values{name, *version, *description,
                                            arguments.Text(keys::TargetBuildingId).value_or(""), *subItemLocked};
    WorkunitEditDialog dialog(*templates, project->teams, project->subItems, values, project->id, project->planUrl);
    return AskForAllValues(dialog);
}

} // namespace vesk::actions
