#include "Command/WorkUnit/VeskLatestOpenedHandler.h"

#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskZeltMainWindow.h>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

void SendLatelyWorkUnit(const char* action, const std::wstring& projectId, const std::wstring& datasetId,
                        const char* status)
{
    TextMembers arguments = {{keys::ProjectId, ToString(projectId)}, {keys::DatasetId, ToString(datasetId)}};
    if (status)
        arguments.emplace_back(keys::Status, status);
    if (FindPanel())
        SendToPage(action, arguments);
}

/// True when the cloud has answered that the work unit is gone, or closed to this user.
bool MeansGone(const rox::ErrorCode& error)
{
    constexpr int Forbidden = 403;
    constexpr int NotFound = 404;
    const rox::HttpError* http = error.GetHttpError();
    return http && (http->GetHttpCode() == NotFound || http->GetHttpCode() == Forbidden);
}

void ShowOpenFailure()
{
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), L"加载工作单元失败", {MessageBoxOptions::Ok});
}

void RemoveStaleEntry(const std::wstring& datasetId)
{
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), L"工作单元不存在", {MessageBoxOptions::Ok});
    const LatestOpenedInfo removed = LatestOpenedManager::Get()->RemoveLatestOpenedListByInvalidWorkUnitId(datasetId);
    VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    VESK_CHECK(window, "转换失败", return );
    window->RemoveLatestOpenedRecord(removed);
}

} // namespace

tund::OwnerPtr<zelt::ZeltProgressBar> LatestOpenedHandler::s_opProgressBar;

bool LatestOpenedHandler::CheckDatasetValid(bool notify, const rox::ICollaborationProject* project,
                                            const std::wstring& datasetId)
{
    if (!notify)
        return true;

    rox::ErrorCode error;
    const rox::DatasetDescription description =
        rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ToString(datasetId), error);
    if (project && !description.id.empty())
        return true;

    if (MeansGone(error))
        RemoveStaleEntry(datasetId);
    else
        ShowOpenFailure();
    return false;
}

void LatestOpenedHandler::SetProgressValue(int percent)
{
    if (s_opProgressBar)
        s_opProgressBar->setValue(percent);
}

void LatestOpenedHandler::AddLatestOpenedRecord(const std::wstring& projectId, const std::wstring& datasetId,
                                                const std::wstring& projectName, const std::wstring& datasetName)
{
    if (!tund::JournalUtils::IsInReplay())
        LatestOpenedManager::Get()->AddLatestOpenedList({datasetId, datasetName, projectId, projectName});
}

LatestOpenedHandler::LatestOpenedHandler(bool notify, const std::wstring& projectId, const std::wstring& datasetId)
    : m_notify(notify)
    , m_projectId(projectId)
    , m_datasetId(datasetId)
{
    StartProgress();
    if (m_notify)
        SendOpeningLatelyWorkUnit(m_projectId, m_datasetId);
}

LatestOpenedHandler::~LatestOpenedHandler()
{
    FinishProgress();
    if (!m_notify)
        return;
    SendOpenedLatelyWorkUnit(m_projectId, m_datasetId, GetStatusText());
    if (m_status == Status::Failed && !m_failureTold)
        ShowOpenFailure();
}

void LatestOpenedHandler::StartProgress()
{
    s_opProgressBar = tund::MakeOwner<zelt::ZeltProgressBar>();
    s_opProgressBar->start();
}

void LatestOpenedHandler::FinishProgress()
{
    if (const auto bar = std::move(s_opProgressBar)) {
        bar->setValue(100);
        bar->finish();
    }
}

const char* LatestOpenedHandler::GetStatusText() const
{
    if (m_status == Status::Editing)
        return keys::Success;
    return m_status == Status::ReadOnly ? keys::Readonly : keys::Error;
}

void SendOpeningLatelyWorkUnit(const std::wstring& projectId, const std::wstring& datasetId)
{
    SendLatelyWorkUnit(keys::OpeningLatelyWorkUnit, projectId, datasetId, nullptr);
}

void SendOpenedLatelyWorkUnit(const std::wstring& projectId, const std::wstring& datasetId, const char* status)
{
    SendLatelyWorkUnit(keys::OpenedLatelyWorkUnit, projectId, datasetId, status);
}

} // namespace vesk
