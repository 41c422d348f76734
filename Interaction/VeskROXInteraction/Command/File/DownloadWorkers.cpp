#include "Command/File/DownloadWorkers.h"

#include "Dialog/VeskCollaborationPanel.h"

#include <os/Opener.h>
#include <rox/IFileManager.h>
#include <tund/FileSystem.h>

namespace vesk {
namespace {

tund::OwnerPtr<DownloadWorkers> instance;

/// The transfer's outcome. A file that did not arrive, or could not be opened, fails with no reason of the
/// client's.
rox::PromiseData RunDownloadTask(const DownloadFileTask& task, std::future<rox::PromiseData> transfer)
{
    const rox::PromiseData outcome = transfer.get();
    if (!outcome.success)
        return outcome;
    const bool done =
        tund::FileInfo(task.path).IsFile() && (!task.open || os::OpenPath(QString::fromStdWString(task.path)));
    return done ? outcome : rox::PromiseData{};
}

/// A request that waits in a dialog just then would be answered with a result that is not its own. A
/// failure gives the transfer's reason: the client's last error belongs to whatever called it last.
void StoreUnlessAnswering(const rox::PromiseData& outcome)
{
    CollaborationPanel* panel = FindPanel();
    if (!panel || panel->IsHandlingRequest())
        return;
    if (outcome.success)
        panel->SetCmdExecuteResult(CmdExecuteResult::Success);
    else
        panel->SetCmdExecuteFailure(outcome.errorCode, outcome.data);
}

bool HasEnded(const std::future<void>& worker)
{
    return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

DownloadWorkers* DownloadWorkers::Get()
{
    if (!instance)
        instance = tund::MakeOwner<DownloadWorkers>();
    return instance.get();
}

void DownloadWorkers::Destroy()
{
    instance.reset();
}

DownloadWorkers::~DownloadWorkers()
{
    if (!std::all_of(m_workers.begin(), m_workers.end(), HasEnded))
        rox::IFileManager::CancelTransfers();
    for (const std::future<void>& worker : m_workers)
        worker.wait();
}

void DownloadWorkers::Start(DownloadFileTask task)
{
    m_workers.remove_if(HasEnded);

    // Started here and not by the worker, so that no transfer can begin after they were all cancelled.
    rox::ErrorCode error;
    auto transfer = rox::IFileManager::DownloadFileByXdoc(task.address, task.version, task.path, error);
    auto follow = [this, task = std::move(task), transfer = std::move(transfer)]() mutable {
        const auto store = [outcome = RunDownloadTask(task, std::move(transfer))] { StoreUnlessAnswering(outcome); };
        QMetaObject::invokeMethod(this, store, Qt::QueuedConnection);
    };
    m_workers.push_back(std::async(std::launch::async, std::move(follow)));
}

} // namespace vesk
