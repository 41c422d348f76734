#include "support/Figure.h"

#include <support/LinkedAddin.h>
#include <support/Page.h>
#include <support/Prompts.h>
#include <support/Running.h>
#include <support/Sandbox.h>

#include <os/Paths.h>
#include <rox/Admin.h>
#include <rox/ICollaborationFileManager.h>
#include <rox/IFileManager.h>
#include <rox/IJobManager.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using support::Sandbox;

constexpr int MiB = 1 << 20;

void WriteAndSync(const QString& path, const std::function<QByteArray()>& nextBlock)
{
    QFile file(path);
    bench::Require(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered), "create a file");
    for (QByteArray block = nextBlock(); !block.isEmpty(); block = nextBlock())
        bench::Require(file.write(block) == block.size(), "write a file");
    ::fsync(file.handle());
}

rox::admin::File Notes()
{
    const std::vector<rox::admin::File> files = rox::admin::GetFiles("demo-project");
    return *std::find_if(files.begin(), files.end(), [](const auto& file) { return file.id == "file-notes"; });
}

/// A session on the demo store, and a file of 1 GiB to send through it.
class Transfer
{
public:
    Transfer()
    {
        Sandbox::FillStore();
        rox::ErrorCode error;
        bench::Require(rox::IUserAuthorization::Get()->Login(L"designer1", L"vesk-demo", error), "log in");
        WriteAndSync(m_source, [left = 1024]() mutable { return left-- ? QByteArray(MiB, 'x') : QByteArray(); });
    }

    void Copy() const
    {
        QFile source(m_source);
        bench::Require(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered), "open the source");
        WriteAndSync(m_target, [&] { return source.read(MiB); });
    }

    void Upload() const
    {
        bench::Require(rox::ICollaborationFileManager::UpdateFileByJob("demo-project", L"folder-documents",
                                                                       L"file-notes", m_source.toStdWString()),
                       "queue the upload");
        std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
        rox::IJobManager::Get()->GetAllJobs(jobs);
        while (jobs.back()->GetJobState() < rox::JobState::Finished)
            QThread::msleep(1);
        bench::Require(jobs.back()->GetJobState() == rox::JobState::Finished, "upload");
    }

    void Download() const
    {
        rox::ErrorCode error;
        rox::IFileManager::DownloadFileByXdoc(Notes().address.toStdWString(), m_target.toStdWString(), error).get();
        bench::Require(HasArrived(), "download");
    }

    const QString& Source() const { return m_source; }
    const QString& Target() const { return m_target; }
    bool HasArrived() const { return QFileInfo(m_target).size() == QFileInfo(m_source).size(); }

    void RemoveTarget() const { QFile::remove(m_target); }

    static void RemoveUploads()
    {
        for (const QFileInfo& content : QDir(Sandbox::Path("store/content")).entryInfoList(QDir::Files)) {
            if (content.size() > MiB)
                QFile::remove(content.filePath());
        }
    }

private:
    const QString m_source = Sandbox::Path("source");
    const QString m_target = Sandbox::Path("target");
};

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const bench::Figure transferVsCopy("transfer-vs-copy", 1.25, [] {
    const Transfer transfer;
    const auto removeTarget = [&] { transfer.RemoveTarget(); };

    // In turns, because a disk's speed drifts. Each side first frees what it is going to fill: on a
    // virtual machine, writing into memory that was never used takes several times as long. The figure is
    // the slower direction's median.
    std::vector<double> uploads;
    std::vector<double> downloads;
    for (int round = 0; round < 9; ++round) {
        const double copy = bench::Seconds(
            1, 1, [&] { transfer.Copy(); }, removeTarget);
        uploads.push_back(bench::Seconds(
                              1, 1, [&] { transfer.Upload(); }, Transfer::RemoveUploads) /
                          copy);
        downloads.push_back(bench::Seconds(
                                1, 1, [&] { transfer.Download(); }, removeTarget) /
                            copy);
    }
    return std::max(Median(uploads), Median(downloads));
});

const bench::Figure transferMemory("transfer-memory-mib", 32, [] {
    const Transfer transfer;
    const double before = PeakMemoryMiB();
    transfer.Upload();
    transfer.Download();
    return PeakMemoryMiB() - before;
});

/// The longest gap between two turns of the window's event loop, turning every millisecond, from the
/// watch's start until `isDone`.
double LongestPauseMsUntil(const std::function<bool()>& isDone)
{
    QEventLoop loop;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.callOnTimeout([&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.start();
        if (isDone())
            loop.quit();
    });
    sinceTick.start();
    ticks.start(1);
    QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
    loop.exec();
    bench::Require(isDone(), "the watch");
    return longest / 1e6;
}

/// The window's longest pause while the request's transfer runs, from the moment that the request has
/// queued it until it is done, and how long that took. The file dialog has closed by then.
std::pair<double, qint64> TransferPauseMs(const QString& action, const QJsonObject& arguments, const QString& path,
                                          const std::function<bool()>& isDone)
{
    support::Prompts prompts([](const QString& problem) { bench::Require(false, qUtf8Printable(problem)); });
    prompts.Expect("文件").Choose(path);
    support::Page().Send(action, arguments);
    QElapsedTimer lasted;
    lasted.start();
    const double longest = LongestPauseMsUntil(isDone);
    return {longest, lasted.elapsed()};
}

/// The longest pause of the same window without a transfer, over as long a time.
double IdlePauseMs(qint64 lastingMs)
{
    QElapsedTimer lasted;
    lasted.start();
    return LongestPauseMsUntil([&] { return lasted.elapsed() >= lastingMs; });
}

bool HasUploaded()
{
    std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
    rox::IJobManager::Get()->GetAllJobs(jobs);
    return !jobs.empty() && jobs.back()->GetJobState() == rox::JobState::Finished;
}

// A loaded machine pauses the window without any transfer too. Each transfer is set beside the window's own
// longest pause over as long a time just before it, and the figure is what the transfers add to that, the
// larger median of five rounds of uploads and of downloads.
const bench::Figure transferStall("transfer-stall-ms", 50, [] {
    constexpr int Rounds = 5;
    const Transfer transfer;
    support::UseBlankPage(os::HomeDirectory());
    const auto application = support::StartHost();
    bench::Require(support::LogIn("designer1", "vesk-demo"), "log in");

    const QJsonObject file{{"projectid", "demo-project"},
                           {"folderid", Notes().folderId},
                           {"fileid", Notes().id},
                           {"fileuri", Notes().address},
                           {"filename", "large"}};
    const auto upload = [&] { return TransferPauseMs("uplaodfile", file, transfer.Source(), HasUploaded); };
    const auto download = [&] {
        transfer.RemoveTarget();
        return TransferPauseMs("downloadfile", file, transfer.Target(), [&] { return transfer.HasArrived(); });
    };

    // Uncounted, they give the first rounds' idle times their length.
    qint64 uploadMs = upload().second;
    qint64 downloadMs = download().second;
    std::vector<double> uploadStalls;
    std::vector<double> downloadStalls;
    for (int round = 0; round < Rounds; ++round) {
        Transfer::RemoveUploads();
        double idle = IdlePauseMs(uploadMs);
        auto [longest, lasted] = upload();
        uploadStalls.push_back(longest - idle);
        uploadMs = lasted;

        idle = IdlePauseMs(downloadMs);
        std::tie(longest, lasted) = download();
        downloadStalls.push_back(longest - idle);
        downloadMs = lasted;
    }
    return std::max(Median(uploadStalls), Median(downloadStalls));
});

} // namespace
