#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <string>

namespace rox {

inline QString ToQt(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

inline QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

inline QString IdOrNew(const QString& id)
{
    return id.isEmpty() ? NewId() : id;
}

/// Times are kept as milliseconds since 1970.
inline qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

inline QString TimeText(qint64 time)
{
    return QDateTime::fromMSecsSinceEpoch(time).toString("yyyy-MM-dd HH:mm:ss");
}

} // namespace rox
