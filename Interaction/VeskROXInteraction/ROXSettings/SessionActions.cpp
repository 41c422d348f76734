#include "ROXSettings/PanelActions.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Dialog/VeskCollaborationSimpleLoginDialog.h"
#include "VeskCommonUtil.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <rox/IBaseConfigManager.h>
#include <rox/IJobManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/DebugMode.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/StringUtil.h>

#include <rapidjson/prettywriter.h>

namespace vesk::actions {
namespace {

using tund::StringUtil::ToString;

/// The replies about the session have no "response" level, and the page reads them that way.
template <class Writer>
std::string BuildSessionReply(const char* status, const char* key, const std::wstring& text,
                              std::optional<int> errorNumber = {})
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key(keys::Status);
    writer.String(status);
    writer.Key(keys::Data);
    writer.StartObject();
    writer.Key(key);
    writer.String(ToString(text));
    if (errorNumber) {
        writer.Key(keys::ErrorNumber);
        writer.Int(*errorNumber);
    }
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

using Compact = rapidjson::Writer<rapidjson::StringBuffer>;
using Indented = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

std::string BuildErrorJsonString(const std::wstring& message, int number)
{
    return BuildSessionReply<Compact>(keys::Error, keys::ErrorMessage, message, number);
}

/// `reason` is told when no call of the request failed, which then has a reason of its own.
std::string GetErrorResponseJsonString(const std::wstring& reason)
{
    std::wstring message = Tr(reason);
    const int number = rox::IApplication::Get()->GetLastResponseError(message);
    return BuildErrorJsonString(message, number);
}

const tund::IDataset* GetCurrentDataset()
{
    const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    VESK_CHECK(document, "pDoc为空", return nullptr);
    return tund::IDatasetManager::Get()->GetDataset(document);
}

} // namespace

std::string GetSession(const PanelRequest&)
{
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    if (!session->IsLoggedIn())
        return GetErrorResponseJsonString(L"当前未登录");

    return PanelProtocolUtils::GetResponseOkJsonString({{keys::AccessToken, ToString(session->GetAccessToken())},
                                                        {keys::UserId, ToString(session->GetUserId())},
                                                        {keys::UserName, ToString(session->GetUserName())}});
}

std::string onLogOut(const PanelRequest& request)
{
    tund::DebugModeManager::Singleton().SetDebugMode(L"AllowProjectSettingEdit", false);
    request.panel.LogOut();
    return {};
}

std::string GetProductName(const PanelRequest&)
{
    return PanelProtocolUtils::GetResponseOkJsonString(
        {{keys::ProductName, ToString(rox::IApplication::Get()->GetAppName())}});
}

std::string GetEnvironment(const PanelRequest&)
{
    return PanelProtocolUtils::GetResponseOkJsonString(
        {{keys::Environment, rox::IBaseConfigManager::Get()->GetEnvironment()}});
}

std::string GetWorkUnit(const PanelRequest&)
{
    const tund::IDataset* dataset = GetCurrentDataset();
    if (!dataset)
        return GetErrorResponseJsonString(L"当前没有打开的工作单元");
    // The page cannot know it otherwise of a work unit that it did not open itself, as from the offline list.
    const bool readOnly = dataset->GetDocument()->IsReadOnly();
    return PanelProtocolUtils::GetResponseOkJsonString(
        {{keys::DatasetId, ToString(dataset->GetId())}, {keys::IsReadOnly, readOnly ? keys::Yes : keys::No}});
}

std::string GetNewTokenForWeb(const PanelRequest&)
{
    rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    rox::ErrorCode error;
    // Only a session that has ended is renewed by logging in again. Without the network, say, nobody is
    // asked for a password, and the reply keeps the refresh's own reason.
    if (session->RefreshToken(error) || (CommonUtil::ClassifyErrorCode(error) == ErrorCategory::Session &&
                                         CollaborationSimpleLoginDialog::LogInAgain()))
        return BuildSessionReply<Indented>(keys::Ok, keys::AccessToken, session->GetAccessToken());
    return BuildSessionReply<Indented>(keys::Error, keys::ErrorMessage, error.GetErrorMessage());
}

std::string RetryJob(const PanelRequest& request)
{
    const auto jobId = request.arguments.Text(keys::JobId);
    const auto createTime = request.arguments.Text(keys::CreateJobTime);
    if (!jobId || !createTime)
        return {};

    // A retry that an ended session refuses asks for the password, as the page's own requests do, and then goes on.
    rox::IApplicationJob* jobs = rox::IApplicationJob::Get();
    const std::int64_t time = QString::fromStdString(*createTime).toLongLong();
    if (!jobs->RetryJob(*jobId, time) &&
        CommonUtil::ClassifyErrorCode(rox::IApplication::Get()->GetLastError()) == ErrorCategory::Session &&
        CollaborationSimpleLoginDialog::LogInAgain())
        jobs->RetryJob(*jobId, time);
    FollowJobsOnPage();

    // This is the reply whatever the retry does. The page learns the outcome from the job lists.
    return PanelProtocolUtils::GetLastResponseErrorJsonString();
}

} // namespace vesk::actions
