#include "VeskCollaborationCommandBase.h"

#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <vesk/INetworkCheck.h>
#include <vesk/VeskCollaborationUtils.h>
#include <zelt/MessageBoard.h>
#include <zelt/WorkBench.h>

#include <algorithm>

namespace vesk {
namespace {

constexpr const wchar_t* withoutNetworkCheck[] = {
    L"ROXLoginCmd",
    L"ManageCollaborationDocumentCommand",
    L"veskCloseDatasetCommand",
};

constexpr const wchar_t* needingSavedWorkUnit[] = {
    L"veskCollaborationCreateIssueCommand",
    L"veskUploadCollaborationGridCommand",
    L"veskUploadCollaborationLevelCommand",
    L"veskCollaborationAutoCacheSettingCommand",
    L"PublishDatasetCmd",
    L"veskUpdateLevelCommand",
    L"veskUpdateGridCommand",
    L"veskUpdateCoordinateCommand",
    L"veskManageBuildingCommand",
    L"veskUpdateBuildingCommand",
};

// The page waits for a message, not for a reply, when it has asked for one of these.
constexpr std::pair<const wchar_t*, const char*> uploadMessages[] = {
    {L"PublishDatasetCmd", keys::WorkUnitCommitted},
    {L"veskPublishDatasetByClientCommand", keys::WorkUnitCommitted},
    {L"SyncToCloudCmd", keys::WorkUnitSaved},
    {L"veskSaveDatasetByClientCommand", keys::WorkUnitSaved},
};

template <class Ids>
bool IsListed(const std::wstring& commandId, const Ids& ids)
{
    return std::find(std::begin(ids), std::end(ids), commandId) != std::end(ids);
}

enum class RetryAnswer { Retry = 0, Exit = 1 };

int ShowNetworkBoard(const std::wstring& text, const std::wstring& advice, std::vector<std::wstring> buttons)
{
    return zelt::ShowMessageBoardIndirect(
        {Tr(L"网络连接断开"), text, advice, L":/images/Announcement/LowWarning", std::move(buttons)});
}

bool AskToSaveFirst()
{
    return zelt::ShowMessageBoardIndirect(
               {Tr(L"注意"),
                Tr(L"请先保存工作单元后，再体验该功能"),
                Tr(L"保存后，可在Tarvek协同设计平台 - 个人工作台 - 个人设计模块下进行查看和管理"),
                L":/images/Announcement/Info",
                {Tr(L"保存至个人设计"), Tr(L"取消")}}) == 0;
}

} // namespace

tund::OwnerPtr<tund::IAction> VeskCollaborationCommandBase::ExecuteCommand(const tund::CommandParameters& parameters)
{
    if (!CheckNetworkValid() || SaveBeforeExcutingCommandsInNewDataSet())
        return {};
    return ExecuteCommandImpl(parameters);
}

bool VeskCollaborationCommandBase::CheckNetworkValid()
{
    if (IsListed(GetCommandId(), withoutNetworkCheck))
        return true;

    do {
        if (INetworkCheck::Get()->IsConnected())
            return true;
        VESK_CHECK(zelt::WorkBench::get(), "workbench is null", return false);
    } while (AskToRetryWithoutNetwork());

    if (!SendCancelIfUpload())
        SetPanelResult(CmdExecuteResult::Failure);
    return false;
}

/// Only the start page offers another try. With a document open, the point is to keep its edits.
bool VeskCollaborationCommandBase::AskToRetryWithoutNetwork()
{
    const zelt::WorkBench::State state = zelt::WorkBench::get()->state();
    if (state == zelt::WorkBench::State::StartPage) {
        const auto answer = static_cast<RetryAnswer>(ShowNetworkBoard(Tr(L"当前网络通讯中断，无法打开工作单元"),
                                                                      Tr(L"请检查网络连接后重试"),
                                                                      {Tr(L"重试"), Tr(L"退出软件"), Tr(L"取消")}));
        if (answer == RetryAnswer::Exit)
            RunChildCommand(L"riCloseApplication");
        return answer == RetryAnswer::Retry;
    }
    if (state == zelt::WorkBench::State::DocumentOpen) {
        ShowNetworkBoard(Tr(L"网络通讯中断"), Tr(L"请找到有网络连接的环境并及时保存或提交设计数据"), {Tr(L"确定")});
        rox::IApplication::Get()->SetAutoCache(true);
    }
    return false;
}

bool VeskCollaborationCommandBase::SaveBeforeExcutingCommandsInNewDataSet()
{
    const tund::IDocument* document = GetCurrentDocument();
    if (!document || !IsListed(GetCommandId(), needingSavedWorkUnit) || !VeskCollaborationUtils::IsNewDataset(document))
        return false;
    VESK_CHECK(zelt::WorkBench::get(), "workbench is null", return false);

    if (AskToSaveFirst())
        RunChildCommand(L"SyncToCloudCmd");
    else
        SendCancelIfUpload();
    return true;
}

/// False for a command that neither saves nor publishes.
bool VeskCollaborationCommandBase::SendCancelIfUpload()
{
    for (const auto& [commandId, action] : uploadMessages) {
        if (GetCommandId() == commandId) {
            SendStatusMsg(action, keys::Cancel);
            return true;
        }
    }
    return false;
}

void VeskCollaborationCommandBase::SendStatusMsg(const std::string& action, const std::string& status)
{
    SendWorkUnitStatus(action, status);
}

} // namespace vesk
