#include "Protocol/VeskPanelProtocolUtils.h"

#include "Protocol/VeskCollaborationMessage.h"
#include "VeskGuard.h"

#include <rox/IApplication.h>
#include <tund/StringUtil.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

std::string Reply(const char* status, const TextMembers& data = {})
{
    CollaborationMessage reply;
    reply.status = status;
    for (const auto& [key, text] : data)
        CollaborationMessageHelper::AddResponseData(reply, key, text);
    return reply.ToJsonString();
}

} // namespace

std::string PanelProtocolUtils::GetResponseOkJsonString(const TextMembers& data)
{
    return Reply(keys::Ok, data);
}

std::string PanelProtocolUtils::GetResponseCancelJsonString()
{
    return Reply(keys::Cancel);
}

std::string PanelProtocolUtils::GetResponseReadonlyJsonString()
{
    return Reply(keys::Readonly);
}

std::string PanelProtocolUtils::GetLastResponseErrorJsonString()
{
    std::wstring text;
    const int number = rox::IApplication::Get()->GetLastResponseError(text);
    return GetErrorJsonString(number, text);
}

std::string PanelProtocolUtils::GetErrorJsonString(int number, const std::wstring& message)
{
    CollaborationMessage reply;
    reply.status = keys::Error;
    CollaborationMessageHelper::AddResponseData(reply, keys::ErrorMessage, tund::StringUtil::ToString(message));
    CollaborationMessageHelper::AddResponseData(reply, keys::ErrorNumber, number);
    return reply.ToJsonString();
}

std::string PanelProtocolUtils::GetMessageJsonString(const std::string& action, const TextMembers& arguments)
{
    CollaborationMessage message;
    message.actionname = action;
    for (const auto& [key, text] : arguments)
        CollaborationMessageHelper::AddArgument(message, key, text);
    return message.ToJsonString();
}

bool PanelProtocolUtils::GetProductName(std::string& name)
{
    VESK_CHECK(yel::DocumentStatesManager::Get()->GetApplicationType() == L"VESK", "未知应用类型", return false);
    name = "VESK";
    return true;
}

} // namespace vesk
