#pragma once

#include "VeskExport.h"

#include <QTimer>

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

    void setForbidStop(bool forbid) { m_forbidStop = forbid; }

private slots:
    void OnTimeOut();

private:
    CollaborationJobsTimer();

    QTimer m_timer;
    bool m_forbidStop = false;
};

} // namespace vesk
