#pragma once

#include <tund/ElementId.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <ostream>

// How GoogleTest shows these types in a failure.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QJsonObject& object, std::ostream* out)
{
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QJsonArray& array, std::ostream* out)
{
    *out << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

/// As it stands in JSON: a text in quotes, a number bare.
inline void PrintTo(const QJsonValue& value, std::ostream* out)
{
    const std::string inArray = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
    *out << inArray.substr(1, inArray.size() - 2);
}

/// What `object["key"]` gives of an object that is not const.
inline void PrintTo(const QJsonValueRef& value, std::ostream* out)
{
    PrintTo(QJsonValue(value), out);
}

namespace tund {

inline void PrintTo(ElementId id, std::ostream* out)
{
    *out << '#' << id.AsInt64();
}

} // namespace tund
