#include "Command/File/DownloadWorkers.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "VeskTranslate.h"

#include <os/Opener.h>
#include <rox/ErrorCode.h>
#include <rox/IFileManager.h>
#include <tund/FileSystem.h>
#include <tund/UiCommonDialog.h>

#include <QDir>

#include <system_error>

namespace vesk {
namespace {

tund::OwnerPtr<DownloadWorkers> instance;

/// The transfer's outcome. A file that did not arrive fails with no reason of the client's.
rox::PromiseData RunDownloadTask(const DownloadFileTask& task, std::future<rox::PromiseData> transfer)
{
    rox::PromiseData outcome = transfer.get();
    if (!outcome.success)
        return outcome;
    return tund::FileInfo(task.path).IsFile() ? outcome : rox::PromiseData{};
}

/// The file stays where it was downloaded, so the person is told where that is.
void TellNotOpened(const std::wstring& path)
{
    const QString shown = QDir::toNativeSeparators(QString::fromStdWString(path));
    tund::UiCommonDialog::ShowMessageBox(
        Tr(L"打开文件"), Tr(L"无法打开文件“") + tund::FilePath::GetFileName(path) +
                             Tr(L"”：没有找到能打开此类文件的程序。\n文件已下载到：\n") + shown.toStdWString());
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

void DownloadWorkers::Start(const DownloadFileTask& task)
{
    m_workers.remove_if(HasEnded);

    // The transfer is started here and not by the worker, so that none can begin after they were all
    // cancelled; and only once its worker runs, so that none goes on unfollowed.
    std::promise<std::future<rox::PromiseData>> handOver;
    auto follow = [this, task, transferOf = handOver.get_future()]() mutable {
        rox::PromiseData outcome = RunDownloadTask(task, transferOf.get());
        // The desktop's opener belongs to the UI thread.
        const auto end = [outcome = std::move(outcome), path = task.path, open = task.open] {
            const bool opened = !outcome.success || !open || os::OpenPath(QString::fromStdWString(path));
            StoreUnlessAnswering(opened ? outcome : rox::PromiseData{});
            if (!opened)
                TellNotOpened(path);
        };
        QMetaObject::invokeMethod(this, end, Qt::QueuedConnection);
    };
    try {
        m_workers.push_back(std::async(std::launch::async, std::move(follow)));
    } catch (const std::system_error&) {
        // The request that asked for the download is answered with this. The system has run out of what a
        // thread needs, its count of threads above all, which is not the memory: the number is the
        // client's for exhausted resources, the words say which.
        if (CollaborationPanel* panel = FindPanel())
            panel->SetCmdExecuteFailure(static_cast<int>(rox::errors::OutOfMemory),
                                        Tr(L"系统资源不足，无法启动下载线程，下载未开始"));
        return;
    }
    rox::ErrorCode error;
    handOver.set_value(rox::IFileManager::DownloadFileByXdoc(task.address, task.version, task.path, error));
}

} // namespace vesk
