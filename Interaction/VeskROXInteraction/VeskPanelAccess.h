#pragma once

#include "Protocol/PanelProtocolKeys.h"
#include "Protocol/VeskPanelProtocolUtils.h"
#include "VeskGuard.h"

#include <rox/ErrorCode.h>

// What commands tell the page. Without a panel, each function warns and gives false.
namespace vesk {

class CollaborationPanel;

/// How a command ended. The page gets it as the reply to the request that ran the command.
enum class CmdExecuteResult {
    None = 0,
    Success = 1,
    Failure = 2,   ///< The reply carries the collaboration client's last error.
    Confirmed = 3, ///< The same reply as for Success.
    Cancelled = 4,
    ReadOnly = 5,
};

/// Null, without a warning, while there is no panel.
CollaborationPanel* FindPanel();

bool SetPanelResult(CmdExecuteResult result);

/// A failure whose reply carries this error, for one that the client did not record.
bool SetPanelFailure(const rox::ErrorCode& error);

/// A failure that the add-in refused on its own: the reply gives the reason and no error of the client.
bool SetPanelRefusal(const std::wstring& reason);

/// Pushes a message whose arguments are all texts.
bool SendToPage(const std::string& action, const TextMembers& arguments = {});

/// Pushes the status of the current work unit. Sends nothing when there is none.
bool SendWorkUnitStatus(const std::string& action, const std::string& status);

/// For after a job was queued: starts the transfer-list timer and pushes the lists.
bool FollowJobsOnPage();

} // namespace vesk

/// VESK_CHECK that also stores the failure result on the panel. Without a panel the warning says only that.
#define VESK_CHECK_OR_FAIL(condition, text, action)                                                                    \
    if (condition) {                                                                                                   \
    } else {                                                                                                           \
        if (vesk::FindPanel()) {                                                                                       \
            vesk::SetPanelResult(vesk::CmdExecuteResult::Failure);                                                     \
            VESK_WARN(text);                                                                                           \
        } else {                                                                                                       \
            VESK_WARN("pDlg is nullptr");                                                                              \
        }                                                                                                              \
        action;                                                                                                        \
    }                                                                                                                  \
    static_assert(true, "a semicolon follows")
