/*
 * Two commands on the building of the current work unit: one shows the project's buildings in a
 * dialog, the other takes over the latest record of the unit's own building. BuildingCommand finds
 * the document and the project and hands both to Run. The update fetches and parses the latest
 * record, compares versions and asks the person, and opens a transaction only after a yes.
 */
#include "Command/ProjectConfig/VeskConfigCommandBase.h"

#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "Dialog/ProjectConfig/VeskCollaborationBuildingsDialog.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IUserTransaction.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace vesk {
namespace {

using Option = MessageBoxOptions;

/// A command on the building of the current work unit.
class BuildingCommand : public ConfigCommandBase
{
protected:
    using ConfigCommandBase::ConfigCommandBase;

    // Called only when both the document and the project were found, so an override need not check
    // them. The caller holds the project just for the length of the call, so the reference should
    // not be kept.
    virtual void Run(tund::IDocument& document, const rox::ICollaborationProject& project) = 0;

private:
    // Replaces the base's test for an open work unit, so whether the command is offered rests on
    // its visibility alone.
    bool IsEnabledImpl() const override { return true; }
    bool IsVisibleImpl() const override { return IsShownWorkUnit(GetCurrentDocument()); }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDocument为空", return nullptr);
        const auto project = ProjectConfigUtils::GetCurColloborationProject(document);
        VESK_CHECK(project, "spProject为空", return nullptr);
        Run(*document, *project);
        return nullptr;
    }
};

/// Shows the project's buildings with the work unit's own checked.
class ManageBuildingCommand : public BuildingCommand
{
public:
    ManageBuildingCommand()
        : BuildingCommand(L"veskManageBuildingCommand")
    {}

private:
    void Run(tund::IDocument& document, const rox::ICollaborationProject& project) override
    {
        using Dialog = CollaborationBuildingsDialog;

        const ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::Get(&document);
        // Called for its refresh, before the dialog is built; the answer itself is dropped.
        Dialog::HasCollaborationSettingPermission(&project, /*refresh=*/true);
        Dialog dialog(&project, Dialog::Mode::Manage, GetMainWindow());
        // The dialog opens even without a configuration, and then gets an empty building id.
        dialog.SelectBuilding(configs ? configs->GetHostBuildingId() : std::wstring());
        dialog.Exec();
    }
};

/// Takes over the building's latest record, after showing what changes.
class UpdateBuildingCommand : public BuildingCommand
{
public:
    UpdateBuildingCommand()
        : BuildingCommand(L"veskUpdateBuildingCommand")
    {}

private:
    static void Tell(const std::wstring& text)
    {
        CollaborationMessageBox::ShowStrong(Tr(L"更新详情"), Tr(text), {Option::Ok});
    }

    static bool ConfirmRename(const std::wstring& from, const std::wstring& to)
    {
        // The names are joined in after translation, so only the fixed pieces pass through Tr. For
        // A and B the text reads 子项"A"改为"B"。
        const std::wstring text = Tr(L"子项\"") + from + Tr(L"\"改为\"") + to + Tr(L"\"。");
        return CollaborationMessageBox::ShowStrong(Tr(L"更新详情"), text, {Option::ConfirmUpdate, Option::Cancel}) ==
               Option::ConfirmUpdate;
    }

    static bool Apply(ICollaborationProjectConfigs& configs, const CollaborationBuildingConfig& building)
    {
        const auto transaction = tund::IUserTransaction::Create(configs.GetDocument(), Tr(L"更新子项"));
        // The commit is reached only when the configuration accepted the building, so a refused
        // record is not committed.
        return configs.SetBuildingConfig(building) == ProjectItemUpdateResult::Success && transaction->Commit();
    }

    void Run(tund::IDocument& document, const rox::ICollaborationProject& project) override
    {
        ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(&document);
        VESK_CHECK(configs, "pProjectConfig为空", return );
        const CollaborationBuildingConfig* present = configs->GetBuildingConfig();
        VESK_CHECK(present, "pCurrBuildingConfig为空", return );

        rox::ProjectItemConfig item;
        // Tell returns void, so returning its call shows the message and ends Run in one
        // statement.
        if (!project.GetLatestProjectItemConfig(present->GetId(), rox::ConfigType::Building, item))
            return Tell(L"获取最新子项失败");
        CollaborationBuildingConfig latest;
        if (!WriteParseProjectConfigUtils::ParseBuilding(item.content, latest))
            return Tell(L"子项数据解析失败");
        // An equal version counts as up to date: 5 against 5 stops here, 6 against 5 goes on.
        if (item.version <= present->GetVersion())
            return Tell(L"子项数据已经是最新版本");

        // The id, version and time of change come from the project's item, while the name, type
        // and modifier come from its parsed content. A cancel ends the condition before Apply, so
        // neither a change nor a failure message follows.
        if (ConfirmRename(present->GetName(), latest.GetName()) &&
            !Apply(*configs, {item.id, latest.GetName(), item.version, latest.GetBuildingType(), latest.GetModifier(),
                              item.modifyTime}))
            Tell(L"子项数据更新失败");
    }
};

VESK_REGISTER_COMMAND(ManageBuildingCommand);
VESK_REGISTER_COMMAND(UpdateBuildingCommand);

} // namespace
} // namespace vesk
