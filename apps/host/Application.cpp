#include "Application.h"

#include "Commands/HostCommand.h"
#include "OpenFileLocks.h"
#include "PanelPageUpdates.h"
#include "Window/MainWindow.h"
#include "Window/ProgressReporter.h"

#include <os/Process.h>
#include <os/Settings.h>
#include <rox/AppVersion.h>
#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>
#include <tund/NotificationUtils.h>
#include <tund/StringUtil.h>
#include <vesk/ICommonConfig.h>
#include <vesk/VeskVersionUtils.h>
#include <vesk/ZeltCollaborationPanel.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

namespace host {
namespace {

void SetDefault(const char* variable, const char* value)
{
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, value);
}

/// The texts of Qt's own dialogs and menus, in the language of the rest of the interface. The locale is
/// also the browser engine's, which words the page's own messages, such as that of an empty field.
std::unique_ptr<QTranslator> SpeakChinese()
{
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);

    auto texts = std::make_unique<QTranslator>();
    if (texts->load(chinese, "qtbase", "_", QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts.get());
    else
        qWarning("Qt's Chinese texts are missing: Qt's own dialogs speak English");
    return texts;
}

vesk::AppVersion ProductVersion()
{
    return vesk::AppVersion::Parse(tund::StringUtil::ToString(vesk::VeskVersionUtils::GetProductVersion())).value();
}

} // namespace

void Application::PrepareEnvironment()
{
    os::LetWritesPastTheFileSizeLimitFail();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        SetDefault("QT_QUICK_BACKEND", "software");
        SetDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }

    // The engine's sandbox refuses to start as root.
    if (geteuid() == 0)
        SetDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

Application::Application(const AddinEntryPoints& addin)
    : m_addin(addin)
    , m_qtTexts(SpeakChinese())
    , m_window(std::make_unique<MainWindow>())
    , m_fileLocks(std::make_unique<OpenFileLocks>())
    , m_pageUpdates(std::make_unique<PanelPageUpdates>())
{
    os::KeepQtSettingsInHome();
    RegisterFileCommands();
    tund::IProgressReporter::SetFactory([](const std::wstring&) { return tund::MakeOwner<ProgressReporter>(); });
    RegisterDisplayCommands();
    RegisterEditCommands();
    RegisterToolCommands();

    m_addin.initializeAddin();
    const vesk::AppVersion version = ProductVersion();
    if (!m_addin.initializePanel(vesk::ICommonConfig::GetProductIdentity().c_str(), &version))
        tund::NotificationUtils::PostNotification(tund::NotificationTypes::Failure, L"协同功能启动失败");
    m_window->Start();
}

Application::~Application()
{
    // The documents go while the add-in still hears of it and gives up their edit permissions.
    m_window->Stop();
    tund::IDocumentManager::Get()->CloseAllDocuments();

    m_window->panelArea()->destroyWidget();
    m_addin.destroyPanel();
    m_addin.unInitializeAddin();

    tund::ICommandManager* commands = tund::ICommandManager::Get();
    for (const std::wstring& id : commands->GetCommandIds())
        commands->UnregisterCommand(id);

    // The add-in's dialogs are children of the window, or wait to be deleted.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::LogInAutomatically()
{
    const auto* wanted =
        dynamic_cast<zelt::BooleanPreferenceEntry*>(m_window->workBench()->minorPreferences()->rEntryBy(L"AutoLogin"));
    if (wanted && wanted->value())
        m_window->Login();
}

} // namespace host
