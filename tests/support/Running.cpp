/*
 * Drives the application from within its own process: a settings entry swaps the page, a login
 * goes straight to the authorization service, and a wait polls the job manager.
 */
#include "Running.h"

#include "Wait.h"

#include <rox/IJobManager.h>
#include <rox/IUserAuthorization.h>
#include <vesk/VeskZeltMainWindowUtils.h>

#include <QSettings>

namespace support {

void UseBlankPage(const QString& home)
{
    QSettings(home + "/settings.ini", QSettings::IniFormat).setValue("client/pageUrl", "about:blank?");
}

bool LogIn(const QString& account, const QString& password)
{
    rox::ErrorCode error;
    if (!rox::IUserAuthorization::Get()->Login(account.toStdWString(), password.toStdWString(), error))
        return false;
    vesk::VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
    return true;
}

bool WaitForJobs()
{
    return WaitFor([] {
        std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
        rox::IJobManager::Get()->GetAllJobs(jobs);
        // An empty list counts as done, and a failed job ends the wait as a finished one does.
        return std::all_of(jobs.begin(), jobs.end(), [](const auto& job) {
            return job->GetJobState() == rox::JobState::Finished || job->GetJobState() == rox::JobState::Failed;
        });
    });
}

} // namespace support
