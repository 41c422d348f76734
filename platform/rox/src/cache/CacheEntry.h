#pragma once

#include <rox/DatasetDescription.h>
#include <rox/ICollaborationProject.h>
#include <rox/IDataset.h>
#include <rox/ILocalCacheManager.h>

#include <QDataStream>
#include <QStringList>

#include <mutex>

namespace rox {

/// What offline mode needs to know of a work unit and its surroundings, as of its last load.
struct CachedRecord
{
    QString userId, userName;
    QString projectName, teamName;
    bool sample = false;
    DatasetDescription description;
    QStringList buildingIds;
    std::vector<ProjectItemConfig> items; ///< The latest of every building.
};

/// One user's copy of one work unit: a folder with the record, the content that was last loaded or
/// uploaded, and the unsent work. Each is one file that is replaced atomically. Reading answers
/// nothing for a missing or damaged file; writing throws a Failure.
class CacheEntry
{
public:
    enum class Copy { Loaded, Unsent };

    struct Header
    {
        int version = 0; ///< For unsent work, the version that it is based on.
        QString id;      ///< The id that the content has, or will have, in the store.
        std::vector<ConfigReference> references;
        QStringList continues; ///< For unsent work, the earlier saves in it that had not arrived yet.
    };

    /// The session's user's entry. In offline mode, where that has none, another account's.
    static CacheEntry Of(const QString& datasetId);
    static std::vector<CacheEntry> All();

    /// The records that may answer offline, the most recently used first.
    static std::vector<CachedRecord> AllRecords();

    /// To be held while unsent work is looked at and then changed, since jobs change it too.
    static std::recursive_mutex& Mutex();

    const QString& GetFolder() const { return m_folder; }
    qint64 GetLastUse() const;

    std::optional<CachedRecord> ReadRecord() const;
    void WriteRecord(const CachedRecord& record) const;

    bool Has(Copy copy) const;
    std::optional<Header> ReadHeader(Copy copy) const;
    std::optional<DatasetContent> Read(Copy copy) const;
    void Write(Copy copy, const Header& header, const QByteArray& bytes) const;
    void RemoveUnsent() const;

    /// Notes that the content `id`, based on the version before, has become `version` in the cloud.
    /// Unsent work that `continues` it is from now on based on that version.
    void MarkSent(const QString& id, int version, const QString& continues) const;

    /// Moves the unsent work out of the cache, into a document of its own in its user's rescue folder.
    void RescueUnsent(RescueReason reason) const;

    /// Where the copies that name no account were kept, and where each account's folder is.
    static QString RescueFolder();

    /// The folder of the rescued copies of a user; of the copies that name no account for an empty id.
    static QString RescueFolderOf(const QString& userId);

    /// The file beside a rescued copy that tells why it was kept.
    static QString ReasonPathOf(const QString& rescuedCopy);

    /// Where project files are downloaded for the application's own use. Naming it does not make it.
    static QString DownloadsFolder();

private:
    explicit CacheEntry(QString folder);

    QString PathOf(Copy copy) const;

    /// The unsent copy, which has reached the cloud, takes the place of the loaded one. A disk that refuses to
    /// rename over the loaded copy, as some shares do with a file in use, has it written over in place instead.
    void MakeUnsentTheLoaded() const;

    QString m_folder;
};

} // namespace rox
