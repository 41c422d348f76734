/*
 * Loads, saves and rescues the content of one work unit, between the store and a local cache. Each
 * cache access starts with `Lock`, which yields the cache entry and its `WorkingCopy`. The copy's
 * lineage tells which version the present work is based on: loading the latest version or the
 * local copy sets it, and `LockForWriting` provides one for work that was never loaded. `Upload`
 * writes the bytes to the cache as unsent work before it queues a job to send them. `LoadLatest`
 * later settles what such jobs left behind.
 */
#include "Client.h"
#include "Gate.h"
#include "cache/WorkingCopy.h"
#include "jobs/DatasetJob.h"
#include "jobs/JobQueue.h"
#include "store/Accounts.h"
#include "store/WorkUnits.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/Network.h>

namespace rox {
namespace {

using Copy = CacheEntry::Copy;
using store::Access;

// Gathers what the cache notes beside the content, from the session and several store queries.
// Callers run it inside `TryQuietly`, because opening or saving must not depend on it.
CachedRecord MakeRecord(const sql::Row& dataset)
{
    const Session session = CurrentSession();
    const sql::Row project = store::RequireProject(dataset.Text("project"), session.userId, Access::Read);
    CachedRecord record;
    record.userId = session.userId;
    record.userName = session.userName;
    record.projectName = project.Text("name");
    record.sample = project.Flag("sample");
    record.teamName = sql::Require("分组", "SELECT name FROM teams WHERE id = ?", {dataset.Text("team")}).Text("name");
    record.description = store::ToDescription(dataset);
    record.buildingIds = store::GetBuildingIds(dataset.Text("id"));
    for (const sql::Row& item : store::GetLatestItemRows(project.Text("id")))
        record.items.push_back(store::ToItem(item));
    return record;
}

// A future that is ready at once, for an upload that queues no job.
std::shared_future<UploadOutcome> Settled(UploadOutcome outcome)
{
    std::promise<UploadOutcome> promise;
    promise.set_value(outcome);
    return promise.get_future();
}

class Dataset : public IDataset
{
public:
    explicit Dataset(const std::string& id)
        : m_id(ToQt(id))
    {}

    /// Bases what is uploaded next on the cloud's latest version, without loading that.
    void StartFromCloud(const QString& user)
    {
        // Write access is required here, whereas the loads ask only for reading.
        const sql::Row dataset = store::RequireDataset(m_id, user, Access::Write);
        const Local local = Lock();
        local.copy->lineage = std::make_shared<Lineage>(Lineage{dataset.Int("version")});
        gate::TryQuietly([&] { local.entry.WriteRecord(MakeRecord(dataset)); });
    }

    int GetTypeCode() const override
    {
        // Looks the key up by the specialty's name; 0 means that no name matches.
        const auto specialty = ICollaborationProjectManager::Get()->GetDatasetDescription(m_id.toStdString()).specialty;
        for (const auto& [key, name] : store::Specialties()) {
            if (name == specialty)
                return key;
        }
        return 0;
    }

    bool GetElementFileter(std::wstring& json, ErrorCode& error) const override
    {
        return gate::Call(__func__, error, [&](const QString& user) {
            store::RequireDataset(m_id, user, Access::Read);
            // The most recently published version counts, and the higher version number breaks a
            // tie. Without a row or a filter the answer is "[]", so the caller still gets a valid
            // JSON list.
            const auto row = sql::First(
                "SELECT element_filter FROM versions WHERE dataset = ? ORDER BY published DESC, version DESC", {m_id});
            json = row && !row->Text("element_filter").isEmpty() ? row->Wide("element_filter") : L"[]";
            return true;
        });
    }

    std::shared_ptr<IDatasetVersionInfo> GetCloudVersionInfo() const override
    {
        return gate::Call(__func__, [&](const QString& user) {
            const int version = store::RequireDataset(m_id, user, Access::Read).Int("version");
            // The temporary from `Lock` lives until the statement ends, so the cache stays locked
            // during the whole call.
            CatchUpWithOwnSave(Lock().entry, version);
            return std::make_shared<IDatasetVersionInfo>(version);
        });
    }

    std::optional<DatasetContent> LoadLatest(ErrorCode& error) override
    {
        return gate::Call(__func__, error, [&](const QString& user) {
            const Local local = Lock();
            const sql::Row dataset = store::RequireDataset(m_id, user, Access::Read);
            const store::StoredVersion latest = store::ReadVersion(dataset, dataset.Int("version"));
            // A full disk must not keep anyone from opening a work unit.
            gate::TryQuietly([&] {
                local.entry.WriteRecord(MakeRecord(dataset));
                // This must come before `SettleUnsentWork`. Suppose the unsent work is based on
                // version 4 and continues this client's own save, which arrived as version 5:
                // unless that is noted first, 4 < 5 looks overtaken and the work is rescued away.
                CatchUpWithOwnSave(local.entry, latest.content.version);
                SettleUnsentWork(local, latest);
                KeepForOfflineUse(local.entry, latest);
            });
            // The empty unsent id makes `Open` start a new lineage, so the next upload is based on
            // the version just read.
            Open(local, {latest.content.version, {}, latest.content.references});
            return std::optional(latest.content);
        });
    }

    std::optional<DatasetContent> LoadVersion(int version, ErrorCode& error) override
    {
        return gate::Call(__func__, error, [&](const QString& user) {
            // Touches neither cache nor lineage, so looking at an old version does not change what
            // the next upload is based on.
            return std::optional(store::ReadVersion(store::RequireDataset(m_id, user, Access::Read), version).content);
        });
    }

    // The cache keeps only the newest copy, so that is the answer for any version.
    std::optional<DatasetContent> LoadLocalCopy(int, ErrorCode& error) override
    {
        return gate::Attempt(error, [&] {
            gate::PassLocal("LoadLocalCopy");
            const Local local = Lock();
            // Unsent work goes before the loaded copy, since it holds changes that the cloud may
            // lack.
            const auto unsent = local.entry.ReadHeader(Copy::Unsent);
            auto content = local.entry.Read(unsent ? Copy::Unsent : Copy::Loaded);
            if (!content)
                Refuse(http::NotFound, "本地没有此工作单元的缓存");
            // Passing the unsent id lets `Open` recognise work whose lineage is already present
            // and keep that lineage.
            Open(local, {content->version, unsent ? unsent->id : QString(), content->references});
            return content;
        });
    }

    std::shared_future<UploadOutcome> Upload(DatasetUpload upload, ErrorCode& error) override
    {
        return gate::Attempt(error, [&] {
            gate::PassLocal("Upload");
            const Local local = LockForWriting();
            // The references are copied here because `upload` is moved into the job below.
            // `LockForWriting` has made sure that `lineage` is not null.
            local.copy->lineage->references = upload.references;
            const QString contentId = local.copy->WriteUnsent(local.entry, upload.bytes);
            local.copy->RetireLastJob();
            // Local-only work ends at the unsent copy: the outcome is ready at once and names the
            // unchanged base version.
            if (local.copy->localOnly)
                return Settled({true, local.copy->lineage->baseVersion});

            const auto job = std::make_shared<DatasetJob>(m_id, local.entry, contentId, std::move(upload));
            JobQueue::Get().Add(job);
            local.copy->lastJob = job;
            return job->GetOutcome();
        });
    }

    bool WriteLocalCopy(const QByteArray& bytes, ErrorCode& error) override
    {
        return gate::Attempt(error, [&] {
            gate::PassLocal("WriteLocalCopy");
            const Local local = LockForWriting();
            local.copy->WriteUnsent(local.entry, bytes);
            return true;
        });
    }

    bool RescueUnsentWork(const QByteArray* bytes, RescueReason reason, ErrorCode& error) override
    {
        return gate::Attempt(error, [&] {
            gate::PassLocal("RescueUnsentWork");
            const Local local = LockForWriting();
            // Without `bytes`, what is already unsent is rescued. If there is none either, the
            // call succeeds and rescues nothing.
            if (bytes)
                local.copy->WriteUnsent(local.entry, *bytes);
            if (local.entry.Has(Copy::Unsent)) {
                local.entry.RescueUnsent(reason);
                local.copy->RetireLastJob();
            }
            return true;
        });
    }

    int GetBaseVersion() const override
    {
        const Local local = Lock();
        // 0 when this work unit has no lineage yet, so nothing was loaded or written.
        return local.copy->lineage ? local.copy->lineage->baseVersion : 0;
    }

    bool HasLocalCache() const override { return Lock().entry.ReadHeader(Copy::Unsent).has_value(); }

    int GetLocalVersion() const override
    {
        const Local local = Lock();
        // `HasLocalCache` locks again on the same thread, which the recursive mutex allows. For
        // unsent work the result is the version it is based on, and 0 means no cached copy.
        const auto header = local.entry.ReadHeader(HasLocalCache() ? Copy::Unsent : Copy::Loaded);
        return header ? header->version : 0;
    }

    void DiscardLocalCache() override
    {
        const Local local = Lock();
        local.entry.RemoveUnsent();
        // The job goes with the copy it was queued to send.
        local.copy->RetireLastJob();
    }

    void UseLocalCacheOnly() override { Lock().copy->localOnly = true; }

    bool IsEditableHere() const override { return Client()->editableDatasets.contains(m_id); }

private:
    // Members are destroyed in reverse order, so `lock` has to stay first: the entry and the copy
    // are then let go while the mutex is still held.
    struct Local
    {
        std::unique_lock<std::recursive_mutex> lock;
        CacheEntry entry;
        std::shared_ptr<WorkingCopy> copy;
    };

    /// An open document keeps its entry, also when its user has logged out since.
    Local Lock() const
    {
        std::unique_lock lock(CacheEntry::Mutex());
        const CacheEntry entry = m_openEntry ? *m_openEntry : CacheEntry::Of(m_id);
        return {std::move(lock), entry, WorkingCopy::Of(entry)};
    }

    /// The document of a work unit that was created here has never been loaded.
    Local LockForWriting()
    {
        Local local = Lock();
        if (!local.copy->lineage) {
            // Set before the cloud is asked, so callers can dereference the lineage also when the
            // client is offline or the request fails. `StartFromCloud` replaces it when it
            // succeeds.
            local.copy->lineage = std::make_shared<Lineage>();
            if (!IsOffline() && Network::Get()->IsConnected())
                gate::TryQuietly([&] { StartFromCloud(store::RequireSession(CurrentSession().token)); });
        }
        MarkOpen(local);
        return local;
    }

    void MarkOpen(const Local& local)
    {
        m_openEntry = local.entry;
        // The value of the `bool` means nothing, only its lifetime counts. The copy holds the mark
        // weakly and each `Dataset` that opened the entry holds it strongly, so it expires with
        // the last of them.
        m_openMark = local.copy->IsOpen() ? local.copy->openMark.lock() : std::make_shared<bool>();
        local.copy->openMark = m_openMark;
    }

    void Open(const Local& local, Lineage lineage)
    {
        // The unsent work of a job that is still to end goes on in that job's lineage.
        const auto& present = local.copy->lineage;
        // The present lineage stays only if both name the same, non-empty unsent id. In every
        // other case a new object replaces it, and holders of the old one do not see the change.
        if (!present || lineage.unsentId.isEmpty() || lineage.unsentId != present->unsentId)
            local.copy->lineage = std::make_shared<Lineage>(std::move(lineage));
        MarkOpen(local);
    }

    /// A process can end after a save has arrived and before it has noted that. The unsent work that
    /// continues this save is ahead of the cloud, not overtaken by it.
    void CatchUpWithOwnSave(const CacheEntry& entry, int version) const
    {
        const auto unsent = entry.ReadHeader(Copy::Unsent);
        if (!unsent || unsent->version >= version)
            return;
        // Only the given version is compared. If it is 5 and its content id is among those that
        // the unsent work continues, version 5 was this work's own earlier save.
        const auto row = sql::First("SELECT content FROM versions WHERE dataset = ? AND version = ?", {m_id, version});
        if (row && unsent->continues.contains(row->Text("content")))
            entry.MarkSent(row->Text("content"), version, unsent->id);
    }

    /// Unsent work that the cloud has overtaken is never offered again, so it is rescued now.
    static void SettleUnsentWork(const Local& local, const store::StoredVersion& latest)
    {
        // Work whose job is still to end is left alone, since that job may yet deliver it.
        const auto job = local.copy->lastJob.lock();
        if (!local.entry.Has(Copy::Unsent) || (job && job->IsUnfinished()))
            return;
        const auto unsent = local.entry.ReadHeader(Copy::Unsent);
        // Arrival is checked before age, or work that did arrive would be rescued as overtaken.
        // After that, work based on 5 is rescued when the latest is 6, and work based on 6 stays.
        // Unsent work without a readable header is rescued too, as its base is unknown.
        if (unsent && sql::First("SELECT 1 FROM versions WHERE content = ?", {unsent->id})) {
            local.entry.RemoveUnsent(); // It did arrive; its process ended before it could note that.
        } else if (!unsent || unsent->version < latest.content.version) {
            local.entry.RescueUnsent(RescueReason::Overtaken);
            local.copy->RetireLastJob();
        }
    }

    static void KeepForOfflineUse(const CacheEntry& entry, const store::StoredVersion& latest)
    {
        const auto kept = entry.ReadHeader(Copy::Loaded);
        // The content is written only when its id or version differs, so opening an unchanged work
        // unit again does not rewrite it.
        if (!kept || kept->id != latest.contentId || kept->version != latest.content.version)
            entry.Write(Copy::Loaded, {latest.content.version, latest.contentId, latest.content.references},
                        latest.content.bytes);
    }

    const QString m_id;
    // Empty until `MarkOpen` sets it; from then on `Lock` uses this entry instead of looking one
    // up.
    std::optional<CacheEntry> m_openEntry;
    std::shared_ptr<void> m_openMark;
};

} // namespace

std::shared_ptr<IDataset> IDataset::Create(const std::string& datasetId)
{
    // Asks neither the store nor the cache, so an id that does not exist shows only at a later
    // call.
    return std::make_shared<Dataset>(datasetId);
}

std::shared_ptr<IDataset> IDataset::LoadEditingDataset(const std::string& datasetId)
{
    return gate::Call(__func__, [&](const QString& user) {
        auto dataset = std::make_shared<Dataset>(datasetId);
        // Sets the base version for later uploads without reading any content; a user without
        // write access is stopped here.
        dataset->StartFromCloud(user);
        return dataset;
    });
}

} // namespace rox
