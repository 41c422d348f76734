#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVector>

#include <algorithm>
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

/// Whether the text shows nothing: it holds only spaces, control characters such as NUL, and characters
/// that are never drawn, such as the zero-width space.
inline bool IsBlank(const QString& text)
{
    const QVector<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [](uint character) {
        const QChar::Category category = QChar::category(character);
        return QChar::isSpace(character) || category == QChar::Other_Control || category == QChar::Other_Format;
    });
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
