#pragma once

#include <rox/ConfigType.h>
#include <rox/ErrorCode.h>
#include <rox/ILocalCacheManager.h>

#include <QByteArray>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rox {

/// The version of a project configuration that a work-unit version was made with.
struct ConfigReference
{
    ConfigType type = ConfigType::Building;
    std::wstring hostBuildingId;
    std::wstring configId;
    int version = 0;
};

/// One version of a work unit. The client does not look into the bytes. Version 0 has the bytes of
/// the work unit's template, or none.
struct DatasetContent
{
    int version = 0;
    QByteArray bytes;
    std::vector<ConfigReference> references;
};

/// What a save or a publish hands over.
struct DatasetUpload
{
    QByteArray bytes;
    std::vector<ConfigReference> references;
    bool publish = false;
    int mvdOption = 0;
    std::wstring note;
    std::vector<std::wstring> linkViewNames;
    std::string elementFilter; ///< JSON; served again by IDataset::GetElementFileter.
};

/// How an upload ended.
struct UploadOutcome
{
    bool succeeded = false;
    int version = 0;
};

class IDatasetVersionInfo
{
public:
    explicit IDatasetVersionInfo(int version)
        : m_version(version)
    {}

    int GetVersion() const { return m_version; }

private:
    int m_version;
};

/// The content of one work unit: its versions in the cloud and its copy in the local cache. While an
/// object that has loaded the latest version or the local copy lives, cache cleaning spares the copy.
class IDataset
{
public:
    static constexpr int NewestLocalVersion = -1;

    /// Cheap: nothing is read until it is asked for.
    static std::shared_ptr<IDataset> Create(const std::string& datasetId);

    /// The work unit, ready to take an upload on top of its latest version. Null on failure.
    static std::shared_ptr<IDataset> LoadEditingDataset(const std::string& datasetId);

    virtual ~IDataset() = default;

    /// The key of the work unit's specialty in ICollaborationProject::GetSpecialtyTypes; 0 when unknown.
    virtual int GetTypeCode() const = 0;

    /// The filter tree of the latest published version, as a JSON array.
    virtual bool GetElementFileter(std::wstring& json, ErrorCode& error) const = 0;

    /// Null when the cloud cannot be asked or has no record of the work unit.
    virtual std::shared_ptr<IDatasetVersionInfo> GetCloudVersionInfo() const = 0;

    /// The latest version, saved or published. A copy is kept for offline use. Unsent work stays, or,
    /// when the cloud has moved on, becomes a rescued copy (see ILocalCacheManager).
    virtual std::optional<DatasetContent> LoadLatest(ErrorCode& error) = 0;

    /// One given version, as a link needs it.
    virtual std::optional<DatasetContent> LoadVersion(int version, ErrorCode& error) = 0;

    /// The local copy: the unsent work if there is any, else what was last loaded or uploaded.
    virtual std::optional<DatasetContent> LoadLocalCopy(int version, ErrorCode& error) = 0;

    /// Writes the content to the local cache, then queues the job that uploads it. The future is
    /// invalid when nothing was queued; it never blocks when dropped and needs no event loop.
    virtual std::shared_future<UploadOutcome> Upload(DatasetUpload upload, ErrorCode& error) = 0;

    /// Keeps unsaved work as the local copy without queuing a job.
    virtual bool WriteLocalCopy(const QByteArray& bytes, ErrorCode& error) = 0;

    /// For work that can no longer be uploaded from here: the bytes, when given, and the unsent work
    /// become a rescued copy (see ILocalCacheManager) that tells the reason. No job sends that work any more.
    virtual bool RescueUnsentWork(const QByteArray* bytes, RescueReason reason, ErrorCode& error) = 0;

    /// The cloud version that this process's work on the work unit stands on: the one that it loaded, or
    /// the last one that its uploads have sent since, also those that were retried. 0 before a load.
    virtual int GetBaseVersion() const = 0;

    /// True while the local copy holds work that has not reached the cloud.
    virtual bool HasLocalCache() const = 0;
    virtual int GetLocalVersion() const = 0;
    virtual void DiscardLocalCache() = 0;

    /// From now on this process's saves of the work unit go to the local copy only.
    virtual void UseLocalCacheOnly() = 0;

    /// Whether this process holds the edit permission, or needs none (a sample). Asks nobody.
    virtual bool IsEditableHere() const = 0;
};

} // namespace rox
