#pragma once

#include <map>
#include <string>
#include <vector>

namespace vesk {

/// What a journal's replay needs to know. A journal is replayed against another project than it was
/// recorded in, so its work units are found again by their names.
class CollaborationJournalState
{
public:
    static CollaborationJournalState* Get();

    /// The project and the team of the replay.
    std::wstring GetProjectId() const { return m_projectId; }
    void SetProjectId(const std::wstring& projectId) { m_projectId = projectId; }
    std::wstring GetTeamId() const { return m_teamId; }
    void SetTeamId(const std::wstring& teamId) { m_teamId = teamId; }

    /// What the last save and the last issue screenshot made, for the test panel.
    std::wstring GetSavedDatasetId() const { return m_savedDatasetId; }
    void SetSavedDatasetId(const std::wstring& datasetId) { m_savedDatasetId = datasetId; }
    int GetSavedDatasetVersion() const { return m_savedDatasetVersion; }
    void SetSavedDatasetVersion(int version) { m_savedDatasetVersion = version; }
    std::wstring GetScreenshotPath() const { return m_screenshotPath; }
    void SetScreenshotPath(const std::wstring& path) { m_screenshotPath = path; }

    /// False when the name has an id already, which it keeps.
    bool AddDatasetIdMapping(const std::wstring& replayId, const std::wstring& name);

    /// In the order of their names.
    std::vector<std::wstring> GetMappedDatasetIds() const;

    /// The replay's work unit of that name, or the empty id. One that is to be linked is looked for in
    /// the replay project only, a published one first; any other among the mapped ones first.
    std::wstring GetReplayDatasetId(const std::wstring& name, bool forLink) const;

    /// Empty for an unknown work unit.
    std::wstring GetDatasetName(const std::wstring& datasetId) const;

    /// Makes the user the owner of every work unit of the project. False when it cannot be loaded.
    bool UpdateDatasetOwners(const std::wstring& projectId) const;

private:
    std::wstring m_projectId;
    std::wstring m_teamId;
    std::wstring m_savedDatasetId;
    int m_savedDatasetVersion = 0;
    std::wstring m_screenshotPath;
    std::map<std::wstring, std::wstring> m_idsByName;
};

} // namespace vesk
