/*
 * Measures and clears the local cache of work units, and words the message boards that go with it.
 * Measuring and clearing go through the rox cache manager, while the questions share one warning
 * board. Asking and clearing are separate calls, so the caller has to act on the answer itself.
 */
#include <vesk/ClearCollaborationCacheUtils.h>

#include <os/DiskSpace.h>
#include <rox/ILocalCacheManager.h>
#include <zelt/Announcement.h>
#include <zelt/MessageBoard.h>

namespace vesk::ClearCollaborationCacheUtils {
namespace {

constexpr wchar_t WhatIsCleaned[] = L"只清理三天以上未使用的缓存，已打开或尚未上传的工作单元不受影响。";

bool AskToClean(const std::wstring& title, const std::wstring& text, std::vector<std::wstring> buttons)
{
    const std::wstring icon = zelt::iconOf(zelt::AnnouncementLevel::Warning);
    // Buttons count from 0, so the agreeing button has to be passed first.
    return zelt::ShowMessageBoardIndirect({title, text, WhatIsCleaned, icon, std::move(buttons)}) == 0;
}

} // namespace

bool GetCollaborationCacheFreeSpace(double& gibibytes)
{
    const auto bytes =
        os::GetFreeDiskSpace(QString::fromStdWString(rox::ILocalCacheManager::Get()->GetCacheDirectory()));
    // On failure the caller's number stays as it was, so check the result first. 5368709120 bytes
    // give 5.0.
    if (bytes)
        gibibytes = static_cast<double>(*bytes) / (1 << 30);
    return bytes.has_value();
}

bool ClearCollaborationCache(const std::vector<std::string>& sparedDatasetIds, std::int64_t ageSeconds)
{
    return rox::ILocalCacheManager::Get()->CleanExpiredCache(sparedDatasetIds, ageSeconds);
}

void ShowForceClearMessageBoard()
{
    // The answer is dropped, as this board announces the clearing and offers no choice.
    AskToClean(L"磁盘空间严重不足", L"缓存所在磁盘的空间即将用尽，现在将清理工作单元缓存。", {L"确定"});
}

bool ShowClearMessageWhenFreeSpaceLessThanThreshold2()
{
    return AskToClean(L"磁盘空间较少", L"缓存所在磁盘的剩余空间较少，是否清理工作单元缓存？",
                      {L"立即清理", L"暂不清理"});
}

bool ShowInquiryMessage()
{
    return AskToClean(L"清理临时文件", L"是否清理临时文件和工作单元缓存？", {L"确定", L"取消"});
}

void ShowMessageForFailDueToOtherReason(const std::wstring& text)
{
    zelt::ShowMessageBoardIndirect(
        {L"操作失败", text, L"-请稍后重试，或联系客服人员", zelt::iconOf(zelt::AnnouncementLevel::Error), {L"确定"}});
}

} // namespace vesk::ClearCollaborationCacheUtils
