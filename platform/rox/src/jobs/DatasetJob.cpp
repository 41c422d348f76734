#include "DatasetJob.h"

#include "Client.h"
#include "Failure.h"
#include "Gate.h"
#include "store/WorkUnits.h"

namespace rox {
namespace {

/// Only the application that holds the permission adds a version, also when the one that took it away has closed
/// the work unit since.
void RequirePermissionHere(const QString& datasetId, const QString& userId)
{
    if (sql::First("SELECT 1 FROM permissions WHERE dataset = ? AND user = ? AND instance = ?",
                   {datasetId, userId, Client::InstanceId()}))
        return;
    if (sql::First("SELECT 1 FROM permissions WHERE dataset = ?", {datasetId}))
        Refuse(http::Conflict, "工作单元正在其他应用程序中编辑，本次修改保留在本地");
    Refuse(http::Conflict, "本应用程序的编辑权限已被解除，本次修改保留在本地");
}

} // namespace

DatasetJob::DatasetJob(const QString& datasetId, CacheEntry entry, QString contentId, DatasetUpload upload)
    : Job(JobType::Dataset, datasetId)
    , m_entry(std::move(entry))
    , m_copy(WorkingCopy::Of(m_entry))
    , m_lineage(m_copy->lineage)
    , m_contentId(std::move(contentId))
    , m_publish(upload.publish)
    , m_upload(std::move(upload))
{
    m_lineage->unconfirmed.append(m_contentId);
    const auto before = m_copy->lastJob.lock();
    m_version = 1 + (before && before->IsUnfinished() ? before->GetDatasetVersion() : m_lineage->baseVersion);
}

void DatasetJob::End(const ErrorCode& error)
{
    const std::lock_guard lock(CacheEntry::Mutex());
    if (!error.IsError() || m_retired)
        m_upload = {};
    Job::End(error);
    if (auto promise = std::exchange(m_promise, std::nullopt))
        promise->set_value({!error.IsError(), m_version});
}

void DatasetJob::Retire()
{
    m_retired = true;
    if (!IsUnfinished())
        m_upload = {};
}

void DatasetJob::Transfer(const QString& userId, const disk::StopFlag&)
{
    const QString& datasetId = GetLine();
    const int baseVersion = GetBaseVersion();
    m_version = baseVersion + 1; // Less than announced when an earlier job has failed.
    store::NewContent content(m_upload.bytes, m_contentId);

    sql::Transaction transaction;
    gate::RequireSessionOf(userId); // It may have ended during the transfer.
    if (store::RequireDataset(datasetId, userId, store::Access::Write).Int("version") != baseVersion)
        Refuse(http::Conflict, "云端已有更新的版本，本次修改保留在本地");
    RequirePermissionHere(datasetId, userId);
    const QString appVersion = ToQt(Client()->appVersion.ToString());
    store::AddVersion(datasetId, content, m_upload, userId, appVersion);
    transaction.Commit();
    content.Keep();

    NoteSent(baseVersion + 1);
}

int DatasetJob::GetBaseVersion() const
{
    const std::lock_guard lock(CacheEntry::Mutex());
    return m_lineage->baseVersion;
}

void DatasetJob::NoteSent(int version)
{
    const std::lock_guard lock(CacheEntry::Mutex());
    m_lineage->unconfirmed = m_lineage->unconfirmed.mid(m_lineage->unconfirmed.indexOf(m_contentId) + 1);

    // The work unit may have been closed and opened again while the job was waiting. That the cloud
    // has moved on by the user's own save is then no conflict for the document that is open now.
    for (Lineage* lineage : {m_lineage.get(), m_copy->lineage.get()}) {
        if (lineage->baseVersion == version - 1)
            lineage->baseVersion = version;
        m_entry.MarkSent(m_contentId, version, lineage->baseVersion == version ? lineage->unsentId : QString());
    }
}

} // namespace rox
