#include "ROXSettings/PanelActions.h"

#include "Protocol/VeskPanelProtocolUtils.h"
#include "VeskTranslate.h"

#include <tund/StringUtil.h>
#include <zelt/Announcement.h>
#include <zelt/MessageBoard.h>

namespace vesk::actions {
namespace {

void ShowWeakMessageBox(const std::wstring& text)
{
    zelt::PostAnnouncement(text, zelt::AnnouncementLevel::Success);
}

/// True when the user confirms.
bool ShowStrongMessageBox(const std::wstring& title, const std::wstring& text)
{
    zelt::MessageBoard board(title, text, {Tr(L"确定"), Tr(L"取消")});
    board.addFrontIcon(L":images/Announcement/Warning");
    board.pallet()->header()->addButton({{}, {}, L":images/Announcement/CloseNoBackGround"});
    return board.popup() == 0;
}

} // namespace

std::string LocateIssue(const PanelRequest& request)
{
    return request.RunUnrecorded(L"questionLocalizationCmd",
                                 {{L"quilmarIssueInfo", tund::StringUtil::ToWString(request.text)}});
}

std::string TakeIssueScreenshot(const PanelRequest& request)
{
    return request.RunUnrecorded(L"veskCollaborationIssueShotCommand");
}

std::string AnnounceIssueCreated(const PanelRequest&)
{
    ShowWeakMessageBox(L"问题创建成功，已成功为您推送至构件所属的工作单元");
    return PanelProtocolUtils::GetResponseOkJsonString();
}

std::string ConfirmDroppingIssue(const PanelRequest&)
{
    return ShowStrongMessageBox(L"提示", L"是否确定放弃创建问题？") ? PanelProtocolUtils::GetResponseOkJsonString()
                                                                    : PanelProtocolUtils::GetResponseCancelJsonString();
}

} // namespace vesk::actions
