/*
 * Three commands that load the project's levels, grids or coordinates into the current work unit.
 * Each passes a loader to the base class, which runs it in a transaction, and announces the result
 * if there is one. Levels and grids go through LoadIntoWorkUnit, while coordinates go to Load
 * directly, with the report of a missing project to the page switched off.
 */
#include "Command/ProjectConfig/VeskConfigCommandBase.h"

#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"

#include <vesk/ICollaborationProjectConfigs.h>

// The commands that bring a work unit up to its project. Their notice is all that they tell: the page
// gets an empty reply.
namespace vesk {
namespace {

using Result = ProjectItemUpdateResult;

// Fixes firstLoad to false, which gives the function the two parameters that a Loader takes.
Result LoadLevels(const rox::ICollaborationProject* project, tund::IDocument* document)
{
    return CollaborationCommandUtils::LoadProjectLevelConfigs(project, document, /*firstLoad=*/false);
}

// A step that fails skips the ones after it, and Load then rolls back what the earlier steps
// changed in the document.
Result LoadCoordinates(const rox::ICollaborationProject* project, tund::IDocument* document)
{
    if (CollaborationCommandUtils::LoadProjectCoordinateConfigs(project, document) == Result::Failed)
        return Result::Failed;
    // Only a work unit of the site loads the custom coordinates; other building types go straight
    // on to the links.
    if (ICollaborationProjectConfigs::Get(document)->GetBuildingType() == BuildingType::Site &&
        CollaborationCommandUtils::LoadProjectCustomCoordinate(project, document) == Result::Failed)
        return Result::Failed;
    // A single link that cannot be placed makes the whole load Failed, so the coordinates loaded
    // above are rolled back with it.
    return UpdateCoordinatesOfLinks(project, document) ? Result::Success : Result::Failed;
}

class UpdateCommand : public ConfigCommandBase
{
protected:
    using ConfigCommandBase::ConfigCommandBase;

    bool ShouldEnableTransactionBackupBeforeExecution() const override { return true; }
};

class UpdateLevelCommand : public UpdateCommand
{
public:
    UpdateLevelCommand()
        : UpdateCommand(L"veskUpdateLevelCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        // This tests whether there is a result, not whether it is a success: Failed and Stopped
        // also enter and get the failure text.
        if (const auto result = LoadIntoWorkUnit(L"更新项目标高", LoadLevels))
            Announce(*result, L"标高更新成功", L"标高更新失败");
        return nullptr;
    }
};

class UpdateGridCommand : public UpdateCommand
{
public:
    UpdateGridCommand()
        : UpdateCommand(L"veskUpdateGridCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        // LoadProjectGridConfigs already fits Loader, so it needs no wrapper as the levels do.
        if (const auto result = LoadIntoWorkUnit(L"更新项目轴网", CollaborationCommandUtils::LoadProjectGridConfigs))
            Announce(*result, L"轴网更新成功", L"轴网更新失败");
        return nullptr;
    }
};

/// The own coordinate, on the site those of all buildings, and the placement of every link.
class UpdateCoordinateCommand : public UpdateCommand
{
public:
    UpdateCoordinateCommand()
        : UpdateCommand(L"veskUpdateCoordinateCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return nullptr);
        // Unlike LoadIntoWorkUnit, this path does not ask for a dataset first.
        if (const auto result = Load(*document, L"更新项目定位", LoadCoordinates, /*tellPanelOfNoProject=*/false))
            Announce(*result, L"定位更新成功", L"定位更新失败");
        return nullptr;
    }
};

VESK_REGISTER_COMMAND(UpdateLevelCommand);
VESK_REGISTER_COMMAND(UpdateGridCommand);
VESK_REGISTER_COMMAND(UpdateCoordinateCommand);

} // namespace
} // namespace vesk
