#pragma once

#include <rox/ErrorCode.h>

namespace rox {

enum class EDatasetPermission {
    NotGranted = 0, ///< Not now; the reason is JSON with a "code" from the subcodes.
    Sample = 1,
    Editable = 2,
    NoRight = 3,
    Unknown = 4, ///< The service could not be asked, or has no such work unit.
};

/// One running application at a time may edit a work unit.
class IDatasetPermission
{
public:
    /// Takes the permission when it answers Editable.
    static EDatasetPermission GetDatasetPermission(const std::string& datasetId, std::string& reason, ErrorCode& error);

    /// What GetDatasetPermission would answer. Takes nothing.
    static EDatasetPermission QueryDatasetPermission(const std::string& datasetId, ErrorCode& error);

    /// Whether this process still holds the permission. False for a sample.
    static bool IsEditTokenValid(const std::wstring& datasetId, ErrorCode& error);

    /// Whether another application holds the permission now, whatever this user may do with the work unit.
    static bool IsHeldElsewhere(const std::string& datasetId, ErrorCode& error);

    /// Gives up this process's permission; another's is left alone. After a failure, the next call that
    /// reaches the service gives it up.
    static bool ReleaseDatasetPermission(const std::string& datasetId, ErrorCode& error);

    /// Takes the permission from the holder that GetDatasetPermission last named here, or else from the
    /// present one, and gives it to this process. Where another has taken it since, it is refused with the
    /// subcode EditedElsewhere and that one keeps it.
    static bool ReleaseDatasetPermissionForce(const std::wstring& datasetId, ErrorCode& error);
};

} // namespace rox
