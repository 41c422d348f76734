#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace rox {
class PageConnection;
}

namespace support {

namespace replies {
inline const QString Ok = R"({"response":{"status":"ok"}})";
inline const QString Cancel = R"({"response":{"status":"cancel"}})";
inline const QString ReadOnly = R"({"response":{"status":"readonly"}})";
} // namespace replies

/// The text of a request as the page would send it.
QString RequestText(const QString& action, const QJsonObject& arguments = {});

/// A reply's "status" and "data", in either of its two shapes.
QString StatusOf(const QString& reply);
QJsonObject DataOf(const QString& reply);

/// Speaks through the panel's channel in the page's place, and hears what the add-in pushes.
class Page : public QObject
{
public:
    /// Starts to listen to the panel, if there is one. Every request does so too.
    void Connect();

    std::string Request(const std::string& text);
    QString Send(const QString& action, const QJsonObject& arguments = {});

    QString Open(const QString& datasetId, int version = 0);
    QString Save() { return Send("saveworkunit"); }
    QString Publish() { return Send("commitworkunit"); }

    /// The "arguments" of each push of that action so far.
    std::vector<QJsonObject> Pushed(const QString& action) const;

    QStringList pushes;

private:
    QPointer<rox::PageConnection> m_connection;
};

} // namespace support
