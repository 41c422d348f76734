/*
 * Holds the steps that commands on the open work unit share: recognising it, renewing the session,
 * judging the error text of an upload call and following the job. A caller passes the text through
 * CheckHandOver first and calls AnnounceUpload only when that returns true.
 */
#include "Command/WorkUnit/WorkUnitCommandUtils.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Dialog/VeskCollaborationSimpleLoginDialog.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "VeskCommonUtil.h"

#include <rox/IUserAuthorization.h>
#include <tund/CmdStatusUtils.h>
#include <tund/JournalUtils.h>
#include <vesk/CollaborationMessageBox.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

void SendJobsMsgToWeb()
{
    CollaborationPanel* panel = FindPanel();
    // Without an open panel there is no page to inform, and the job goes on regardless.
    VESK_CHECK(panel, "pDlg is nullptr", return );
    panel->SendJobsMessage();
}

} // namespace

bool IsShownWorkUnit(const tund::IDocument* document)
{
    return document && tund::CmdStatusUtils::IsInDocumentEnvironment() &&
           yel::DocumentStatesManager::Get()->GetDocumentState(document) == yel::DocumentState::CloudWorkUnit;
}

bool RenewExpiredSession()
{
    rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    rox::ErrorCode error;
    // Only a refresh refused with SessionInvalid counts as expired. A user who is not logged in,
    // or a refresh that failed for another reason, yields true without a login dialog.
    const bool expired =
        session->IsLoggedIn() && !session->RefreshToken(error) && error.GetValue() == rox::errors::SessionInvalid;
    return !expired || CollaborationSimpleLoginDialog::LogInAgain();
}

bool CheckHandOver(const std::string& errorText, const std::wstring& failure)
{
    if (CommonUtil::ProcessErrorCode(errorText, failure) == ErrorOutcome::Reported)
        return false;

    // A new login or the wish for another try is no report, but nothing was handed over either.
    rox::ErrorCode error;
    // Empty text is success, and so is text that parses to a code that is no error. Text that
    // cannot be parsed counts as a failure.
    return errorText.empty() || (error.FromJson(errorText) && !error.IsError());
}

void AnnounceUpload(const std::wstring& notice, const std::wstring& datasetId)
{
    CollaborationMessageBox::ShowWeak(notice, zelt::AnnouncementLevel::Success);
    if (tund::JournalUtils::IsInReplay())
        CollaborationJobsTimer::Get()->WaitJobsFinished(datasetId);
    else
        CollaborationJobsTimer::Get()->TryStart();
    // Sent last, so in a replay the page hears of the jobs only after the wait is over.
    SendJobsMsgToWeb();
}

} // namespace vesk
