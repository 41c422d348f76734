#pragma once

#include <rox/PageConnection.h>

#include <QJsonArray>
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

    /// The page calls this once it listens. It then gets what was pushed while it was loading, and the
    /// number of its load, by which it can be told from the page that it replaced.
    Q_INVOKABLE int start();

    /// The number of the load that was asked for last. The page that it brings answers to no lower one.
    Q_INVOKABLE int load() const { return m_load; }

    /// A new page begins to load, the widget's load of that number.
    void AwaitPage(int load);

signals:
    void replied(const QString& callId, const QString& reply);
    void pushed(const QString& message);

private:
    void Push(const QString& message);

    const std::shared_ptr<ICollaborationChannel> m_channel;
    bool m_pageListens = false;
    QStringList m_undelivered;
    int m_load = 0;
};

/// What the page would otherwise ask of its server, in the name of this process's session.
class WebService : public QObject
{
    Q_OBJECT

public:
    explicit WebService(QObject* parent);

    /// Answers {"data": ...}, or {"error": text, "sessionExpired": flag}.
    Q_INVOKABLE QJsonObject call(const QString& operation, const QJsonObject& arguments);

signals:
    /// What the application holds has changed: the page reads again what it shows of it.
    void applicationChanged();
    /// How far the project files that go up or down have come, as the operation "transfers" gives it.
    void transfersChanged(const QJsonArray& transfers);
};

} // namespace rox
