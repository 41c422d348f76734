#pragma once

#include <tund/ElementId.h>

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

inline void PrintTo(const QJsonValue& value, std::ostream* out)
{
    PrintTo(QJsonObject{{"value", value}}, out);
}

namespace tund {

inline void PrintTo(ElementId id, std::ostream* out)
{
    *out << '#' << id.AsInt64();
}

} // namespace tund
