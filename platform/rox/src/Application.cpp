/*
 * Keeps the client's state behind one process-wide mutex and implements the application-wide
 * services on top of it. Plain getters and setters touch only that state or the settings, while
 * the login check and `Close` also go to the store through `gate`. `Start` opens the job queue and
 * the owed work. `Close` stops the queue and the transfers first, then gives back this process's
 * permissions, and closes the owed work last, because a release that fails is still handed to it.
 */
#include "Client.h"
#include "Gate.h"
#include "OwedWork.h"
#include "Text.h"
#include "jobs/JobQueue.h"
#include "store/Sql.h"

#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/IApplication.h>
#include <rox/IBaseConfigManager.h>
#include <rox/ICollaborationUiConfig.h>
#include <rox/IDataAnalysis.h>
#include <rox/IFileManager.h>

#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QXmlStreamReader>

namespace rox {
namespace {

// Recursive, because a thread that holds a `Client` may call helpers such as `IsOffline`, which
// make another one.
std::recursive_mutex stateMutex;
ClientState state;

constexpr char AutoCacheKey[] = "client/autoCache";

// With neither a rule nor a failure the login may be tried, which is also the result when the
// store did not answer at all.
struct Withholding
{
    std::optional<sql::Row> rule;
    ErrorCode failure; ///< Why the rule could not be read. Then nobody can tell that a login may pass.

    bool IsWithheld() const { return rule || failure.IsError(); }
};

/// The rule, when it withholds the login from this application. Where the store cannot be reached at
/// all, the login fails by itself and says why, so only a rule that cannot be read in a store that
/// answers withholds it.
Withholding FindWithholdingRule(const char* operation, ErrorCode& error)
{
    Withholding withholding;
    // A trivial query tells a store that is out of reach from one that answers but cannot give its
    // rule. Only the second case fills `failure`.
    const bool reached = gate::Attempt(error, [&] {
        gate::PassRemote(operation);
        return sql::First("SELECT 1").has_value();
    });
    if (!reached)
        return withholding;

    // Maintenance withholds every version. Otherwise only an application older than the minimum is
    // withheld, and a minimum that does not parse withholds nobody.
    withholding.rule = gate::Attempt(withholding.failure, [&]() -> std::optional<sql::Row> {
        auto rule = sql::First("SELECT * FROM withhold_rule");
        if (!rule || rule->Flag("maintenance"))
            return rule;
        const auto minimum = vesk::AppVersion::Parse(rule->Utf8("minimum_version"));
        return minimum && Client()->appVersion < *minimum ? rule : std::nullopt;
    });
    if (withholding.failure.IsError())
        error = withholding.failure;
    return withholding;
}

// Takes the first `env` element at any depth. A missing file, broken XML before that element or no
// such element gives "production"; an element that is there but empty gives an empty text.
QString ReadInstalledEnvironment()
{
    QFile file(os::ExecutableDirectory() + "/sdk/rox_config.xml");
    if (file.open(QIODevice::ReadOnly)) {
        for (QXmlStreamReader xml(&file); !xml.atEnd();) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == "env")
                return xml.readElementText().trimmed();
        }
    }
    return "production";
}

QJsonObject TrackingRecord(IDataAnalysis::Stage stage, IDataAnalysis::Operation operation, const std::string& id)
{
    return {{"stage", int(stage)}, {"operation", int(operation)}, {"id", ToQt(id)}, {"time", Now()}};
}

} // namespace

// A temporary lives to the end of its full expression, so `Client()->appName = name` is locked
// throughout. Code that needs several fields to agree keeps a named `Client` instead.
Client::Client()
    : m_lock(stateMutex)
{}

ClientState* Client::operator->() const
{
    return &state;
}

const QString& Client::InstanceId()
{
    // Made at the first call and kept until the process ends. Rows in `permissions` carry it,
    // which is how `Close` finds its own.
    static const QString id = NewId();
    return id;
}

IApplication* IApplication::Get()
{
    static IApplication application;
    return &application;
}

void IApplication::SetAppName(const std::wstring& name)
{
    Client()->appName = name;
}

std::wstring IApplication::GetAppName() const
{
    return Client()->appName;
}

void IApplication::SetAppKeyAndSecret(const std::wstring& key, const std::wstring& secret)
{
    // One lock spans both writes, so no reader sees the new key with the old secret.
    const Client client;
    client->appKey = key;
    client->appSecret = secret;
}

void IApplication::SetAppVersion(const vesk::AppVersion& version)
{
    Client()->appVersion = version;
}

vesk::AppVersion IApplication::GetAppVersion() const
{
    return Client()->appVersion;
}

void IApplication::Start()
{
    JobQueue::Get().Open();
    owed::Start();
}

bool IApplication::Close()
{
    JobQueue::Get().Close();
    IFileManager::CancelTransfers();
    QSet<QString> held;
    QHash<QString, QString> grants;
    {
        // The sets are moved out under the lock, and the block ends before the store is asked, so
        // other threads need not wait for the store to read the state.
        const Client client;
        client->editableDatasets.clear();
        held = std::exchange(client->heldDatasets, {});
        grants = std::exchange(client->grants, {});
    }
    // No session is needed: only this process knows its instance id. What the store cannot be told now
    // is owed, so that the next start in the home gives it back.
    ErrorCode error;
    // With nothing held, the store is not asked and the result is true. Otherwise one statement
    // removes every permission of this instance, leaving those of the same user's other running
    // applications.
    const bool released = held.isEmpty() || gate::Attempt(error, [] {
                              gate::PassRemote("Close");
                              sql::Execute("DELETE FROM permissions WHERE instance = ?", {Client::InstanceId()});
                              return true;
                          });
    // Each grant, keyed by its work unit, is owed separately. The caller still gets false, since
    // the store has not been told yet.
    if (!released) {
        for (auto grant = grants.cbegin(); grant != grants.cend(); ++grant)
            owed::OweRelease(grant.key(), grant.value(), true);
    }
    owed::Close();
    return released;
}

void IApplication::SetOnline(bool online)
{
    Client()->online = online;
}

bool IApplication::IsOnline() const
{
    return !IsOffline();
}

void IApplication::SetAutoCache(bool on)
{
    os::SetSetting(AutoCacheKey, on);
}

bool IApplication::GetAutoCache() const
{
    return os::GetSetting(AutoCacheKey, false).toBool();
}

std::wstring IApplication::GetAppDataPath() const
{
    return os::HomeSubdirectory("cache").toStdWString();
}

int IApplication::GetLastResponseError(std::wstring& message) const
{
    // `message` is left as it was when no error is recorded.
    const ErrorCode error = gate::RecordedError();
    if (error.IsError())
        message = error.GetErrorMessage();
    return error.GetNumber();
}

ErrorCode IApplication::GetLastError() const
{
    return gate::RecordedError();
}

bool IApplication::IsLoginWithheld(ErrorCode& error) const
{
    return FindWithholdingRule(__func__, error).IsWithheld();
}

bool IApplication::GetWithholdNotice(std::wstring& notice, ErrorCode& error) const
{
    // The result is false only when the version alone is the obstacle, so that an update would
    // help. It is true on a failure, during maintenance and when no rule applies; in the last case
    // `notice` is not touched.
    const Withholding withholding = FindWithholdingRule(__func__, error);
    if (withholding.failure.IsError()) {
        notice = L"暂时无法登录：" + withholding.failure.GetErrorMessage();
        return true; // No update can help.
    }
    if (withholding.rule)
        notice = withholding.rule->Wide("notice");
    return !withholding.rule || withholding.rule->Flag("maintenance");
}

IBaseConfigManager* IBaseConfigManager::Get()
{
    static IBaseConfigManager manager;
    return &manager;
}

std::string IBaseConfigManager::GetEnvironment() const
{
    // A value in the settings wins over the one installed with the program.
    const QString chosen = os::GetSetting("client/environment").toString();
    return (chosen.isEmpty() ? ReadInstalledEnvironment() : chosen).toStdString();
}

ICollaborationUiConfig* ICollaborationUiConfig::Get()
{
    static ICollaborationUiConfig config;
    return &config;
}

std::string ICollaborationUiConfig::GetPageUrl() const
{
    // Without a configured address the page beside the executable is used, and no placeholder is
    // filled in.
    QString address = os::GetSetting("client/pageUrl").toString();
    if (address.isEmpty())
        return QUrl::fromLocalFile(os::ExecutableDirectory() + "/page/index.html").toEncoded().toStdString();
    // Values are percent-encoded, so a user id "a b" arrives as "a%20b". Braces are encoded too,
    // so an environment text cannot bring in a second placeholder.
    address.replace("{environment}", QUrl::toPercentEncoding(ToQt(m_environment)));
    address.replace("{userId}", QUrl::toPercentEncoding(ToQt(m_user.userId)));
    return address.toStdString();
}

IDataAnalysis* IDataAnalysis::Get()
{
    static IDataAnalysis analysis;
    return &analysis;
}

std::string IDataAnalysis::MakeTrackingText(Stage stage, Operation operation, const std::string& trackingId) const
{
    return QJsonDocument(TrackingRecord(stage, operation, trackingId)).toJson(QJsonDocument::Compact).toStdString();
}

std::string IDataAnalysis::MakeTrackingText(Stage stage, Operation operation, const std::string& trackingId,
                                            int errorCode, const std::string& errorMessage) const
{
    QJsonObject record = TrackingRecord(stage, operation, trackingId);
    record["errorCode"] = errorCode;
    record["errorMessage"] = ToQt(errorMessage);
    return QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString();
}

void IDataAnalysis::LogTrackingData(const std::string& eventName, const std::string& text)
{
    QFile log(os::HomeSubdirectory("logs") + "/tracking.log");
    // When the log cannot be opened, the entry is dropped without a word to the caller.
    if (log.open(QIODevice::Append))
        log.write(QByteArray::fromStdString(eventName + ' ' + text + '\n'));
}

} // namespace rox
