#pragma once

#include <rox/ErrorCode.h>

#include <future>
#include <vector>

namespace rox {

/// How a transfer ended.
struct PromiseData
{
    bool success = false;
    int errorCode = 0;
    std::wstring data; ///< An upload's address, a download's path, or a failure's message.
};

struct RelatedDatasetInfo
{
    std::wstring name;
    std::wstring version;
};

/// Transfers that somebody waits for. They may be started from any thread and run on threads of their
/// own; a future needs no event loop and does not block when it is dropped. `error` tells only of a
/// transfer that could not be started, whose future is ready at once.
class IFileManager
{
public:
    static constexpr int LatestVersion = 0;

    /// Fetches a font or an uploaded picture by its whole address, its "//host/path" or its "/path".
    /// Missing folders are made, and a failure leaves the file at `path` as it was.
    static std::future<PromiseData> DownloadFile(const std::wstring& address, const std::wstring& path,
                                                 ErrorCode& error);

    /// The same for a version of a project file.
    static std::future<PromiseData> DownloadFileByXdoc(const std::wstring& address, int version,
                                                       const std::wstring& path, ErrorCode& error);
    static std::future<PromiseData> DownloadFileByXdoc(const std::wstring& address, const std::wstring& path,
                                                       ErrorCode& error);

    /// Stores a picture. The file is read before the call returns.
    static std::future<PromiseData> UploadFile(const std::wstring& path, ErrorCode& error);

    /// Makes the running transfers of this class fail, and waits until their futures are ready.
    static void CancelTransfers();

    static bool QueryFileRelatedDatasets(const std::string& fileId, int version,
                                         std::vector<RelatedDatasetInfo>& datasets, ErrorCode& error);
};

} // namespace rox
