#pragma once

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace rox {

enum class DiskSpaceState { Enough = 0, Low = 1 };

/// Why unsent work could no longer be uploaded from here and became a rescued copy.
enum class RescueReason {
    Overtaken, ///< The cloud has a newer version.
    Taken,     ///< Another application holds the edit permission, and nobody has saved since.
    ReadOnly,  ///< The edits were made in a document that was read-only.
    Replaced,  ///< A later save started from another version, without these edits.
    Released,  ///< The edit permission was taken from this application, and nobody holds it now.
};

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
    /// document that opens locally, and stays until the user deletes it. Only the session's user's copies
    /// are listed, and those that were kept before copies named their account.
    QStringList GetRescuedCopies() const;

    /// Nothing for a copy that was kept before copies named their reason.
    std::optional<RescueReason> GetRescueReason(const QString& path) const;

    /// False for a rescued copy of another account, which is not theirs to open.
    bool MayOpen(const QString& path) const;

signals:
    void CopyRescued(const QString& path);
};

} // namespace rox
