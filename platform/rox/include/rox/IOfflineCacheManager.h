#pragma once

#include <string>
#include <vector>

namespace rox {

struct OfflineWorkUnitRecord
{
    std::string projectId;
    std::string id;
    std::string name;
    int version = 0;
};

struct OfflineTeamRecord
{
    std::string id;
    std::string name;
    std::vector<OfflineWorkUnitRecord> workUnits;
};

struct OfflineProjectRecord
{
    std::string id;
    std::string name;
    std::vector<OfflineTeamRecord> teams;
};

struct OfflineAccountRecord
{
    std::string id;
    std::string name;
    std::vector<OfflineProjectRecord> projects;
};

/// What can be opened in offline mode: every work unit that was opened in this home and is still cached.
class IOfflineCacheManager
{
public:
    static IOfflineCacheManager* Get();

    void GetOfflineAccounts(std::vector<OfflineAccountRecord>& accounts) const;
};

} // namespace rox
