// vesk-updater REQUEST: logs in and checks that one version of a work unit loads in this version of
// the product. The request is JSON and holds a password, so it is never printed.

#include <rox/IApplication.h>
#include <rox/IDataset.h>
#include <rox/IUserAuthorization.h>
#include <tund/DebugMode.h>
#include <tund/HostEvents.h>
#include <tund/IDocument.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

enum ExitCode { Loaded = 0, BadRequest = 1, LoginRefused = 2, NotFound = 3, Unreadable = 4, Warned = 5 };

ExitCode Fail(ExitCode code, const std::wstring& reason)
{
    qCritical().noquote() << "vesk-updater:" << QString::fromStdWString(reason);
    return code;
}

ExitCode Load(const QJsonObject& request)
{
    rox::ErrorCode error;
    rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    if (!session->Login(request["userName"].toString().toStdWString(), request["password"].toString().toStdWString(),
                        error))
        return Fail(LoginRefused, error.GetErrorMessage());
    const auto logOut = qScopeGuard([session] { session->Logout(); });

    const auto dataset = rox::IDataset::Create(request["datasetId"].toString().toStdString());
    const auto content = dataset->LoadVersion(request["datasetVersion"].toInt(), error);
    if (!content)
        return Fail(NotFound, error.GetErrorMessage());

    std::wstring reason;
    return tund::IDocument::FromBytes(content->bytes, &reason) ? Loaded : Fail(Unreadable, reason);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QJsonObject request = QJsonDocument::fromJson(argc == 2 ? argv[1] : "").object();
    if (request["command"] != "upgradeDataset")
        return Fail(BadRequest, L"the argument is no upgradeDataset request");

    // The host that started the tool goes on using its home, and its session there.
    const QTemporaryDir home;
    qputenv("VESK_HOME", QFile::encodeName(home.path()));
    if (const QString mode = request["debugMode"].toString(); !mode.isEmpty())
        tund::DebugModeManager::Singleton().SetDebugMode(mode.toStdWString(), true);

    bool warned = false;
    QObject::connect(tund::HostEvents::Get(), &tund::HostEvents::debugWarningReported, &application,
                     [&] { warned = true; });

    rox::IApplication::Get()->Start();
    const ExitCode outcome = Load(request);
    rox::IApplication::Get()->Close();
    return outcome == Loaded && warned && request["isExitOnDebugWarning"].toInt() != 0 ? Warned : outcome;
}
