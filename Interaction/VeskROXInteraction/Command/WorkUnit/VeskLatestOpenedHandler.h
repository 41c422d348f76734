#pragma once

#include <tund/OwnerPtr.h>
#include <zelt/ZeltProgressBar.h>

namespace rox {
class ICollaborationProject;
}

namespace vesk {

/// Lives while a work unit is being loaded, and shows the progress. For an entry of the recent list
/// (`notify`) it also tells the page when the opening starts and how it ends.
class LatestOpenedHandler
{
public:
    enum class Status { Failed = 0, Editing = 1, ReadOnly = 2 };

    /// Empty outside an open.
    static tund::OwnerPtr<zelt::ZeltProgressBar> s_opProgressBar;

    /// False for an entry of the recent list whose work unit cannot be found. The user is told, and the
    /// entry goes, unless the cloud merely could not be asked.
    static bool CheckDatasetValid(bool notify, const rox::ICollaborationProject* project,
                                  const std::wstring& datasetId);

    static void SetProgressValue(int percent);

    /// Does nothing while a journal is replayed.
    static void AddLatestOpenedRecord(const std::wstring& projectId, const std::wstring& datasetId,
                                      const std::wstring& projectName, const std::wstring& datasetName);

    LatestOpenedHandler(bool notify, const std::wstring& projectId, const std::wstring& datasetId);
    LatestOpenedHandler(const LatestOpenedHandler&) = delete;
    LatestOpenedHandler& operator=(const LatestOpenedHandler&) = delete;
    ~LatestOpenedHandler();

    void SetOpenResult(Status status) { m_status = status; }

    /// The person has been told why the open failed, so the end says nothing more of it.
    void NoteFailureTold() { m_failureTold = true; }

private:
    static void StartProgress();
    static void FinishProgress();

    const char* GetStatusText() const;

    bool m_notify;
    std::wstring m_projectId;
    std::wstring m_datasetId;
    Status m_status = Status::Failed;
    bool m_failureTold = false;
};

/// The two messages that frame an opening which the page has not asked for. Without a panel they are
/// skipped; a null status is left out.
void SendOpeningLatelyWorkUnit(const std::wstring& projectId, const std::wstring& datasetId);
void SendOpenedLatelyWorkUnit(const std::wstring& projectId, const std::wstring& datasetId, const char* status);

} // namespace vesk
