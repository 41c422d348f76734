/*
 * Copies store contents to local files and local files into the store on pool threads, with each
 * outcome in a future. The calling thread does what must happen before it returns: it checks a
 * download's path, lists a project download or reads an upload's bytes. Start then runs the rest
 * as a gate request and turns its ErrorCode into the PromiseData. Downloads share one stop flag,
 * which CancelTransfers raises while it waits for the pool.
 */
#include "Client.h"
#include "Disk.h"
#include "Gate.h"
#include "Transfers.h"
#include "store/Accounts.h"
#include "store/Files.h"

#include <rox/IApplication.h>
#include <rox/IFileManager.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

namespace rox {
namespace {

/// The threads of the transfers that are no jobs.
struct Transfers
{
    Transfers()
    {
        threads.setMaxThreadCount(16);
        // Qt calls this while the QCoreApplication is destroyed, so that no transfer thread
        // outlives it.
        qAddPostRoutine(IFileManager::CancelTransfers);
    }

    static Transfers& Get()
    {
        static Transfers transfers;
        return transfers;
    }

    disk::StopFlag stop = false;
    QThreadPool threads;
};

PromiseData FailedWith(const ErrorCode& error)
{
    return {false, error.GetNumber(), error.GetErrorMessage()};
}

// The future is ready at once, so a caller may wait on it as on a started transfer.
std::future<PromiseData> NotStarted(const ErrorCode& error)
{
    std::promise<PromiseData> promise;
    promise.set_value(FailedWith(error));
    return promise.get_future();
}

/// Runs work(userId), which answers the result's text, on a thread of its own. The listed transfer,
/// if any, is ended with it.
std::future<PromiseData> Start(const char* operation, const std::function<QString(const QString&)>& work,
                               const std::shared_ptr<Transfer>& listed = nullptr)
{
    // The lambda below captures by copy, which a std::promise does not allow; hence the shared
    // pointer.
    const auto promise = std::make_shared<std::promise<PromiseData>>();
    auto future = promise->get_future();
    Transfers::Get().threads.start([=] {
        const ErrorRecord record; // The transfer's failure reaches its caller through the future alone.
        ErrorCode error;
        const QString data = gate::Call(operation, error, work);
        // The entry ends before the future is ready, so whoever waits on the future finds the
        // transfer already ended.
        if (listed)
            listed->End(error);
        promise->set_value(error.IsError() ? FailedWith(error) : PromiseData{true, 0, data.toStdWString()});
    });
    return future;
}

/// A project file's download is listed for the page; a font's is the application's own business.
std::future<PromiseData> Download(const char* operation, const QString& address, int version, const QString& path,
                                  bool isProjectFile, ErrorCode& error)
{
    if (path.isEmpty()) {
        gate::Report({errors::InvalidArgument, L"文件路径为空"}, error);
        return NotStarted(error);
    }
    // Listed before the thread starts, so a download that still waits for one of the 16 threads is
    // on the page too.
    const auto listed = isProjectFile ? TransferList::Get().Add(Transfer::Direction::Down, QFileInfo(path).fileName(),
                                                                {}, path, Now(), CurrentSession().userId)
                                      : nullptr;
    const auto transfer = [=](const QString& user) {
        const QString content = store::ContentAt(address, version, user);
        // The size is known only once the address and version are resolved to a content.
        if (listed)
            listed->Begin(QFileInfo(store::ContentPath(content)).size());
        store::CopyContent(content, path, Transfers::Get().stop, [&](qint64 moved) {
            if (listed)
                listed->Moved(moved);
        });
        return path;
    };
    return Start(operation, transfer, listed);
}

} // namespace

std::future<PromiseData> IFileManager::DownloadFile(const std::wstring& address, const std::wstring& path,
                                                    ErrorCode& error)
{
    return Download(__func__, ToQt(address), LatestVersion, ToQt(path), false, error);
}

std::future<PromiseData> IFileManager::DownloadFileByXdoc(const std::wstring& address, int version,
                                                          const std::wstring& path, ErrorCode& error)
{
    return Download(__func__, ToQt(address), version, ToQt(path), true, error);
}

std::future<PromiseData> IFileManager::DownloadFileByXdoc(const std::wstring& address, const std::wstring& path,
                                                          ErrorCode& error)
{
    return DownloadFileByXdoc(address, LatestVersion, path, error);
}

std::future<PromiseData> IFileManager::UploadFile(const std::wstring& path, ErrorCode& error)
{
    // Read before the call returns, so the caller may change or delete the file afterwards. The
    // optional tells a failed read from an empty file.
    const auto bytes = gate::Attempt(error, [&] { return std::optional(disk::ReadAll(ToQt(path))); });
    if (!bytes)
        return NotStarted(error);
    return Start(__func__, [bytes = *bytes](const QString& user) {
        // Declared before the transaction, so that on a throw the transaction is destroyed first
        // and the content after it.
        store::NewContent content(bytes);
        sql::Transaction transaction; // Its write lock keeps other uploads from the room meanwhile.
        gate::RequireSessionOf(user);
        store::RequireStorage(user, bytes.size());
        const QString id = content.Enter(user);
        sql::Execute("INSERT INTO pictures (content) VALUES (?)", {id});
        transaction.Commit();
        content.Keep();
        return store::AddressOf(store::Resource::Picture, id);
    });
}

// Queued transfers still run before the wait ends. An upload is not handed the flag, so the wait
// lasts until it is through. The flag is lowered only then: earlier, a running download could miss
// it, and left raised it would meet later ones.
void IFileManager::CancelTransfers()
{
    Transfers& transfers = Transfers::Get();
    transfers.stop = true;
    transfers.threads.waitForDone();
    transfers.stop = false;
}

bool IFileManager::QueryFileRelatedDatasets(const std::string& fileId, int version,
                                            std::vector<RelatedDatasetInfo>& datasets, ErrorCode& error)
{
    datasets.clear();
    return gate::Call(__func__, error, [&](const QString& user) {
        store::RequireProject(store::RequireFile(ToQt(fileId)).Text("project"), user, store::Access::Read);
        // A relation whose dataset has no row is left out by the join. A dataset_version of 3 is
        // answered as "V3".
        for (const sql::Row& row : sql::All(R"(SELECT name, dataset_version FROM file_relations r
                JOIN datasets ON id = dataset WHERE file = ? AND version = ? ORDER BY r.rowid)",
                                            {fileId, version}))
            datasets.push_back({row.Wide("name"), L"V" + row.Wide("dataset_version")});
        return true;
    });
}

} // namespace rox
