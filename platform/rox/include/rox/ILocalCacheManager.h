#pragma once

#include <QObject>

#include <string>
#include <vector>

namespace rox {

enum class DiskSpaceState { Enough = 0, Low = 1 };

/// The copies of work units that the client keeps in the home.
class ILocalCacheManager : public QObject
{
    Q_OBJECT

public:
    static ILocalCacheManager* Get();

    /// A folder for downloads that are opened or imported. It exists.
    std::wstring GetCacheDirectory() const;

    /// Low below 100 MiB.
    DiskSpaceState CheckDiskSpace() const;

    /// Removes the copies that were not used for `ageSeconds`, but for those of the spared work units,
    /// of open ones and of those with unsent work.
    bool CleanExpiredCache(const std::vector<std::string>& sparedDatasetIds, std::int64_t ageSeconds);

    /// The files of unsent work that the cloud or a later save has overtaken, newest first. Each is a
    /// document that opens locally, and stays until the user deletes it.
    QStringList GetRescuedCopies() const;

signals:
    void CopyRescued(const QString& path);
};

} // namespace rox
