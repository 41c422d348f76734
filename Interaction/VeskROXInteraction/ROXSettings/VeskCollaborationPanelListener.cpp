#include "ROXSettings/VeskCollaborationPanelListener.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Protocol/VeskPanelProtocolUtils.h"
#include "ROXSettings/PanelActions.h"
#include "VeskTranslate.h"

#include <rox/ErrorCode.h>

#include <QScopedValueRollback>

#include <string_view>

namespace vesk {
namespace {

struct Action
{
    std::string_view name;
    std::string (*handle)(const PanelRequest& request);
};

constexpr Action actionTable[] = {
    {keys::Login, actions::GetSession},
    {keys::Logout, actions::onLogOut},
    {keys::GetProductName, actions::GetProductName},
    {keys::GetEnvironment, actions::GetEnvironment},
    {keys::GetWorkUnit, actions::GetWorkUnit},
    {keys::OpenWorkUnit, actions::OpenWorkUnit},
    {keys::SaveWorkUnit, actions::SaveWorkUnit},
    {keys::CommitWorkUnit, actions::CommitWorkUnit},
    {keys::LinkWorkUnit, actions::LinkWorkUnit},
    {keys::DeleteLinkedWorkUnit, actions::DeleteLinkedWorkUnit},
    {keys::UpdateLinkedWorkUnit, actions::UpdateLinkedWorkUnit},
    {keys::ShowLinkedWorkUnit, actions::ShowLinkedWorkUnit},
    {keys::HideLinkedWorkUnit, actions::HideLinkedWorkUnit},
    {keys::GetLinkedWorkUnits, actions::GetLinkedWorkUnits},
    {keys::DownloadFile, actions::DownloadFile},
    {keys::GetAccessToken, actions::GetNewTokenForWeb},
    {keys::OpenFile, actions::OpenFile},
    {keys::UploadFile, actions::UploadFile},
    {keys::OpenDialogBox, actions::onOpenDialogBox},
    {keys::FileDetail, actions::OpenFileDetailDialog},
    {keys::Message, actions::ShowAnnouncement},
    {keys::UpdateProjectSetting, actions::UpdateProjectSetting},
    {keys::UpdateMajorSetting, actions::UpdateMajorSetting},
    {keys::ImportDwgFile, actions::ImportDwgFile},
    {keys::QuilmarProblemInfo, actions::LocateIssue},
    {keys::ProductProblemScreenshot, actions::TakeIssueScreenshot},
    {keys::ProductProblemCreateSuccess, actions::AnnounceIssueCreated},
    {keys::ProductProblemCreateCancel, actions::ConfirmDroppingIssue},
    {keys::UpdateSubitemGrid, actions::UpdateSubitemGrid},
    {keys::UpdateSubitemLevel, actions::UpdateSubitemLevel},
    {keys::UpdateSubitemCoordinate, actions::UpdateSubitemCoordinate},
    {keys::PanelResize, actions::onResize},
    {keys::ShowTooltip, actions::onShowTooltip},
    {keys::HideTooltip, actions::HideTooltip},
    {keys::WorkUnitClone, actions::OpenWorkunitCloneDialog},
    {keys::WorkUnitCreate, actions::OpenWorkunitCreateDialog},
    {keys::WorkUnitEdit, actions::OpenWorkunitEditDialog},
    {keys::AddTemplateFile, actions::SubmitAsTemplate},
    {keys::RetryJob, actions::RetryJob},
};

std::string RefuseNul()
{
    return PanelProtocolUtils::GetErrorJsonString(static_cast<int>(rox::errors::InvalidArgument),
                                                  Tr(L"请求中的文字含有空字符，无法执行"));
}

} // namespace

std::string VeskCollaborationPanelListener::OnMessage(const std::string& message)
{
    const QScopedValueRollback handling(m_handlingRequest, true);
    m_qtPanel->ClearCmdExecuteResult();

    // Refused whole, so that no action can take a name or a path for the shorter one before the NUL. A NUL
    // outside of a text would end the parse and let what follows it pass unread.
    if (message.find('\0') != std::string::npos)
        return RefuseNul();
    rapidjson::Document document;
    if (!ParseJson(message, document))
        return {};
    if (HoldsNul(document))
        return RefuseNul();

    const JsonObject root(document);
    const std::string name = root.Text(keys::ActionName).value_or("");
    const QScopedValueRollback deleting(m_deletingLinkedDataset, name == keys::DeleteLinkedWorkUnit);
    for (const Action& action : actionTable) {
        if (action.name == name)
            return action.handle({message, root.Object(keys::Arguments), *m_qtPanel});
    }
    return {};
}

} // namespace vesk
