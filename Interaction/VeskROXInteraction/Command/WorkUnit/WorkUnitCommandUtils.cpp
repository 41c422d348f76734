#include "Command/WorkUnit/WorkUnitCommandUtils.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "VeskCommonUtil.h"

#include <tund/CmdStatusUtils.h>
#include <tund/JournalUtils.h>
#include <vesk/CollaborationMessageBox.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {

bool IsShownWorkUnit(const tund::IDocument* document)
{
    return document && tund::CmdStatusUtils::IsInDocumentEnvironment() &&
           yel::DocumentStatesManager::Get()->GetDocumentState(document) == yel::DocumentState::CloudWorkUnit;
}

bool CheckHandOver(const std::string& errorText, const std::wstring& failure)
{
    if (CommonUtil::ProcessErrorCode(errorText, failure) == ErrorOutcome::Reported)
        return false;

    // A new login or the wish for another try is no report, but nothing was handed over either.
    rox::ErrorCode error;
    return errorText.empty() || (error.FromJson(errorText) && !error.IsError());
}

void AnnounceUpload(const std::wstring& notice, const std::wstring& datasetId)
{
    CollaborationMessageBox::ShowWeak(notice, zelt::AnnouncementLevel::Success);
    if (tund::JournalUtils::IsInReplay())
        CollaborationJobsTimer::Get()->WaitJobsFinished(datasetId);
    else
        CollaborationJobsTimer::Get()->TryStart();

    CollaborationPanel* panel = FindPanel();
    VESK_CHECK(panel, "pDlg is nullptr", return );
    panel->SendJobsMessage();
}

} // namespace vesk
