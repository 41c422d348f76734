#include "Command/File/DownloadWorkers.h"

#include "Dialog/VeskCollaborationPanel.h"

#include <os/Opener.h>
#include <rox/IFileManager.h>
#include <tund/FileSystem.h>

namespace vesk {
namespace {

tund::OwnerPtr<DownloadWorkers> instance;

CmdExecuteResult RunDownloadTask(const DownloadFileTask& task, std::future<rox::PromiseData> transfer)
{
    const bool arrived = transfer.get().success && tund::FileInfo(task.path).IsFile();
    const bool done = arrived && (!task.open || os::OpenPath(QString::fromStdWString(task.path)));
    return done ? CmdExecuteResult::Success : CmdExecuteResult::Failure;
}

/// A request that waits in a dialog just then would be answered with a result that is not its own.
void StoreUnlessAnswering(CmdExecuteResult result)
{
    if (CollaborationPanel* panel = FindPanel(); panel && !panel->IsHandlingRequest())
        panel->SetCmdExecuteResult(result);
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
        const CmdExecuteResult result = RunDownloadTask(task, std::move(transfer));
        const auto store = [result] { StoreUnlessAnswering(result); };
        QMetaObject::invokeMethod(this, store, Qt::QueuedConnection);
    };
    m_workers.push_back(std::async(std::launch::async, std::move(follow)));
}

} // namespace vesk
