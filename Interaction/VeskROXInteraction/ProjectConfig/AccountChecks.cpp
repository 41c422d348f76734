#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "VeskGuard.h"
#include "VeskLookUp.h"
#include "VeskTranslate.h"

#include <os/Opener.h>
#include <rox/IUserAuthorization.h>
#include <vesk/VeskCollaborationUtils.h>
#include <vesk/VeskZeltMainWindow.h>
#include <zelt/MessageBoard.h>
#include <zelt/WorkBench.h>

namespace vesk {
namespace {

constexpr int GoToPlatformButton = 0;
constexpr std::uint64_t LeastFreeBytes = std::uint64_t(100) << 20;

constexpr wchar_t QuotaUsedUp[] =
    L"项目额度已用完，请联系工作人员进行升级，或前往Tarvek\n协同设计平台删除旧项目以释放空间。";
constexpr wchar_t StorageLow[] = L"空间容量额度已不足100M，请联系工作人员进行升级，\n或前往Tarvek协同设计平台删除旧项目"
                                 L"或旧工作单元版本\n以释放空间。";

/// What the checks guard: the box of a failed look-up names it.
constexpr wchar_t CreateFailed[] = L"创建失败";

} // namespace

bool CollaborationCommandUtils::CheckAuthority()
{
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    VESK_CHECK(session->IsLoggedIn(), "pUserSession is null", return false);

    const std::optional<bool> allowed = LookUpOrTell(
        [session] {
            rox::ErrorCode error;
            return session->GetAccountType(error) == rox::AccountType::EnterpriseAdministrator ||
                   session->IsEnterpriseAccountAllowed(error);
        },
        CreateFailed);
    if (!allowed)
        return false;
    if (*allowed)
        return true;
    ShowWarning(L"请开启“允许企业账号参与项目”权限",
                L"操作路径：Tarvek协同设计平台 - 右上角头像 - 账号设\n置 - 允许企业账号参与项目");
    return false;
}

bool CollaborationCommandUtils::CheckProjectQuote()
{
    const std::optional<bool> hasQuota =
        LookUpOrTell(VeskCollaborationUtils::HasSurplusOfCollaborationQuota, CreateFailed);
    if (!hasQuota)
        return false;
    if (*hasQuota)
        return true;
    ShowWarning(QuotaUsedUp, {});

    VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    VESK_CHECK(window, "主窗口未找到", return false);
    window->refreshCollaborationProjectQuota();
    return false;
}

bool CollaborationCommandUtils::CheckStorageSpace()
{
    const std::optional<std::uint64_t> freeBytes =
        LookUpOrTell(VeskCollaborationUtils::GetCurrentRemainingStorageSpace, CreateFailed);
    if (!freeBytes)
        return false;
    if (*freeBytes >= LeastFreeBytes)
        return true;
    ShowWarning(*freeBytes == 0 ? QuotaUsedUp : StorageLow, {});
    return false;
}

void CollaborationCommandUtils::ShowWarning(const std::wstring& text, const std::wstring& auxiliaryText)
{
    VESK_CHECK(zelt::WorkBench::get(), "workbench is null", return );

    zelt::MsgBoardParams board;
    board.title = Tr(L"注意");
    board.text = Tr(text);
    board.auxiliaryText = Tr(auxiliaryText);
    board.icon = L":/images/Announcement/Info";
    board.buttons = {Tr(L"前往设计平台"), Tr(L"取消")};
    if (zelt::ShowMessageBoardIndirect(board) == GoToPlatformButton)
        os::OpenUrl(QString::fromStdWString(VeskCollaborationUtils::GetCollabortionWorkStationUrl()));
}

} // namespace vesk
