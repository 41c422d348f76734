#pragma once

#include <string>
#include <vector>

namespace vesk {

struct LatestOpenedInfo
{
    std::wstring workUnitId;
    std::wstring workUnitName;
    std::wstring projectId;
    std::wstring projectName;
};

/// The work units that the current user opened lately. Each user's list is kept in the home.
class LatestOpenedManager
{
public:
    static LatestOpenedManager* Get();

    /// With an empty id, there is no list.
    void SetCurrentUserId(const std::wstring& userId);

    /// Newest first.
    const std::vector<LatestOpenedInfo>& GetLatestOpenedList() const { return m_list; }

    /// Puts the work unit first. False without a user, or when the list cannot be written.
    bool AddLatestOpenedList(const LatestOpenedInfo& info);

    /// The removed record; an empty one when the list did not hold the work unit.
    LatestOpenedInfo RemoveLatestOpenedListByInvalidWorkUnitId(const std::wstring& workUnitId);

private:
    LatestOpenedInfo Take(const std::wstring& workUnitId);
    bool Write() const;

    std::wstring m_userId;
    std::vector<LatestOpenedInfo> m_list;
};

} // namespace vesk
