#include "VeskCommonUtil.h"

#include "Dialog/VeskCollaborationSimpleLoginDialog.h"
#include "Protocol/VeskJson.h"
#include "VeskTranslate.h"

#include <os/DiskSpace.h>
#include <rox/IApplication.h>
#include <rox/ILocalCacheManager.h>
#include <tund/StringUtil.h>
#include <vesk/ClearCollaborationCacheUtils.h>
#include <vesk/CollaborationMessageBox.h>

#include <algorithm>
#include <iterator>

namespace vesk {
namespace {

using zelt::AnnouncementLevel;

/// Below this, a file that could not be written is put down to the disk.
constexpr qint64 NearlyFullBytes = 10 << 20;

struct HttpRange
{
    int first;
    int last;
    ErrorCategory category;
};

// From 12002 up these are the transport's numbers for time-outs and connections that failed.
constexpr HttpRange httpRanges[] = {
    {200, 499, ErrorCategory::Network},     {5555, 5556, ErrorCategory::Program},
    {12002, 12002, ErrorCategory::Network}, {12007, 12007, ErrorCategory::Network},
    {12012, 12012, ErrorCategory::Network}, {12019, 12019, ErrorCategory::Network},
    {12029, 12030, ErrorCategory::Network}, {12100, 12103, ErrorCategory::Network},
    {12166, 12166, ErrorCategory::Network}, {12178, 12178, ErrorCategory::Network},
    {12180, 12180, ErrorCategory::Network},
};

// The store's refusals of a building or a set, which say in their own words what stands against the change.
constexpr int itemRefusals[] = {
    rox::subcodes::BuildingListOutdated,
    rox::subcodes::ItemExists,
    rox::subcodes::ItemOutdated,
    rox::subcodes::BuildingInUse,
};

bool IsItemRefusal(const rox::HttpError& http)
{
    return !http.GetMessage().empty() &&
           std::find(std::begin(itemRefusals), std::end(itemRefusals), http.GetSubCode()) != std::end(itemRefusals);
}

ErrorCategory ClassifyHttpError(const rox::ErrorCode& error)
{
    const rox::HttpError* http = error.GetHttpError();
    if (!http)
        return ErrorCategory::Unclassified;

    const int status = http->GetHttpCode();
    const bool isRefusal = status >= 400 && status <= 499;
    if (isRefusal && http->GetSubCode() == rox::subcodes::ToolTooOld)
        return ErrorCategory::ToolTooOld;
    if (isRefusal && (http->GetSubCode() == rox::subcodes::ServerMessage || IsItemRefusal(*http)))
        return ErrorCategory::ServerMessage;

    for (const HttpRange& range : httpRanges) {
        if (status >= range.first && status <= range.last)
            return range.category;
    }
    return ErrorCategory::Server;
}

/// The statuses by which the collaboration store tells a trouble of its own, in its own words.
struct StoreTrouble
{
    int status;
    bool waitingHelps;
};

constexpr StoreTrouble storeTroubles[] = {
    {rox::HttpError::Unavailable, true},
    {rox::HttpError::InsufficientStorage, false},
};

/// A reply without words of its own is told as any server's.
const StoreTrouble* FindStoreTrouble(const rox::ErrorCode& error)
{
    const rox::HttpError* http = error.GetHttpError();
    if (!http || http->GetMessage().empty())
        return nullptr;
    const auto* trouble = std::find_if(std::begin(storeTroubles), std::end(storeTroubles),
                                       [&](const StoreTrouble& each) { return each.status == http->GetHttpCode(); });
    return trouble == std::end(storeTroubles) ? nullptr : trouble;
}

/// An error that says why, such as the reason that the system gave for a file that it could not write.
bool HasOwnWords(const rox::ErrorCode& error)
{
    return error.GetCategory() && !error.GetCategory()->GetMessage().empty();
}

bool IsDataDiskNearlyFull()
{
    const auto freeBytes = os::GetFreeDiskSpace(QString::fromStdWString(rox::IApplication::Get()->GetAppDataPath()));
    return freeBytes && *freeBytes < NearlyFullBytes;
}

std::int64_t GetErrorNumber(const rox::ErrorCode& error)
{
    const rox::HttpError* http = error.GetHttpError();
    return http ? http->GetHttpCode() : error.GetValue();
}

std::wstring GetCodeText(const rox::ErrorCode& error)
{
    return Tr(L"(error code: " + std::to_wstring(GetErrorNumber(error)) + L")");
}

std::wstring GetNetworkErrorTitle(ErrorCategory category)
{
    return Tr(category == ErrorCategory::Network ? L"设备网络异常，" : L"连接服务器时出现问题，");
}

/// The "msg" of the server's reply, or else the whole reply.
std::wstring GetServerErrorMessage(const rox::ErrorCode& error)
{
    const std::wstring& reply = error.GetCategory()->GetMessage();
    rapidjson::Document document;
    if (!ParseJson(tund::StringUtil::ToString(reply), document))
        return reply;
    return JsonObject(document).WideText("msg").value_or(reply);
}

MessageBoxOptions ShowFailure(const std::wstring& failure, const std::wstring& cause, const std::wstring& advice,
                              const std::vector<MessageBoxOptions>& options = {MessageBoxOptions::Ok})
{
    return CollaborationMessageBox::ShowStrong(failure, Tr(cause + L"工作单元" + failure + L"。"), Tr(advice),
                                               AnnouncementLevel::Error, options);
}

void ShowDiskFull(const std::wstring& failure)
{
    const MessageBoxOptions answer = ShowFailure(
        failure, L"磁盘空间不足，", L"-您可以尝试一键清理无效的工作单元缓存\n-您亦可以尝试删除磁盘上不需要的文件",
        {MessageBoxOptions::CleanCache});
    if (answer != MessageBoxOptions::CleanCache)
        return;

    if (rox::ILocalCacheManager::Get()->CleanExpiredCache({}, CacheExpirySeconds))
        CollaborationMessageBox::ShowWeak(Tr(L"缓存清理成功"), AnnouncementLevel::Success);
    else
        CollaborationMessageBox::ShowWeak(Tr(L"缓存清理失败"), AnnouncementLevel::Error);
}

bool AskToRetry(const std::wstring& failure)
{
    return ShowFailure(failure, GetNetworkErrorTitle(ErrorCategory::Network), L"-请检查您的设备网络后重试",
                       {MessageBoxOptions::Retry, MessageBoxOptions::Ok}) == MessageBoxOptions::Retry;
}

/// Named as the store's, and not as the person's disk or network. A retry is offered where waiting helps.
ErrorOutcome ShowStoreTrouble(const std::wstring& failure, const rox::ErrorCode& error, const StoreTrouble& trouble)
{
    const std::wstring cause = GetServerErrorMessage(error) + L"，";
    if (!trouble.waitingHelps) {
        ShowFailure(failure, cause, L"-请联系客服人员" + GetCodeText(error));
        return ErrorOutcome::Reported;
    }
    const MessageBoxOptions answer =
        ShowFailure(failure, cause, L"-请稍后重试", {MessageBoxOptions::Retry, MessageBoxOptions::Ok});
    return answer == MessageBoxOptions::Retry ? ErrorOutcome::Retry : ErrorOutcome::Reported;
}

void ShowUnknownCause(const std::wstring& failure)
{
    ClearCollaborationCacheUtils::ShowMessageForFailDueToOtherReason(Tr(L"由于未知错误工作单元" + failure));
}

/// What a low disk may be behind: a file that could not be written for no reason told, or a failure that
/// has no name.
bool MayBeTheDisk(const rox::ErrorCode& error, bool isReadable)
{
    switch (error.GetValue()) {
    case rox::errors::CreateFile:
    case rox::errors::WriteFile:
        return !HasOwnWords(error);
    case rox::errors::WriteCache:
        return true;
    default:
        return !isReadable || CommonUtil::ClassifyErrorCode(error) == ErrorCategory::Unclassified;
    }
}

} // namespace

ErrorOutcome CommonUtil::ProcessErrorCode(const std::string& errorText, const std::wstring& failure)
{
    // An error that cannot be read is still an error.
    rox::ErrorCode error;
    const bool isReadable = error.FromJson(errorText);
    if (errorText.empty() || (isReadable && !error.IsError()))
        return ErrorOutcome::NothingToReport;

    // On a low disk that is the likeliest cause of what has no better one. What worked is no failure, and
    // an expired session, a network or a server keep their own answers.
    if (MayBeTheDisk(error, isReadable) &&
        rox::ILocalCacheManager::Get()->CheckDiskSpace() == rox::DiskSpaceState::Low) {
        ShowDiskFull(failure);
        return ErrorOutcome::Reported;
    }
    if (!isReadable) {
        ShowUnknownCause(failure);
        return ErrorOutcome::Reported;
    }
    return ErrorCodeMessageBox(error, failure);
}

ErrorOutcome CommonUtil::ErrorCodeMessageBox(const rox::ErrorCode& error, const std::wstring& failure)
{
    if (!error.IsError())
        return ErrorOutcome::NothingToReport;

    switch (const ErrorCategory category = ClassifyErrorCode(error)) {
    case ErrorCategory::Session:
        CollaborationSimpleLoginDialog::LogInAgain();
        return ErrorOutcome::NothingToReport;
    case ErrorCategory::Network:
        return AskToRetry(failure) ? ErrorOutcome::Retry : ErrorOutcome::Reported;
    case ErrorCategory::DiskFull:
        ShowDiskFull(failure);
        break;
    case ErrorCategory::Program:
        ShowFailure(failure, L"程序仿佛出现了问题，", L"-请联系客服人员" + GetCodeText(error));
        break;
    case ErrorCategory::Server:
        if (const StoreTrouble* trouble = FindStoreTrouble(error))
            return ShowStoreTrouble(failure, error, *trouble);
        ShowFailure(failure, GetNetworkErrorTitle(category),
                    L"-请联系客服人员" + GetCodeText(error) + L"\n-您亦可以稍后重试操作");
        break;
    case ErrorCategory::Memory:
        ShowFailure(failure, L"内存空间不足，", L"-您可以尝试关闭部分软件以释放设备内存");
        break;
    case ErrorCategory::ToolTooOld:
        ShowFailure(failure, L"工具端版本太低，", L"-请使用最新的工具端");
        break;
    case ErrorCategory::ServerMessage:
        CollaborationMessageBox::ShowStrong(failure, Tr(GetServerErrorMessage(error)), AnnouncementLevel::Error,
                                            {MessageBoxOptions::Ok});
        break;
    case ErrorCategory::Disk:
        ShowFailure(failure, error.GetErrorMessage() + L"，", L"-请检查磁盘或文件夹后重试");
        break;
    case ErrorCategory::Unclassified:
        ShowUnknownCause(failure);
        break;
    }
    return ErrorOutcome::Reported;
}

ErrorCategory CommonUtil::ClassifyErrorCode(const rox::ErrorCode& error)
{
    switch (error.GetValue()) {
    case rox::errors::Http:
        return ClassifyHttpError(error);
    case rox::errors::CreateFile:
    case rox::errors::WriteFile:
        // A full disk has an error of its own: the system's reason for another failure stands.
        if (HasOwnWords(error))
            return ErrorCategory::Disk;
        return IsDataDiskNearlyFull() ? ErrorCategory::DiskFull : ErrorCategory::Program;
    case rox::errors::WriteCache:
        // The client's word for a disk or a quota that is full.
        return IsDataDiskNearlyFull() || HasOwnWords(error) ? ErrorCategory::DiskFull : ErrorCategory::Program;
    case rox::errors::OutOfMemory:
        return ErrorCategory::Memory;
    case rox::errors::SessionInvalid:
        return ErrorCategory::Session;
    default:
        return error.GetValue() > 0 ? ErrorCategory::Program : ErrorCategory::Unclassified;
    }
}

bool CommonUtil::IsWorthRetrying(const rox::ErrorCode& error)
{
    const StoreTrouble* trouble = FindStoreTrouble(error);
    return ClassifyErrorCode(error) == ErrorCategory::Network || (trouble && trouble->waitingHelps);
}

bool CommonUtil::IsMendedByANewLogin(const rox::ErrorCode& error)
{
    const rox::HttpError* http = error.GetHttpError();
    return ClassifyErrorCode(error) == ErrorCategory::Session ||
           (http && http->GetHttpCode() == rox::HttpError::Forbidden);
}

std::wstring CommonUtil::GetJobErrorMessage(const rox::ErrorCode& error, bool isPublish, bool canRetry)
{
    const ErrorCategory category = ClassifyErrorCode(error);
    // A refusal says in its own words what became of the work, such as an edit that stays in the local cache.
    if (category == ErrorCategory::ServerMessage)
        return Tr(GetServerErrorMessage(error));
    // A session that ended while the job ran is no trouble of the server: a new login lets the work go up.
    if (category == ErrorCategory::Session)
        return Tr(L"登录信息过期，请重新登录");

    const std::wstring operation = Tr(isPublish ? L"提交失败" : L"保存失败");
    if (category == ErrorCategory::Disk)
        return Tr(error.GetErrorMessage() + L"，") + operation;
    if (const StoreTrouble* trouble = FindStoreTrouble(error)) {
        const std::wstring start = Tr(GetServerErrorMessage(error) + L"，") + operation;
        return trouble->waitingHelps && canRetry ? start + Tr(L"，请稍后重试") : start + GetCodeText(error);
    }

    const std::wstring start = GetNetworkErrorTitle(category) + operation;
    if (category != ErrorCategory::Network)
        return start + GetCodeText(error);
    if (canRetry)
        return start + Tr(L"，请检查设备网络后重试");
    return start + Tr(isPublish ? L"，请等待下一条提交结果" : L"，请等待下一条保存结果");
}

} // namespace vesk
