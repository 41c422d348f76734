/*
 * Drives the host application with the add-in library loaded into the test process, and runs the
 * vesk-host program as a child process where a separate run is needed. The fixture loads the
 * library first and builds the application from its entry points, so a teardown has to go the
 * other way round. Tests act through commands, button presses and logins, then read back visible
 * text, window titles, actions and files. An answer to a dialog is registered with prompts before
 * the action that raises the dialog.
 */
#include <host/Application.h>
#include <host/Commands/HostCommand.h>
#include <host/Window/MainWindow.h>
#include <host/Window/StartPage.h>
#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/ErrorCode.h>
#include <rox/IUserAuthorization.h>
#include <support/Models.h>
#include <support/Printers.h>
#include <support/Prompts.h>
#include <support/Sandbox.h>
#include <support/Wait.h>
#include <support/Widgets.h>
#include <tund/ICommandManager.h>
#include <tund/IDocument.h>
#include <tund/JournalUtils.h>
#include <vesk/INetworkCheck.h>
#include <vesk/VeskZeltMainWindowUtils.h>
#include <vesk/ZeltCollaborationPanel.h>

#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QProcess>
#include <gmock/gmock.h>

#include <dlfcn.h>

using support::Sandbox;
using support::WaitFor;

namespace {

/// The host with the built add-in, loaded at run time as vesk-host does.
class HostWithAddin : public testing::Test
{
protected:
    // Runs before SetUp, so the store is filled and the page address is set by the time the
    // library is loaded. With about:blank the client page has no content of its own to load.
    HostWithAddin()
    {
        Sandbox::FillStore();
        os::SetSetting("client/pageUrl", "about:blank");
    }

    void SetUp() override
    {
        // The application needs the library's entry points, so the library comes first. The ASSERT
        // leaves SetUp on a failed load, before those entry points are asked for.
        library.emplace();
        ASSERT_TRUE(library->IsLoaded());
        application.emplace(library->GetEntryPoints());
    }

    host::MainWindow& Window() { return application->GetWindow(); }
    QString Text() { return support::VisibleText(Window()); }

    // Logs in through the interface, without the login dialog, and then refreshes the panel area
    // itself. After a failed login the ASSERT returns from here and the refresh is skipped.
    static void LogIn(const std::wstring& account)
    {
        rox::ErrorCode error;
        ASSERT_TRUE(rox::IUserAuthorization::Get()->Login(account, L"vesk-demo", error));
        vesk::VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
    }

    // The order of these members matters: they are destroyed from last to first, so the
    // application goes before the library it was built from, and prompts outlives both.
    support::Prompts prompts;
    std::optional<host::AddinLibrary> library;
    std::optional<host::Application> application;
};

struct Outcome
{
    // The exit code of the program, or -1 if it did not exit normally.
    int status;
    QString errors;
};

// Runs vesk-host with --quit added to the arguments, so that it ends by itself, and waits up to 60
// seconds for that.
Outcome RunHost(const QStringList& arguments)
{
    QProcess process;
    process.start(Sandbox::Program("vesk-host"), arguments + QStringList("--quit"));
    process.waitForFinished(60'000);
    // After a crash the exit code means nothing, hence the -1, which differs from both the 0 and
    // the 1 that the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError()};
}

} // namespace

TEST_F(HostWithAddin, UnloadsTheAddinAndLeavesNothingOfIt)
{
    // A session, an open project with an unsaved component and a live panel widget give the
    // unloading something of each kind to take down.
    LogIn(L"designer1");
    host::RunCommand(L"joNewProjectCmd");
    support::AddComponent(*host::ShownDocument(), L"未保存");
    ASSERT_TRUE(vesk::ZeltCollaborationPanel::getQtWidget());
    // Kept for comparison by address alone; it must not be dereferenced once the library is gone.
    const auto* factory = vesk::QtZeltCollaborationPanelFactory::Get();

    // The application was built from the library's entry points and has to go first. Handling the
    // queued events afterwards brings out anything that would still call into the unloaded
    // library.
    application.reset();
    library.reset();
    QCoreApplication::processEvents();

    // With RTLD_NOLOAD dlopen loads nothing and answers a handle only if the library is still
    // resident, so null means it has really been unmapped.
    EXPECT_FALSE(dlopen(qPrintable(host::AddinLibrary::DefaultPath()), RTLD_NOW | RTLD_NOLOAD));
    EXPECT_THAT(tund::ICommandManager::Get()->GetCommandIds(), testing::IsEmpty());
    EXPECT_NE(vesk::QtZeltCollaborationPanelFactory::Get(), factory);
}

TEST_F(HostWithAddin, TheStartPageAndTheMenusFollowTheSession)
{
    EXPECT_TRUE(Text().contains("未登录"));
    EXPECT_TRUE(Window().FindAction(L"ROXLoginCmd")->isEnabled());
    EXPECT_FALSE(Window().FindAction(L"veskCollaborationAutoCacheSettingCommand")->isVisible());
    support::Screenshot(Window(), "host-start");
    // Closing the login dialog without logging in has to leave the panel area hidden.
    prompts.Expect("登录Tarvek账号").Close();
    ASSERT_TRUE(support::Press(Window(), "登录"));
    EXPECT_FALSE(Window().panelArea()->isVisible());

    LogIn(L"designer1");
    // The start page itself names the person, not only the window's title.
    const QWidget* startPage = Window().findChild<host::StartPage*>();
    ASSERT_TRUE(startPage);
    EXPECT_TRUE(support::VisibleText(*startPage)
                    .contains(QString::fromStdWString(rox::IUserAuthorization::Get()->GetUserName())));
    EXPECT_TRUE(Text().contains("剩余空间"));
    EXPECT_TRUE(Window().panelArea()->isVisible());
    EXPECT_FALSE(Window().FindAction(L"ROXLoginCmd")->isEnabled());
    EXPECT_TRUE(Window().FindAction(L"veskCollaborationAutoCacheSettingCommand")->isEnabled());

    // The button takes the program offline here, as the next check shows. Asking for the projects
    // then raises the prompt about the lost connection, and the choice to quit closes the window.
    ASSERT_TRUE(support::Press(Window(), "连接网络"));
    EXPECT_FALSE(vesk::INetworkCheck::Get()->IsConnected());
    prompts.Expect("网络连接断开").Press("退出软件");
    ASSERT_TRUE(support::Press(Window(), "我的项目"));
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(HostWithAddin, TheFileDialogsRecentFoldersStayInTheHomeOfWhoeverVisitedThem)
{
    const QString visited = Sandbox::Path("own-drawings");
    ASSERT_TRUE(QDir().mkpath(visited));
    // Reads the dialog's history before visiting the folder, so the answer holds earlier visits
    // and not the one made by this call.
    const auto historyOfTheOpenDialog = [&] {
        QStringList history;
        prompts.Expect("打开文档").Do([&](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            history = dialog.history();
            dialog.setDirectory(visited);
            dialog.close();
        });
        host::RunCommand(L"joOpenProjectCmd");
        return history;
    };
    const QString first = os::HomeDirectory();
    // The library stays loaded while the application is built anew, because the new home has to be
    // in the environment before the application starts.
    const auto startAs = [&](const QString& home) {
        application.reset();
        qputenv("VESK_HOME", QFile::encodeName(home));
        application.emplace(library->GetEntryPoints());
    };

    // The first call finds no visit and makes one in the first home. The second home must not know
    // of it, and back in the first home it must still be there.
    EXPECT_THAT(historyOfTheOpenDialog(), testing::Not(testing::Contains(visited)));
    startAs(Sandbox::Path("second-home"));
    EXPECT_THAT(historyOfTheOpenDialog(), testing::Not(testing::Contains(visited)));
    startAs(first);
    EXPECT_THAT(historyOfTheOpenDialog(), testing::Contains(visited));
    // Qt's own file dialog keeps its history in this file by default, so its absence shows that
    // the history is stored elsewhere.
    EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/QtProject.conf"));
}

TEST_F(HostWithAddin, TheTitleNamesWhoIsLoggedIn)
{
    // Waits for the title instead of reading it at once, so an update that comes later through the
    // event loop counts too.
    const auto titled = [&](const QString& title) { return WaitFor([&] { return Window().windowTitle() == title; }); };
    EXPECT_TRUE(titled("VESK 机电设计"));

    LogIn(L"designer1");
    EXPECT_TRUE(titled("张工 - VESK 机电设计"));
    host::RunCommand(L"joNewProjectCmd");
    const QString document = QString::fromStdWString(host::ShownDocument()->GetName());
    EXPECT_TRUE(titled(document + " - 张工 - VESK 机电设计"));

    // A second login without a logout replaces the name in the title, while the open document
    // stays.
    LogIn(L"designer2");
    EXPECT_TRUE(titled(document + " - 李工 - VESK 机电设计"));
    ASSERT_TRUE(rox::IUserAuthorization::Get()->Logout());
    vesk::VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
    EXPECT_TRUE(titled(document + " - VESK 机电设计")) << Window().windowTitle().toStdString();
}

TEST_F(HostWithAddin, ThePageStaysOverThePanelAreaWhateverMovesOrResizes)
{
    LogIn(L"designer1");
    vesk::QtZeltCollaborationPanel* panel = vesk::ZeltCollaborationPanel::getQtWidget();
    // The panel's direct child is a window of its own with a geometry in screen coordinates, so
    // the panel's corner is mapped to global before the two are compared.
    const QWidget* tray = panel->findChild<QWidget*>({}, Qt::FindDirectChildrenOnly);
    const auto covered = [&] { return tray->geometry() == QRect(panel->mapToGlobal({0, 0}), panel->size()); };
    ASSERT_TRUE(WaitFor(covered));

    Window().setGeometry(60, 40, 1100, 700);
    host::RunCommand(L"joNewProjectCmd"); // The tool bar pushes the area down.
    panel->assignWidth(420);
    panel->assignMinimized(true, panel->Outwards);
    // Checks the width and the cover in one condition, since the page could cover the old area for
    // a moment before the area shrinks.
    EXPECT_TRUE(WaitFor([&] { return Window().panelArea()->width() < 60 && covered(); }));

    // Restoring has to bring back the width of 420 that was assigned before the panel was
    // minimized.
    vesk::ZeltCollaborationPanel::get()->setMinimized(false);
    EXPECT_TRUE(WaitFor([&] { return tray->width() == 420 && covered(); }));

    ASSERT_TRUE(panel->tryToLogOut());
    EXPECT_FALSE(tray->isVisible());
}

TEST_F(HostWithAddin, EachUserHasARecentListThatIsKept)
{
    const auto rows = [&] {
        return support::VisibleText(*Window().findChild<QListWidget*>("recentList")).toStdString();
    };
    vesk::LatestOpenedManager* recent = vesk::LatestOpenedManager::Get();
    // Nobody is logged in yet, so there is no list that could take the record.
    EXPECT_FALSE(recent->AddLatestOpenedList({L"a", L"无人", L"p", L"项目"}));

    LogIn(L"designer1");
    // The first name comes again at the end and must move to the top, not appear twice. With the
    // third one removed, two rows are left, newest first. The comma and the quotes check that such
    // names are kept unchanged.
    for (const wchar_t* name : {L"给排水", L"暖通, \"二\"", L"电气", L"给排水"})
        ASSERT_TRUE(recent->AddLatestOpenedList({name, name, L"p", L"项目"}));
    Window().RemoveLatestOpenedRecord(recent->RemoveLatestOpenedListByInvalidWorkUnitId(L"电气"));
    const std::string expected = "给排水　—　项目\n暖通, \"二\"　—　项目";
    EXPECT_EQ(rows(), expected);

    LogIn(L"designer2");
    EXPECT_EQ(rows(), "还没有最近打开的工作单元");
    LogIn(L"designer1");
    EXPECT_EQ(rows(), expected);
}

TEST(HostProgram, ReplaysAJournalInAHomeOfItsOwnAndExitsCleanly)
{
    Sandbox::FillStore();
    const QString path = Sandbox::Path("模型.vesk");
    ASSERT_TRUE(tund::IDocument::Create()->WriteFile(path.toStdWString()));
    // The size of a document without views, to be compared with the file that the replay saves.
    const qint64 emptySize = QFileInfo(path).size();

    // No such commands exist in this process, so they are only recorded.
    host::RunCommand(L"joOpenProjectCmd", {{L"filepath", path.toStdWString()}});
    host::RunCommand(L"joSaveProjectCmd");
    const QString journal = QString::fromStdWString(tund::JournalUtils::GetJournalPath());

    const Outcome replayed = RunHost({"--as", "bob", "--replay", journal});
    EXPECT_EQ(replayed.status, 0) << replayed.errors.toStdString();
    EXPECT_GT(QFileInfo(path).size(), emptySize); // Showing the document gave it views.
    EXPECT_TRUE(QDir(os::HomeDirectory() + "-bob").exists());

    // A document is no journal, and a name with a path in it would lead the home elsewhere; both
    // have to end with status 1.
    EXPECT_EQ(RunHost({"--replay", path}).status, 1);
    EXPECT_EQ(RunHost({"--as", "../elsewhere"}).status, 1);
}

TEST_F(HostWithAddin, TheProgramOpensAWorkUnitByAJumpLinkAndKeepsTheTokenOutOfItsLogs)
{
    LogIn(L"designer1");
    const QString token = QString::fromStdWString(rox::IUserAuthorization::Get()->GetAccessToken());

    const Outcome opened =
        RunHost({"--open", "vesk://open?accessToken=" + token + "&datasetId=unit-pipes&dsVersion=1"});
    ASSERT_EQ(opened.status, 0) << opened.errors.toStdString();

    // Logging in again refreshes the window, whose text must now name the unit that the other
    // process opened.
    LogIn(L"designer1");
    EXPECT_TRUE(Text().contains("管道"));
    for (const QFileInfo& entry : QDir(os::HomeSubdirectory("logs")).entryInfoList(QDir::Files)) {
        QFile log(entry.filePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_FALSE(log.readAll().contains(token.toUtf8())) << entry.fileName().toStdString();
    }
}

// Takes one library that exists but is no add-in and one path without a file. Both have to be
// reported through IsLoaded.
TEST(HostProgram, RefusesALibraryThatIsNoAddin)
{
    EXPECT_FALSE(host::AddinLibrary(Sandbox::Program("libvesk-os.so")).IsLoaded());
    EXPECT_FALSE(host::AddinLibrary(Sandbox::Path("missing.so")).IsLoaded());
}
