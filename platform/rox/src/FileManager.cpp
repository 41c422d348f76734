#include "Gate.h"
#include "store/Accounts.h"
#include "store/Files.h"

#include <rox/IFileManager.h>

#include <QCoreApplication>
#include <QThreadPool>

namespace rox {
namespace {

/// The threads of the transfers that are no jobs.
struct Transfers
{
    Transfers()
    {
        threads.setMaxThreadCount(16);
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
    return {false, gate::NumberOf(error), error.GetErrorMessage()};
}

std::future<PromiseData> NotStarted(const ErrorCode& error)
{
    std::promise<PromiseData> promise;
    promise.set_value(FailedWith(error));
    return promise.get_future();
}

/// Runs transfer(userId), which answers the result's text, on a thread of its own.
std::future<PromiseData> Start(const char* operation, const std::function<QString(const QString&)>& transfer)
{
    const auto promise = std::make_shared<std::promise<PromiseData>>();
    auto future = promise->get_future();
    Transfers::Get().threads.start([=] {
        ErrorCode error;
        const QString data = gate::Call(operation, error, transfer);
        promise->set_value(error.IsError() ? FailedWith(error) : PromiseData{true, 0, data.toStdWString()});
    });
    return future;
}

std::future<PromiseData> Download(const char* operation, const QString& address, int version, const QString& path,
                                  ErrorCode& error)
{
    if (path.isEmpty()) {
        gate::Report({errors::InvalidArgument, L"文件路径为空"}, error);
        return NotStarted(error);
    }
    return Start(operation, [=](const QString& user) {
        disk::Copy(store::ContentPath(store::ContentAt(address, version, user)), path, Transfers::Get().stop);
        return path;
    });
}

} // namespace

std::future<PromiseData> IFileManager::DownloadFile(const std::wstring& address, const std::wstring& path,
                                                    ErrorCode& error)
{
    return Download(__func__, ToQt(address), LatestVersion, ToQt(path), error);
}

std::future<PromiseData> IFileManager::DownloadFileByXdoc(const std::wstring& address, int version,
                                                          const std::wstring& path, ErrorCode& error)
{
    return Download(__func__, ToQt(address), version, ToQt(path), error);
}

std::future<PromiseData> IFileManager::DownloadFileByXdoc(const std::wstring& address, const std::wstring& path,
                                                          ErrorCode& error)
{
    return DownloadFileByXdoc(address, LatestVersion, path, error);
}

std::future<PromiseData> IFileManager::UploadFile(const std::wstring& path, ErrorCode& error)
{
    const auto bytes = gate::Attempt(error, [&] { return std::optional(disk::ReadAll(ToQt(path))); });
    if (!bytes)
        return NotStarted(error);
    return Start(__func__, [bytes = *bytes](const QString& user) {
        store::RequireStorage(user, bytes.size());
        store::NewContent content(bytes);
        sql::Transaction transaction;
        const QString id = content.Enter(user);
        sql::Execute("INSERT INTO pictures VALUES (?)", {id});
        transaction.Commit();
        content.Keep();
        return store::AddressOf(store::Resource::Picture, id);
    });
}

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
        for (const sql::Row& row : sql::All(R"(SELECT name, dataset_version FROM file_relations r
                JOIN datasets ON id = dataset WHERE file = ? AND version = ? ORDER BY r.rowid)",
                                            {fileId, version}))
            datasets.push_back({row.Wide("name"), L"V" + row.Wide("dataset_version")});
        return true;
    });
}

} // namespace rox
