#include "Command/WorkUnit/OpenDocumentSteps.h"
#include "Command/WorkUnit/VeskLatestOpenedHandler.h"
#include "Link/VeskCollaborationDatasetUtil.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "Protocol/PanelProtocolKeys.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <jo/JoDocumentUtils.h>
#include <rox/IUserAuthorization.h>
#include <tund/DebugMode.h>
#include <tund/GuidUtils.h>
#include <tund/IDataset.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/INetworkCheck.h>
#include <yel/DocumentStatesManager.h>
#include <zelt/WorkBench.h>
#include <zelt/ZeltProgressBar.h>

namespace tund {
VESK_EXPORT extern const DebugMode DEBUG_MODE_displayQuickStartButton;
const DebugMode DEBUG_MODE_displayQuickStartButton(L"displayQuickStartButton", L"【机电】显示快速开始按钮",
                                                   DebugGroup::Collaboration, L"开启此mode，默认显示快速开始按钮");
} // namespace tund

namespace vesk {
namespace {

const tund::IDataset* CreateWorkUnit()
{
    tund::IDatasetManager* datasets = tund::IDatasetManager::Get();
    datasets->SetDocumentInitializer(
        tund::MakeOwner<tund::NewNoltProjectDocumentInitializer>(tund::NewDocumentType::Project));
    return datasets->CreateDataset({}, L"未命名工作单元", tund::IDatasetManager::Document::Create);
}

/// The project gets this id when the work unit is first saved.
void StartWorkingProject(const tund::IDataset& dataset)
{
    CollaborationProjectSettingForPS::Instance()->SetWorkingProjectId(
        tund::GuidUtils::ToString(tund::GuidUtils::Generate()));
    yel::DocumentStatesManager::Get()->SetWorkingDatasetId(dataset.GetId());
    CollaborationDatasetUtil::LoadCollaborationProjectComponentAndSetting();
}

} // namespace

/// Lets the user start designing at once, in a work unit that belongs to no project until it is saved.
class QuickStartCollaborationProjectCommand : public VeskCollaborationCommandBase
{
public:
    QuickStartCollaborationProjectCommand()
        : VeskCollaborationCommandBase(L"QuickStartCollaborationProjectCommand")
    {}

private:
    bool IsDocumentIndependent() const override { return true; }
    bool IsVisibleImpl() const override;
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) override;

    mutable bool m_wasVisible = false; ///< The answer for as long as the network is down.
};

VESK_REGISTER_COMMAND(QuickStartCollaborationProjectCommand);

bool QuickStartCollaborationProjectCommand::IsVisibleImpl() const
{
    if (tund::DEBUG_MODE_displayQuickStartButton.IsOn())
        return true;

    const zelt::WorkBench* workBench = zelt::WorkBench::get();
    VESK_CHECK(workBench, "workbench is null", return false);
    if (workBench->state() != zelt::WorkBench::State::StartPage)
        return false;
    if (!INetworkCheck::Get()->IsConnected())
        return m_wasVisible;
    if (!rox::IUserAuthorization::Get()->IsLoggedIn())
        return false;

    rox::ErrorCode error;
    const rox::AccountType type = rox::IUserAuthorization::Get()->GetAccountType(error);
    m_wasVisible = type == rox::AccountType::Personal || type == rox::AccountType::EnterpriseAdministrator;
    return m_wasVisible;
}

tund::OwnerPtr<tund::IAction> QuickStartCollaborationProjectCommand::ExecuteCommandImpl(const tund::CommandParameters&)
{
    if (!CollaborationCommandUtils::MayCreateProject())
        return {};

    zelt::ZeltProgressBar progress;
    progress.start();
    progress.setValue(10);
    const tund::IDataset* dataset = CreateWorkUnit();
    progress.setValue(20);
    VESK_CHECK(dataset, "Dataset 创建失败", progress.finish(); return {});

    SendOpeningLatelyWorkUnit({}, dataset->GetId());
    StartWorkingProject(*dataset);
    progress.setValue(60);

    jo::JoDocumentUtils::PrepareUiForNewDocument(dataset->GetDocument());
    if (!LoadSpecialtySettings(*dataset->GetDocument()))
        return {};
    progress.setValue(80);

    SendOpenedLatelyWorkUnit({}, dataset->GetId(), keys::Success);
    progress.setValue(100);
    progress.finish();
    return {};
}

} // namespace vesk
