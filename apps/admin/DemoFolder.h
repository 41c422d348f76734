#pragma once

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

/// Throws rox::admin::Error for a file that cannot be read.
QByteArray ReadFile(const QString& path);

/// The objects of a JSON array; none when it is missing.
std::vector<QJsonObject> Records(const QJsonValue& list);

/// A folder laid out like demo/. Paths are relative to it.
class DemoFolder
{
public:
    explicit DemoFolder(const QString& path)
        : m_folder(path)
    {}

    QByteArray Read(const QString& path) const { return ReadFile(m_folder.filePath(path)); }
    QJsonDocument ReadJson(const QString& path) const;

    /// The paths of a sub-folder's JSON files, by name.
    QStringList ListJson(const QString& subFolder) const;

private:
    QDir m_folder;
};
