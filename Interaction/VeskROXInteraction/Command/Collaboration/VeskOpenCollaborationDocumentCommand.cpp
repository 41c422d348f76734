#include "Protocol/PanelProtocolKeys.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskCommonUtil.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/JournalUtils.h>
#include <vesk/ClearCollaborationCacheUtils.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/VeskZeltMainWindowUtils.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <zelt/Announcement.h>

namespace vesk {
namespace {

namespace cache = ClearCollaborationCacheUtils;

constexpr double ForceCleaningBelowGiB = 7.0;
constexpr double OfferCleaningBelowGiB = 15.0;

void OfferCleaning()
{
    if (cache::ShowClearMessageWhenFreeSpaceLessThanThreshold2())
        cache::ClearCollaborationCache({}, CacheExpirySeconds);
    else
        zelt::PostAnnouncement(Tr(L"如还需清理缓存，可以前往“项目管理-清理临时文件”找到相关命令"),
                               zelt::AnnouncementLevel::Hint);
}

void CheckCacheSpace()
{
    double freeGiB = 0;
    if (!cache::GetCollaborationCacheFreeSpace(freeGiB))
        return;

    // One pass removes all that may go, so the board is not shown again when that was too little.
    if (freeGiB < ForceCleaningBelowGiB) {
        cache::ShowForceClearMessageBoard();
        cache::ClearCollaborationCache({}, CacheExpirySeconds);
        cache::GetCollaborationCacheFreeSpace(freeGiB);
    }
    if (freeGiB >= ForceCleaningBelowGiB && freeGiB < OfferCleaningBelowGiB)
        OfferCleaning();
}

} // namespace

/// Shows a list of projects in the panel, then sees to it that the cache has room for their work units.
class OpenCollaborationDocumentCommand : public VeskCollaborationCommandBase
{
public:
    using VeskCollaborationCommandBase::VeskCollaborationCommandBase;

private:
    virtual std::string GetPanelContent() const = 0;

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        if (!CollaborationLoginManager::Get()->GetIsLogged()) {
            VeskZeltMainWindow* window = VeskZeltMainWindow::get();
            VESK_CHECK(window, "主窗口未找到", return {});
            window->setLoggedOut();
            return {};
        }

        VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
        ZeltCollaborationPanel* panel = ZeltCollaborationPanel::get();
        VESK_CHECK(panel, "pPanel为空", return {});
        panel->setContent(GetPanelContent());
        panel->setMinimized(false);

        if (!tund::JournalUtils::IsInReplay())
            CheckCacheSpace();
        return {};
    }
};

class OpenMyCollaborationDocumentCommand : public OpenCollaborationDocumentCommand
{
public:
    OpenMyCollaborationDocumentCommand()
        : OpenCollaborationDocumentCommand(L"OpenCollaborationDocumentCommand")
    {}

private:
    std::string GetPanelContent() const override { return {}; }
};

VESK_REGISTER_COMMAND(OpenMyCollaborationDocumentCommand);

class OpenSampleDocumentCommand : public OpenCollaborationDocumentCommand
{
public:
    OpenSampleDocumentCommand()
        : OpenCollaborationDocumentCommand(L"OpenSampleDocumentCommand")
    {}

private:
    std::string GetPanelContent() const override { return keys::Samples; }
};

VESK_REGISTER_COMMAND(OpenSampleDocumentCommand);

} // namespace vesk
