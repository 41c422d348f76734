#pragma once

#include <rox/PageConnection.h>

#include <QJsonObject>

namespace rox {

/// The page's line to the listener, as QWebChannel shows it to the page.
class WebConnection : public QObject
{
    Q_OBJECT

public:
    WebConnection(std::shared_ptr<ICollaborationChannel> channel, QObject* parent);

    /// The reply comes as `replied`, with the same call id.
    Q_INVOKABLE void request(const QString& callId, const QString& message);

signals:
    void replied(const QString& callId, const QString& reply);
    void pushed(const QString& message);

private:
    const std::shared_ptr<ICollaborationChannel> m_channel;
};

/// What the page would otherwise ask of its server, in the name of this process's session.
class WebService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Answers {"data": ...}, or {"error": text, "sessionExpired": flag}.
    Q_INVOKABLE QJsonObject call(const QString& operation, const QJsonObject& arguments);
};

} // namespace rox
