/*
 * Pairs a numeric error value with an optional shared category that carries the message and, for
 * HTTP errors, the status and subcode. The named factories build the usual errors, and the getters
 * recognise an HTTP error by its category's type, not by the value. ToJson and FromJson carry both
 * across a text boundary, with the message kept in its raw form.
 */
#include <rox/ErrorCode.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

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

// The value is also a signal: the folder and whole-file helpers of the disk code compare with it
// to word a message that names the path.
ErrorCode ErrorCode::DiskFull()
{
    return {errors::WriteCache, L"磁盘空间不足"};
}

ErrorCode ErrorCode::Refusal(int httpCode, const std::wstring& message)
{
    // Wrapped as a server's reply, {"msg":"..."}, which GetErrorMessage unwraps again.
    const QJsonDocument reply(QJsonObject{{"msg", QString::fromStdWString(message)}});
    return Http(httpCode, subcodes::ServerMessage, QString(reply.toJson(QJsonDocument::Compact)).toStdWString());
}

const HttpError* ErrorCode::GetHttpError() const
{
    // Null for a plain category and also when there is none, since the cast accepts a null
    // pointer.
    return dynamic_cast<const HttpError*>(m_category.get());
}

int ErrorCode::GetNumber() const
{
    const HttpError* http = GetHttpError();
    // Server() thus gives 500, not errors::Http.
    return http ? http->GetHttpCode() : static_cast<int>(m_value);
}

std::wstring ErrorCode::GetErrorMessage() const
{
    if (!m_category)
        return {};
    const QString message = QString::fromStdWString(m_category->GetMessage());
    // Text that is not a JSON object, or has no string under "msg", comes back unchanged.
    return QJsonDocument::fromJson(message.toUtf8()).object().value("msg").toString(message).toStdWString();
}

std::string ErrorCode::ToJson() const
{
    QJsonObject json{{"code", qint64(m_value)}};
    if (m_category)
        json["message"] = QString::fromStdWString(m_category->GetMessage());
    if (const HttpError* http = GetHttpError()) {
        json["httpCode"] = http->GetHttpCode();
        json["subCode"] = http->GetSubCode();
    }
    return QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
}

bool ErrorCode::FromJson(const std::string& text)
{
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    const QVariant code = json["code"].toVariant();
    // A missing, textual or fractional code is refused before any member is changed.
    if (code.type() != QVariant::LongLong)
        return false;

    const std::wstring message = json["message"].toString().toStdWString();
    m_value = code.toLongLong();
    // JSON numbers are all doubles to Qt, so this tests for presence; a missing subCode becomes 0.
    if (json["httpCode"].isDouble())
        m_category = std::make_shared<HttpError>(json["httpCode"].toInt(), json["subCode"].toInt(), message);
    else
        m_category = json["message"].isString() ? std::make_shared<ErrorCategory>(message) : nullptr;
    return true;
}

} // namespace rox
