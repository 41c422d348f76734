/*
 * Reads the demo folder's files and JSON, and reports failures as admin::Error with the path in
 * front.
 */
#include "DemoFolder.h"

#include <rox/Admin.h>

#include <QJsonArray>

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw rox::admin::Error((path + ": " + file.errorString()).toStdString());
    return file.readAll();
}

std::vector<QJsonObject> Records(const QJsonValue& list)
{
    std::vector<QJsonObject> records;
    // An item that is no object becomes an empty record instead of being skipped.
    for (const QJsonValue item : list.toArray())
        records.push_back(item.toObject());
    return records;
}

QJsonDocument DemoFolder::ReadJson(const QString& path) const
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(Read(path), &error);
    // A null document is how fromJson reports a parse failure, an empty file included.
    if (document.isNull())
        throw rox::admin::Error((path + ": " + error.errorString()).toStdString());
    return document;
}

QStringList DemoFolder::ListJson(const QString& subFolder) const
{
    QStringList paths;
    // entryList gives bare names; the prefix makes them paths that ReadJson accepts.
    for (const QString& name : QDir(m_folder.filePath(subFolder)).entryList({"*.json"}, QDir::Files, QDir::Name))
        paths << subFolder + '/' + name;
    return paths;
}
