/*
 * What commands report goes to the panel's page through these functions. Apart from FindPanel,
 * they send by way of WithPanel, which looks the panel up anew on each call, so that no pointer to
 * it is kept between calls. A result of true means that the panel's method was called, whatever
 * the page then makes of it.
 */
#include "VeskPanelAccess.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "ROXSettings/VeskCollaborationPanelManager.h"

#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/StringUtil.h>

namespace vesk {
namespace {

template <class Use>
bool WithPanel(Use use)
{
    CollaborationPanel* panel = FindPanel();
    VESK_CHECK(panel, "pDlg is nullptr", return false);
    use(*panel);
    return true;
}

} // namespace

CollaborationPanel* FindPanel()
{
    return CollaborationPanelManager::Get()->GetDatasetDlg();
}

bool SetPanelResult(CmdExecuteResult result)
{
    return WithPanel([&](CollaborationPanel& panel) { panel.SetCmdExecuteResult(result); });
}

bool SetPanelFailure(const rox::ErrorCode& error)
{
    return WithPanel(
        [&](CollaborationPanel& panel) { panel.SetCmdExecuteFailure(error.GetNumber(), error.GetErrorMessage()); });
}

bool SetPanelRefusal(const std::wstring& reason)
{
    // The 0 stands where SetPanelFailure passes the error's number.
    return WithPanel([&](CollaborationPanel& panel) { panel.SetCmdExecuteFailure(0, reason); });
}

bool SendToPage(const std::string& action, const TextMembers& arguments)
{
    return WithPanel([&](CollaborationPanel& panel) { panel.SendMessageToWeb(action, arguments); });
}

bool SendWorkUnitStatus(const std::string& action, const std::string& status)
{
    // Having no current document gives false quietly, whereas a document without a dataset is
    // warned of.
    const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    if (!document)
        return false;

    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    VESK_CHECK(dataset, "pDataset为空, 为非协同相关文档!", return false);
    return SendToPage(action,
                      {{keys::DatasetId, tund::StringUtil::ToString(dataset->GetId())}, {keys::Status, status}});
}

bool FollowJobsOnPage()
{
    // Comes before the look for a panel, so the timer is asked to start even when the result is
    // false.
    CollaborationJobsTimer::Get()->TryStart();
    return WithPanel([](CollaborationPanel& panel) { panel.SendJobsMessage(); });
}

} // namespace vesk
