#pragma once

#include <rox/ICollaborationProject.h>
#include <rox/IDataset.h>
#include <rox/IUserAuthorization.h>

#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <stdexcept>

/// What the service's operators can do, for vesk-admin and tests. It works on the store directly: no
/// session is needed and no fault applies. A failure throws admin::Error and changes nothing. An empty
/// id in a record asks for a new one; the Add functions answer the id.
namespace rox::admin {

class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

bool IsStoreEmpty();

/// Makes the operations of `work` take effect together or not at all.
void Atomically(const std::function<void()>& work);

/// "ok", or a line for what SQLite's integrity check found, one for each content file that is missing
/// or whose size or digest differs from the recorded one, and one for each file that no row names and
/// no writer holds, followed by how CleanUpContents is asked for.
QString CheckIntegrity();

/// Removes the contents that nothing names and the files that no row names and no writer holds.
void CleanUpContents();

// Accounts

struct User
{
    QString id;
    QString account;
    QString name;
    AccountType type = AccountType::Personal;
    bool enterpriseAllowed = true;
    QStringList rights; ///< Such as "SaveAllData".
    int projectLimit = 10;
    qint64 storageBytes = qint64(100) << 30;
};

QString AddUser(const User& user, const QString& password);
User GetUser(const QString& account);
std::vector<User> GetUsers();

/// Changes the user of that id.
void UpdateUser(const User& user);
void SetPassword(const QString& account, const QString& password);

/// Of one account, or of all.
void ExpireSessions(const QString& account = {});

/// Logins are withheld during maintenance, and from applications below the minimum version.
struct WithholdRule
{
    bool maintenance = false;
    QString minimumVersion;
    QString notice;
};

void SetWithholdRule(const WithholdRule& rule);

struct Feedback
{
    QString account;
    QString time;
    QString text;
    QString contact;
};

/// What users have sent through the feedback page, oldest first.
std::vector<Feedback> GetFeedback();

// Projects

struct Project
{
    QString id;
    QString name;
    QString ownerAccount;
    bool sample = false;
};

/// Without buildings. Its owner is a member with the right "CollaborationSetting".
QString AddProject(const Project& project);
std::vector<Project> GetProjects();
void SetMember(const QString& projectId, const QString& account, const QStringList& rights = {});
void RemoveMember(const QString& projectId, const QString& account);

struct Team
{
    QString id;
    QString name;
};

QString AddTeam(const QString& projectId, const Team& team);
std::vector<Team> GetTeams(const QString& projectId);

/// Type 0 is the whole site, type 1 an ordinary building.
struct Building
{
    QString id;
    QString name;
    int type = 1;
    double eastWest = 0, northSouth = 0, elevation = 0, angle = 0;
};

/// With version 1 of its building and its coordinate configuration, whose id is "<id>-coordinate".
QString AddBuilding(const QString& projectId, const Building& building);
void RenameBuilding(const QString& buildingId, const QString& name);

/// Its work units are left without a building.
void RemoveBuilding(const QString& buildingId);
std::vector<ProjectItemConfig> GetBuildings(const QString& projectId);

/// Writes the next version and answers its number.
int PutConfig(const QString& buildingId, ConfigType type, const QString& content);
std::optional<ProjectItemConfig> GetConfig(const QString& buildingId, ConfigType type);
void RemoveConfig(const QString& buildingId, ConfigType type);

/// Replaces a font of the same name.
QString PutFont(const QString& projectId, const QString& name, const QByteArray& bytes);
void RemoveFont(const QString& projectId, const QString& name);

/// Version 0 asks for the component's next version. Answers the version written.
int PutComponent(const QString& projectId, const ProjectComponent& component);
std::vector<ProjectComponent> GetComponents(const QString& projectId);

/// Writes the next version of the specialty settings and answers its number.
int PutSettings(const QString& projectId, const QString& content);
ProjectSettings GetSettings(const QString& projectId);

// Work units

struct WorkUnit
{
    QString id;
    QString name;
    QString teamId;
    QString ownerAccount;
    QString buildingId; ///< May be empty.
    QString specialty = "机电";
    QString description;
    QString templateId;
};

QString AddWorkUnit(const WorkUnit& workUnit);
void RemoveWorkUnit(const QString& datasetId);
std::vector<DatasetDescription> GetWorkUnits(const QString& projectId);
QStringList GetBuildingsOf(const QString& datasetId);

struct Version : DatasetUpload
{
    int version = 0;
    QString authorAccount; ///< Empty: the work unit's owner.
    QString appVersion;    ///< Of the application that wrote it.
};

/// Writes the next version, whoever holds the permission, and answers its number.
int PutVersion(const QString& datasetId, const Version& version);

/// Oldest first, with their bytes.
std::vector<Version> GetVersions(const QString& datasetId);
void SetAppVersion(const QString& datasetId, const QString& appVersion);

/// The account that holds the edit permission, or nothing.
QString HolderOf(const QString& datasetId);

/// Gives the permission to another application, run by that account; an empty account frees it.
void SetHolder(const QString& datasetId, const QString& account);

// Files, templates and issues

QString AddFolder(const QString& projectId, const QString& name, const QString& id = {});

struct File
{
    QString id;
    QString folderId;
    QString name;
    QString address;
    int version = 0; ///< The latest.
};

/// Adds the file, or the next version of the folder's file of that name. `id` is for a new file.
File PutFile(const QString& folderId, const QString& name, const QByteArray& bytes, const QString& id = {});
std::vector<File> GetFiles(const QString& projectId);
QByteArray ReadFile(const QString& fileId, int version);
void RelateFile(const QString& fileId, int fileVersion, const QString& datasetId, int datasetVersion);

/// What the address of a font or of an uploaded picture stands for.
QByteArray ReadAddress(const QString& address);

struct Template
{
    QString id;
    QString name;
    QByteArray bytes;
};

QString AddTemplate(const QString& projectId, const Template& item);
std::vector<Template> GetTemplates(const QString& projectId);

struct Issue
{
    int id = 0;
    QString datasetId;
    QString title;
    QString description;
    QString authorAccount;
    QString screenshotAddress;
    QJsonObject location; ///< "hitpoint" and "camerainfo", as the page sends them to have it located.
};

int AddIssue(const Issue& issue);
std::vector<Issue> GetIssues(const QString& projectId);

// This home

/// Makes the cached copies of a work unit look unused for that long.
void AgeCachedCopy(const QString& datasetId, qint64 seconds);

} // namespace rox::admin
