#pragma once

#include "Content.h"
#include "Projects.h"

/// The records of folders, files, templates, pictures and issues, and the addresses that name them.
/// The functions that write expect the caller's transaction.
namespace rox::store {

enum class Resource { File, Font, Picture };

QString AddressOf(Resource kind, const QString& id);

struct Address
{
    Resource kind;
    QString id;
};

/// Reads a whole address, its "//host/path" or its "/path".
Address ParseAddress(const QString& address);

/// The content behind an address; version 0 of a file is its latest. With a user, only what that
/// user may see: what a project holds, and a picture that is the user's own or belongs to an issue.
QString ContentAt(const QString& address, int version, const std::optional<QString>& userId);

QString AddFolder(const QString& id, const QString& projectId, const QString& name);
void RequireFolderOf(const QString& projectId, const QString& folderId);

/// The file's row, with its "project".
sql::Row RequireFile(const QString& fileId);
std::optional<QString> FindFile(const QString& folderId, const QString& name);
void AddFile(const QString& id, const QString& folderId, const QString& name);
int AddFileVersion(const QString& fileId, const QString& contentId);
void RelateFile(const QString& fileId, int fileVersion, const QString& datasetId, int datasetVersion);

QString AddTemplate(const QString& id, const QString& projectId, const QString& name, const QString& contentId);

/// The record's author account is not read.
int AddIssue(const admin::Issue& issue, const QString& authorId);

/// The rows of a project's issues, newest first, with "account" and "author_name".
std::vector<sql::Row> GetIssueRows(const QString& projectId);

} // namespace rox::store
