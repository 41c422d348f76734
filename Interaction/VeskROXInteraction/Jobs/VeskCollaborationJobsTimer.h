#pragma once

#include "VeskExport.h"

#include <QTimer>

#include <set>
#include <string>

namespace vesk {

/// Keeps the page's transfer list current while jobs run, and gives back the edit permission of each
/// closed work unit whose jobs have finished. It stops by itself once no job is unfinished.
class VESK_EXPORT CollaborationJobsTimer : public QObject
{
    Q_OBJECT

public:
    static CollaborationJobsTimer* Get();

    /// For the end of the program: a timer must go before the application object does.
    static void Destroy();

    /// False when it is running already. The first tick comes one period later.
    bool TryStart();

    /// Stops it unless a job was unfinished at the last refresh, and then tells the page.
    bool TryStop();

    /// Blocks, without processing events, until the work unit has no unfinished job.
    void WaitJobsFinished(const std::wstring& datasetId);

    /// For a work unit that closes during its upload. The job list alone would overlook that upload
    /// when it repeats the version of one that has failed.
    void ReleasePermissionAfterJobs(const std::wstring& datasetId) { m_closedWhileUploading.insert(datasetId); }

    void setForbidStop(bool forbid) { m_forbidStop = forbid; }

private slots:
    void OnTimeOut();

private:
    CollaborationJobsTimer();

    std::set<std::wstring> TakeFinishedWorkUnits();

    QTimer m_timer;
    std::set<std::wstring> m_closedWhileUploading;
    int m_sentJobCount = 0; ///< The work-unit jobs that had reached the cloud at the last tick.
    bool m_forbidStop = false;
};

} // namespace vesk
