#include <rox/ErrorCode.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

namespace rox {

ErrorCategory::ErrorCategory(std::wstring message)
    : m_message(std::move(message))
{}

ErrorCategory::~ErrorCategory() = default;

HttpError::HttpError(int httpCode, int subCode, std::wstring message)
    : ErrorCategory(std::move(message))
    , m_httpCode(httpCode)
    , m_subCode(subCode)
{}

HttpError::~HttpError() = default;

ErrorCode::ErrorCode(std::int64_t value, std::shared_ptr<ErrorCategory> category)
    : m_value(value)
    , m_category(std::move(category))
{}

ErrorCode::ErrorCode(std::int64_t value, const std::wstring& message)
    : ErrorCode(value, std::make_shared<ErrorCategory>(message))
{}

ErrorCode ErrorCode::Http(int httpCode, int subCode, const std::wstring& message)
{
    return ErrorCode(errors::Http, std::make_shared<HttpError>(httpCode, subCode, message));
}

ErrorCode ErrorCode::Network()
{
    return Http(HttpError::CannotConnect, 0, L"无法连接到服务器");
}

ErrorCode ErrorCode::Server(const std::wstring& message)
{
    return Http(500, 0, message);
}

ErrorCode ErrorCode::SessionExpired()
{
    return {errors::SessionInvalid, L"登录已失效，请重新登录"};
}

ErrorCode ErrorCode::DiskFull()
{
    return {errors::WriteCache, L"磁盘空间不足"};
}

ErrorCode ErrorCode::Refusal(int httpCode, const std::wstring& message)
{
    const QJsonDocument reply(QJsonObject{{"msg", QString::fromStdWString(message)}});
    return Http(httpCode, subcodes::ServerMessage, QString(reply.toJson(QJsonDocument::Compact)).toStdWString());
}

const HttpError* ErrorCode::GetHttpError() const
{
    return dynamic_cast<const HttpError*>(m_category.get());
}

std::wstring ErrorCode::GetErrorMessage() const
{
    if (!m_category)
        return {};
    const QString message = QString::fromStdWString(m_category->GetMessage());
    return QJsonDocument::fromJson(message.toUtf8()).object().value("msg").toString(message).toStdWString();
}

// rapidjson, because Qt's JSON numbers are doubles and the value has 64 bits.
std::string ErrorCode::ToJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    writer.StartObject();
    writer.Key("code");
    writer.Int64(m_value);
    if (m_category) {
        writer.Key("message");
        writer.String(QString::fromStdWString(m_category->GetMessage()).toStdString());
    }
    if (const HttpError* http = GetHttpError()) {
        writer.Key("httpCode");
        writer.Int(http->GetHttpCode());
        writer.Key("subCode");
        writer.Int(http->GetSubCode());
    }
    writer.EndObject();
    return buffer.GetString();
}

bool ErrorCode::FromJson(const std::string& json)
{
    rapidjson::Document root;
    root.Parse<rapidjson::kParseIterativeFlag>(json);
    if (root.HasParseError() || !root.IsObject() || !root.HasMember("code") || !root["code"].IsInt64())
        return false;

    const auto hasInt = [&](const char* key) { return root.HasMember(key) && root[key].IsInt(); };
    const bool hasMessage = root.HasMember("message") && root["message"].IsString();
    const std::wstring message = hasMessage ? QString(root["message"].GetString()).toStdWString() : L"";

    m_value = root["code"].GetInt64();
    if (hasInt("httpCode")) {
        const int subCode = hasInt("subCode") ? root["subCode"].GetInt() : 0;
        m_category = std::make_shared<HttpError>(root["httpCode"].GetInt(), subCode, message);
    } else {
        m_category = hasMessage ? std::make_shared<ErrorCategory>(message) : nullptr;
    }
    return true;
}

} // namespace rox
