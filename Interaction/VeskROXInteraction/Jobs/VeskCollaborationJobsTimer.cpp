#include "Jobs/VeskCollaborationJobsTimer.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Jobs/VeskCollaborationJobList.h"
#include "VeskGiveUpEditing.h"
#include "VeskPanelAccess.h"

#include <rox/IApplication.h>
#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <zelt/Utility.h>

#include <thread>
#include <utility>

namespace vesk {
namespace {

constexpr std::chrono::milliseconds TickPeriod{3000};
constexpr std::chrono::milliseconds WaitPeriod{1000};

tund::OwnerPtr<CollaborationJobsTimer> instance;

/// A work unit that is still open keeps its permission until it closes.
void ReleaseFinishedJobPermission(const std::wstring& datasetId)
{
    for (const tund::IDocument* document : tund::IDocumentManager::Get()->GetAllDocuments()) {
        const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        if (document->IsUserDocument() && dataset && dataset->GetId() == datasetId)
            return;
    }
    ReleaseEditPermission(datasetId);
}

/// The open work units, still editable, whose last job has failed. It may have been refused since a colleague has
/// taken the permission during the upload, after the save's own checks, or while it waited for a retry.
std::vector<tund::IDataset*> WithFailedLastJobs()
{
    std::vector<tund::IDataset*> datasets;
    for (const tund::IDocument* document : tund::IDocumentManager::Get()->GetAllDocuments()) {
        tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        if (document->IsUserDocument() && !document->IsReadOnly() && dataset &&
            CollaborationJobList::Get()->HasLastDatasetJobFailed(dataset->GetId()))
            datasets.push_back(dataset);
    }
    return datasets;
}

} // namespace

CollaborationJobsTimer::CollaborationJobsTimer()
{
    m_timer.setInterval(TickPeriod);
    connect(&m_timer, &QTimer::timeout, this, &CollaborationJobsTimer::OnTimeOut);
}

CollaborationJobsTimer* CollaborationJobsTimer::Get()
{
    if (!instance)
        instance.reset(new CollaborationJobsTimer);
    return instance.get();
}

void CollaborationJobsTimer::Destroy()
{
    instance.reset();
}

bool CollaborationJobsTimer::TryStart()
{
    if (m_timer.isActive())
        return false;
    m_timer.start();
    return true;
}

bool CollaborationJobsTimer::TryStop()
{
    if (m_forbidStop || !m_timer.isActive() || !CollaborationJobList::Get()->IsAllJobsFinished())
        return false;

    m_timer.stop();

    // It only says that nothing is under way. Each job's state tells the page how that job ended.
    SendWorkUnitStatus(keys::WorkUnitCommitted, keys::Ok);
    return true;
}

void CollaborationJobsTimer::WaitJobsFinished(const std::wstring& datasetId)
{
    CollaborationJobList* jobs = CollaborationJobList::Get();
    for (jobs->UpdateJobs(); !jobs->IsDatasetJobsFinished(datasetId); jobs->UpdateJobs())
        std::this_thread::sleep_for(WaitPeriod);
}

/// The work units whose jobs have all finished since the last tick.
std::set<std::wstring> CollaborationJobsTimer::TakeFinishedWorkUnits()
{
    CollaborationJobList* jobs = CollaborationJobList::Get();
    const std::vector<std::wstring> listed = jobs->GetFinishedJobs();
    jobs->MarkFinishedJobsHandled();

    std::set<std::wstring> finished(listed.begin(), listed.end());
    for (const std::wstring& datasetId : std::exchange(m_closedWhileUploading, {}))
        (jobs->IsDatasetJobsFinished(datasetId) ? finished : m_closedWhileUploading).insert(datasetId);
    return finished;
}

void CollaborationJobsTimer::OnTimeOut()
{
    // A tick may come while a request waits in a dialog. What fails in it is no reason of that request's.
    const rox::ErrorRecord record;
    CollaborationJobList* jobs = CollaborationJobList::Get();
    jobs->UpdateJobs();
    const std::vector<tund::IDataset*> failed = WithFailedLastJobs();
    for (const std::wstring& datasetId : TakeFinishedWorkUnits())
        ReleaseFinishedJobPermission(datasetId);
    // A document's version moves on with each save or publish that reaches the cloud, a retried one too: the
    // application shows it as the transfer list does.
    if (const int sent = jobs->GetSentDatasetJobCount(); sent != std::exchange(m_sentJobCount, sent))
        zelt::Utility::refreshStatus();
    for (tund::IDataset* dataset : failed)
        GiveUpEditingIfTaken(*dataset);

    CollaborationPanel* panel = FindPanel();
    VESK_CHECK(panel, "pDlg is nullptr", return );
    panel->SendJobsMessage();
    TryStop();
}

} // namespace vesk
