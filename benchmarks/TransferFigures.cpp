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

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>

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

const bench::Figure transferVsCopy("transfer-vs-copy", 1.25, [] {
    const Transfer transfer;
    const auto removeTarget = [&] { transfer.RemoveTarget(); };

    // In turns, because a disk's speed drifts. Each side first frees what it is going to fill: on a
    // virtual machine, writing into memory that was never used takes several times as long.
    std::array<double, 5> ratios;
    for (double& ratio : ratios) {
        const double copy = bench::Seconds(
            1, 1, [&] { transfer.Copy(); }, removeTarget);
        const double upload = bench::Seconds(
            1, 1, [&] { transfer.Upload(); }, Transfer::RemoveUploads);
        const double download = bench::Seconds(
            1, 1, [&] { transfer.Download(); }, removeTarget);
        ratio = std::max(upload, download) / copy;
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
});

const bench::Figure transferMemory("transfer-memory-mib", 32, [] {
    const Transfer transfer;
    const double before = PeakMemoryMiB();
    transfer.Upload();
    transfer.Download();
    return PeakMemoryMiB() - before;
});

/// The longest gap between two turns of the event loop, from the moment that the user confirms the path
/// until the request's transfer is done.
double LongestPauseMs(const QString& action, const QJsonObject& arguments, const QString& path,
                      const std::function<bool()>& isDone)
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

    support::Prompts prompts([](const QString& problem) { bench::Require(false, qUtf8Printable(problem)); });
    prompts.Expect("文件").Do([&](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);

        // A dialog that is closed sooner than a person could has to wait for its first look at the folder.
        QTest::qWait(1000);
        sinceTick.start();
        ticks.start(1);
        static_cast<QDialog&>(dialog).accept();
    });
    support::Page().Send(action, arguments);
    QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
    loop.exec();
    bench::Require(isDone(), "the transfer");
    return longest / 1e6;
}

bool HasUploaded()
{
    std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
    rox::IJobManager::Get()->GetAllJobs(jobs);
    return !jobs.empty() && jobs.back()->GetJobState() == rox::JobState::Finished;
}

const bench::Figure transferStall("transfer-stall-ms", 50, [] {
    const Transfer transfer;
    support::UseBlankPage(os::HomeDirectory());
    const auto application = support::StartHost();
    bench::Require(support::LogIn("designer1", "vesk-demo"), "log in");

    const QJsonObject file{{"projectid", "demo-project"},
                           {"folderid", Notes().folderId},
                           {"fileid", Notes().id},
                           {"fileuri", Notes().address},
                           {"filename", "large"}};
    const double upload = LongestPauseMs("uplaodfile", file, transfer.Source(), HasUploaded);
    return std::max(upload,
                    LongestPauseMs("downloadfile", file, transfer.Target(), [&] { return transfer.HasArrived(); }));
});

} // namespace
