/*
 * Decides at the end of a scope whether an edit permission can go back, by looking through the
 * document manager's documents and then at the job list.
 */
#include "Command/WorkUnit/ScopedEditPermission.h"

#include "Jobs/VeskCollaborationJobList.h"

#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>

namespace vesk {
namespace {

bool IsLoaded(const std::wstring& datasetId)
{
    const std::vector<tund::IDocument*> documents = tund::IDocumentManager::Get()->GetAllDocuments();
    return std::any_of(documents.begin(), documents.end(), [&](const tund::IDocument* document) {
        const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        // A document without a dataset is passed over before its id would be read.
        return document->IsUserDocument() && dataset && dataset->GetId() == datasetId;
    });
}

} // namespace

bool IsEditPermissionNeeded(const std::wstring& datasetId)
{
    CollaborationJobList* jobs = CollaborationJobList::Get();
    jobs->UpdateJobs();
    return IsLoaded(datasetId) || !jobs->IsDatasetJobsFinished(datasetId);
}

ScopedEditPermission::~ScopedEditPermission()
{
    // Asked here and not at construction, so a document opened or a job started within the scope
    // still keeps the permission.
    if (!IsEditPermissionNeeded(m_datasetId))
        ReleaseEditPermission(m_datasetId);
}

} // namespace vesk
