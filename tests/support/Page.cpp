/*
 * Takes the web page's side of the panel's channel: requests go out as compact JSON, and pushes
 * are collected as raw text in the order they come. Each request looks up the current connection
 * first, so a replaced one is picked up. The reply helpers then take an answer apart.
 */
#include "Page.h"

#include <rox/PageConnection.h>
#include <yel/YelICollaborationPanel.h>

#include <QJsonDocument>

namespace support {
namespace {

QJsonObject Parse(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject ResponseOf(const QString& reply)
{
    const QJsonObject root = Parse(reply);
    // Without a "response" object, toObject falls back to the root, so {"status":"ok"} and
    // {"response":{"status":"ok"}} both read as "ok".
    return root["response"].toObject(root);
}

} // namespace

QString RequestText(const QString& action, const QJsonObject& arguments)
{
    QJsonObject request{{"actionname", action}};
    if (!arguments.isEmpty())
        request["arguments"] = arguments;
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

QString StatusOf(const QString& reply)
{
    return ResponseOf(reply)["status"].toString();
}

QJsonObject DataOf(const QString& reply)
{
    return ResponseOf(reply)["data"].toObject();
}

void Page::Connect()
{
    const auto channel = yel::YelICollaborationPanel::Get()->GetChannel();
    // Connecting to the same connection again would record each push twice.
    if (!channel || channel->GetPageConnection() == m_connection)
        return;
    m_connection = channel->GetPageConnection();
    connect(m_connection, &rox::PageConnection::Pushed, this, [this](const QString& push) { pushes.append(push); });
}

std::string Page::Request(const std::string& text)
{
    Connect();
    // A request made while another is being handled throws instead of nesting.
    if (!m_connection || m_connection->IsHandlingRequest())
        throw std::logic_error("The panel is missing, or busy with another request");

    std::string reply;
    // The answer has to come before this call returns, as the callback writes to a local variable.
    m_connection->Request(text, [&](const std::string& answer) { reply = answer; });
    return reply;
}

QString Page::Send(const QString& action, const QJsonObject& arguments)
{
    return QString::fromStdString(Request(RequestText(action, arguments).toStdString()));
}

QString Page::Open(const QString& datasetId, int version)
{
    return Send("openworkunit", {{"datasetid", datasetId}, {"version", version}});
}

std::vector<QJsonObject> Page::Pushed(const QString& action) const
{
    std::vector<QJsonObject> arguments;
    for (const QString& push : pushes) {
        if (const QJsonObject message = Parse(push); message["actionname"] == action)
            arguments.push_back(message["arguments"].toObject());
    }
    return arguments;
}

} // namespace support
