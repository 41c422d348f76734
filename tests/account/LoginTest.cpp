/*
 * Tests logging in and out through the dialogs, at a start and after a restart, and what is said
 * when it fails. The Login fixture begins logged out. A test first states with prompts.Expect()
 * which dialog will come and what to do in it, and then runs the command that opens it. Some tests
 * start the built programs as processes of their own, which share the home with the test, so that
 * files and settings left behind are covered as well.
 */
#include "support/AddinTest.h"
#include "support/SmallDisk.h"

#include "RuntimeFiles.h"

#include "Dialog/VeskCollaborationLoginDialog.h"
#include "Dialog/VeskCollaborationPanel.h"
#include "Dialog/VeskCollaborationSimpleLoginDialog.h"
#include "Jobs/VeskCollaborationJobsTimer.h"

#include <fim/FimClientUtil.h>
#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/IUserAuthorization.h>
#include <tund/JournalUtils.h>
#include <zelt/WorkBench.h>

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace support;
using namespace testing;

namespace {

constexpr char DialogText[] = "登录Tarvek账号";

/// Runs the built host and add-in in this home, from start to exit, on lines for vesk-drive.
struct SecondRun
{
    // Does the whole run in the constructor, so both outputs are complete as soon as the object
    // exists.
    explicit SecondRun(const QByteArrayList& lines)
    {
        QProcess process;
        process.start(Sandbox::Program("vesk-drive"), QStringList());
        process.write(lines.join('\n') + '\n');
        // Ends the program's input after the last line, so that it does not wait for more.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished());
        answers = process.readAllStandardOutput().toStdString();
        debuggerOutput = process.readAllStandardError().toStdString();
        EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) << debuggerOutput;
    }

    std::string answers;
    std::string debuggerOutput;
};

const QByteArray RunLogin = R"({"command":"ROXLoginCmd"})";
// Has to be sent before the command that opens the dialog, so that the answer is there when it is
// needed.
const QByteArray CloseDialog = R"({"answer":{"title":"登录Tarvek账号","button":"×"}})";

class Login : public AddinTest
{
protected:
    Login() { options.loggedIn = false; }

    static bool IsLoggedIn() { return rox::IUserAuthorization::Get()->IsLoggedIn(); }
    static bool IsMasked() { return zelt::WorkBench::get()->desktop()->arrangementArea()->isMasked(); }

    /// Fills in the form, presses Return and gives the error line.
    static QString Try(QWidget& dialog, const QString& account, const QString& password)
    {
        auto* passwordField = dialog.findChild<QLineEdit*>("lineEdit_password");
        dialog.findChild<QLineEdit*>("lineEdit_account")->setText(account);
        passwordField->setText(password);
        QTest::keyClick(passwordField, Qt::Key_Return);
        const auto* error = dialog.findChild<QLabel*>("label_ErrorMessage");
        // An empty result means that no error is visible, which the tests take as success. The
        // text of a hidden label is ignored, as it may be left from an earlier try.
        return error->isVisible() ? error->text() : QString();
    }

    void LogInThroughDialog(bool automatic)
    {
        prompts.Expect(DialogText).Do([=](QWidget& dialog) {
            // Set before Try(), which presses Return and so submits the form with the box as it
            // stands.
            dialog.findChild<QCheckBox*>()->setChecked(automatic);
            EXPECT_EQ(Try(dialog, demo::Designer1, demo::Password), "");
        });
        Run(L"ROXLoginCmd");
    }

    static void WithholdAndOfferUpdates()
    {
        rox::admin::SetWithholdRule({false, "9.0", "请升级软件"});
        runtime::Install(R"([{"appname":"VESK","version":"9.5.0.0","bits":64,"package":"highest.bin"},
                             {"appname":"VESK","version":"9.0.0.0","bits":32,"package":"last.bin"},
                             {"appname":"VESK","version":"1.0.0.0","bits":64,"package":"highest.bin"},
                             {"appname":"VESK","version":"newest","bits":64,"package":"highest.bin"}])");
        runtime::Write(runtime::Folder() + "/highest.bin", "highest");
        runtime::Write(runtime::Folder() + "/last.bin", "last");
    }
};

} // namespace

TEST_F(Login, TheDialogSaysWhatIsWrongUntilTheUserIsIn)
{
    // All tries happen in one dialog, so it must stay open after a refusal and accept a correct
    // entry later.
    prompts.Expect(DialogText).Do([](QWidget& dialog) {
        // The account is checked before the password, and blanks alone count as no account.
        EXPECT_EQ(Try(dialog, "  ", "x"), "请输入账号！");
        EXPECT_EQ(Try(dialog, demo::Designer1, "wrong"), "用户名或者密码无效");
        Screenshot(dialog, "login-refused");
        EXPECT_EQ(Try(dialog, demo::Designer1, ""), "请输入密码！");
        // Blanks around the account are dropped before it is used, so this try succeeds.
        EXPECT_EQ(Try(dialog, QString(" %1 ").arg(demo::Designer1), demo::Password), "");
    });
    ASSERT_TRUE(IsOffered(L"ROXLoginCmd"));
    Run(L"ROXLoginCmd");

    EXPECT_EQ(zelt::WorkBench::get()->welcomePanel()->loginTitle(), L"张工");
    EXPECT_TRUE(vesk::FindPanel()->isVisible());
    // The command was offered before the login and must not be offered while somebody is logged
    // in.
    EXPECT_FALSE(IsOffered(L"ROXLoginCmd"));
    EXPECT_FALSE(vesk::CollaborationJobsTimer::Get()->TryStart()) << "it is running already";
    EXPECT_THAT(runtime::Read(fim::FimClientUtil::GetLogPath()), EndsWith("\tuser-designer1\t登录\t立即登录\n"));
}

/// A store whose file does not begin as a database does.
class LoginToABrokenStore : public Login
{
protected:
    // Keeps the first 100 bytes for RepairHeader() and overwrites them. The seek is needed because
    // reading has moved the position past them.
    LoginToABrokenStore()
    {
        QFile file(StorePath());
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        header = file.read(HeaderSize);
        file.seek(0);
        file.write(QByteArray(HeaderSize, 'x'));
    }

    static QString StorePath() { return os::StoreDirectory() + "/store.db"; }

    void RepairHeader() const
    {
        // ReadWrite does not truncate the file, so everything after the header stays as it was.
        QFile file(StorePath());
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(header);
    }

    /// Gives the format that the store had.
    static int SetFormat(int version)
    {
        int before = 0;
        {
            QSqlDatabase store = QSqlDatabase::addDatabase("QSQLITE", "format");
            store.setDatabaseName(StorePath());
            EXPECT_TRUE(store.open());
            QSqlQuery query(store);
            EXPECT_TRUE(query.exec("PRAGMA user_version") && query.next());
            before = query.value(0).toInt();
            EXPECT_TRUE(query.exec(QString("PRAGMA user_version = %1").arg(version)));
        }
        QSqlDatabase::removeDatabase("format");
        return before;
    }

    static constexpr int HeaderSize = 100;
    QByteArray header;
};

TEST_F(LoginToABrokenStore, SaysWhatIsWrongAndRefusedCredentialsOnlyForThem)
{
    // Clears one fault after another in the same dialog: first the header, then the format, then a
    // full disk. Each must be named as what it is, and the message about credentials may come only
    // for a wrong password.
    prompts.Expect(DialogText).Do([this](QWidget& dialog) {
        EXPECT_EQ(Try(dialog, demo::Designer1, demo::Password), "协同存储已损坏");
        Screenshot(dialog, "login-store-unreadable");

        RepairHeader();
        // The real format is kept here and put back after the try, or the later tries would fail
        // for the same reason.
        const int format = SetFormat(99);
        EXPECT_EQ(Try(dialog, demo::Designer1, demo::Password), "协同存储的格式较新");
        Screenshot(dialog, "login-store-newer");
        SetFormat(format);

        // The fault is used up by the next try, so the one after it reaches the check of the
        // credentials again.
        rox::Faults::FailOperation("Login", rox::ErrorCode::DiskFull(), 1);
        EXPECT_EQ(Try(dialog, demo::Designer1, demo::Password), "磁盘空间不足");
        EXPECT_EQ(Try(dialog, demo::Designer1, "wrong"), "用户名或者密码无效");
        EXPECT_EQ(Try(dialog, demo::Designer1, demo::Password), "");
    });
    Run(L"ROXLoginCmd");
    EXPECT_TRUE(IsLoggedIn());
}

TEST_F(Login, LeavesNoSecretInAnyFileButTheOwnersTokenFile)
{
    LogInThroughDialog(true);
    // Lets the page ask for the token too, so that whatever this writes is part of the search
    // below.
    page.Send("getaccesstoken");

    const std::string token = QString::fromStdWString(rox::IUserAuthorization::Get()->GetAccessToken()).toStdString();
    QStringList holders;
    // Goes through the files of the whole home, subfolders included. The password may be in none
    // of them, the token in exactly one.
    for (QDirIterator file(os::HomeDirectory(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        const std::string content = runtime::Read(file.next());
        EXPECT_THAT(content, Not(HasSubstr(QString(demo::Password).toStdString()))) << qPrintable(file.filePath());
        if (content.find(token) != std::string::npos)
            holders << file.filePath();
    }
    // An assertion, as the next line reads the first element.
    ASSERT_THAT(holders, SizeIs(1));
    EXPECT_FALSE(QFile::permissions(holders[0]) & (QFile::ReadGroup | QFile::ReadOther));
}

// The login said nothing, and then every open failed with "专业设置未能写入本机".
TEST_F(Login, IntoAReadOnlyHomeSaysWhyTheHomeKeepsNothing)
{
    SmallDisk home(os::HomeDirectory(), 8 << 20);
    // The disk turns read-only before the login, so saving the session fails while the login
    // itself still has to succeed.
    ASSERT_TRUE(home.MakeReadOnly()) << home.Failure().toStdString();
    LogInThroughDialog(true);
    ASSERT_TRUE(IsLoggedIn());
    const QString reason = "无法创建文件夹" + os::HomeDirectory() + "/session：磁盘是只读的";
    // Failing to save the login is only a notice, because the user can work on. Failing to open
    // the project, further down, is a dialog and an error.
    EXPECT_THAT(record.notices, Contains("登录信息未能保存到本机，下次启动需重新登录：" + reason));

    const QString project = os::HomeDirectory() + "/appdata/VESK/" + demo::Project;
    prompts.Expect("打开失败")
        .Showing("专业设置未能写入本机：无法创建文件夹" + project + "：磁盘是只读的，工作单元打开失败。")
        .Press("确定");
    EXPECT_EQ(StatusOf(page.Open(demo::Pipes)), "error");
}

TEST_F(Login, IsAutomaticAfterARestartUntilTheUserLogsOut)
{
    LogInThroughDialog(true);

    // Three steps in one run: the login command, then a login and a logout asked for by the page.
    // The user's name without the dialog's title in the answers shows that nobody had to type
    // anything.
    const SecondRun restarted(
        {RunLogin, R"({"page":"{\"actionname\":\"login\"}"})", R"({"page":"{\"actionname\":\"logout\"}"})"});
    EXPECT_THAT(restarted.answers, AllOf(HasSubstr("张工"), Not(HasSubstr(DialogText))));
    // Logging out in the other process has switched the preference off, and this process sees it
    // through the shared settings.
    EXPECT_FALSE(os::GetSetting("preferences/AutoLogin").toBool());

    // The token is revoked as well, so the preference alone would not let anybody in.
    os::SetSetting("preferences/AutoLogin", true);
    EXPECT_THAT(SecondRun({CloseDialog, RunLogin}).answers, HasSubstr(DialogText));
}

TEST_F(Login, TheHostLogsInAtItsStartOnlyWhenThatWasAskedFor)
{
    // The log is shared by the runs, so the count adds up. The dialog's login gives 1, a start
    // without the preference leaves it at 1, and a start with it makes it 2.
    const auto loginsAfterAStart = [] {
        EXPECT_EQ(QProcess::execute(Sandbox::Program("vesk-host"), {"--quit"}), EXIT_SUCCESS);
        return QString::fromStdString(runtime::Read(fim::FimClientUtil::GetLogPath())).count("立即登录");
    };
    LogInThroughDialog(false);
    EXPECT_EQ(loginsAfterAStart(), 1);

    vesk::CollaborationLoginDialog::EnableAutoLogin(true);
    EXPECT_EQ(loginsAfterAStart(), 2);
}

TEST_F(Login, APlaceholderIsPalerThanTypedText)
{
    prompts.Expect(DialogText).Do([](QWidget& dialog) {
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            // Asks for the palette again at each call, as the colour changes with the field's
            // content.
            const auto lightness = [field] { return field->palette().color(QPalette::Text).lightness(); };
            const int ofPlaceholder = lightness();
            field->setText("x");
            // A lower lightness is darker, so typed text must be below the placeholder's value and
            // return to it once the field is empty.
            EXPECT_LT(lightness(), ofPlaceholder);
            field->clear();
            EXPECT_EQ(lightness(), ofPlaceholder);
        }
        // Nobody logs in here, so the dialog has to be closed explicitly.
        EXPECT_TRUE(Press(dialog, "×"));
    });
    Run(L"ROXLoginCmd");
}

TEST_F(Login, BothDialogsFollowTheDarkTheme)
{
    // Shared by both dialogs. Lightness runs from 0 to 255: the backgrounds must be below 100 and
    // the label's text above 150, or the text would be unreadable on them.
    const auto expectDark = [](QWidget& dialog, const QString& name) {
        // The picture is taken only after the window has appeared on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QImage image = dialog.grab().toImage();
        const auto* field = dialog.findChild<QLineEdit*>("lineEdit_password");
        // A point near the right end at half height, where the empty field shows its background.
        const QPoint inField = field->mapTo(&dialog, QPoint(field->width() - 4, field->height() / 2));
        EXPECT_LT(image.pixelColor(8, dialog.height() - 8).lightness(), 100) << name.toStdString();
        EXPECT_LT(image.pixelColor(inField).lightness(), 100) << name.toStdString();
        const QLabel* label = dialog.findChild<QLabel*>("label_account");
        // The two dialogs use different names for this label, so the second is tried if the first
        // is not found.
        label = label ? label : dialog.findChild<QLabel*>("label_4");
        EXPECT_GT(label->palette().color(QPalette::WindowText).lightness(), 150) << name.toStdString();
        Screenshot(dialog, name);
        EXPECT_TRUE(Press(dialog, "×"));
    };
    zelt::WorkBench::get()->setTheme(zelt::ETheme::Dark);
    prompts.Expect(DialogText).Do([&](QWidget& dialog) { expectDark(dialog, "login-dark"); });
    Run(L"ROXLoginCmd");
    // The second dialog is for a session that has expired, so there must be a login first. Closing
    // it without a password makes LogInAgain() return false.
    LogIn();
    prompts.Expect("登录信息过期，请重新登录").Do([&](QWidget& dialog) { expectDark(dialog, "login-again-dark"); });
    EXPECT_FALSE(vesk::CollaborationSimpleLoginDialog::LogInAgain());
}

TEST_F(Login, IsAutomaticOnlyWhenAskedForAndNotInAReplay)
{
    using vesk::CollaborationLoginDialog;
    // Logs in without ticking the box, so an automatic login must be refused until
    // EnableAutoLogin() below.
    LogInThroughDialog(false);
    EXPECT_FALSE(CollaborationLoginDialog::TryAutoLogin());

    CollaborationLoginDialog::EnableAutoLogin(true);
    // A replay blocks the automatic login although the preference is on; the debug mode set next
    // lifts that block.
    tund::JournalUtils::SetInReplay(true);
    EXPECT_FALSE(CollaborationLoginDialog::TryAutoLogin());
    tund::DebugModeManager::Singleton().SetDebugMode(L"AllowReplayAutoLogin", true);
    EXPECT_TRUE(CollaborationLoginDialog::TryAutoLogin());

    rox::Faults::ExpireSession();
    LogInThroughDialog(false);
    EXPECT_TRUE(CollaborationLoginDialog::TryAutoLogin()) << "an unchecked box switches nothing off";
}

TEST_F(Login, AnEmptyFormLogsInTheInHouseAccountInThatModeOnly)
{
    // The account is stored from the beginning, so the first refusal below shows that the settings
    // alone are not enough without the mode.
    os::SetSetting("inHouse/account", demo::Designer2);
    os::SetSetting("inHouse/password", demo::Password);
    prompts.Expect(DialogText).Do([](QWidget& dialog) {
        EXPECT_EQ(Try(dialog, "", ""), "请输入账号！");
        // Changed while the dialog is open, so the mode has to be read at each try.
        os::SetSetting("behavior/ProductType", "InHouse");
        // A typed password means that the form is not empty, so the stored account must not step
        // in.
        EXPECT_EQ(Try(dialog, "", "x"), "请输入账号！");
        EXPECT_EQ(Try(dialog, "", ""), "");
    });
    Run(L"ROXLoginCmd");
    // The user id proves that the stored account was used, as nothing was typed in the successful
    // try.
    EXPECT_EQ(rox::IUserAuthorization::Get()->GetUserId(), L"user-designer2");
}

TEST_F(Login, WithoutNetworkOrDuringMaintenanceThereIsOnlyANotice)
{
    rox::Faults::SetNetworkDown(true);
    prompts.Expect("云协同").Showing("网络不可用，请检查你的网络设置").Press("确定");
    Run(L"ROXLoginCmd");

    // The network has to be back, or its message would hide the one about maintenance.
    rox::Faults::SetNetworkDown(false);
    rox::admin::SetWithholdRule({true, "", "今晚维护"});
    prompts.Expect("云协同").Showing("今晚维护").Press("确定");
    Run(L"ROXLoginCmd");

    EXPECT_FALSE(IsLoggedIn());
    // An empty log shows that neither case started the update library.
    EXPECT_EQ(runtime::Log(), "");
}

TEST_F(Login, ATooOldProductStagesTheLastNewerUpdateAndStaysMasked)
{
    WithholdAndOfferUpdates();
    Run(L"ROXLoginCmd");

    // Staging goes on after Run() has returned. This line in the log marks its end, so the files
    // are looked at only after it.
    EXPECT_TRUE(WaitFor([] { return runtime::Log().find("XNotifyProxy dtor") != std::string::npos; }));
    EXPECT_EQ(runtime::Staged("last.bin"), "last");
    EXPECT_EQ(runtime::Staged("highest.bin"), "");
    // The area stays masked because an update is on its way, unlike in the tests where staging
    // fails or no update can be used.
    EXPECT_TRUE(IsMasked());
    EXPECT_FALSE(IsLoggedIn());
}

// It told nothing, staged nothing and left the area masked, as if the update were on its way.
TEST_F(Login, AnUpdateThatCannotBeStagedIsToldWithTheDisksReason)
{
    WithholdAndOfferUpdates();
    const QString updates = os::HomeDirectory() + "/updates";
    const QString target = updates + "/last.bin";
    // Two ways to keep the update from being written: a disk that refuses new files, and a file
    // where the folder should be. Each must reach the user with its own reason.
    const struct
    {
        const char* name;
        bool readOnly;
        QString reason;
    } cases[] = {
        {"read-only", true, "无法创建文件" + target + "：磁盘是只读的"},
        {"a file in the way", false, "无法创建文件夹" + updates + "：路径中的文件夹被同名的文件占用"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        std::optional<SmallDisk> disk;
        // The first case needs the folder for its disk. In the second it makes sure that there is
        // one to remove, so that the assertion there holds.
        QDir().mkpath(updates);
        if (each.readOnly) {
            disk.emplace(updates, 1 << 20);
            ASSERT_TRUE(disk->MakeReadOnly()) << disk->Failure().toStdString();
        } else {
            ASSERT_TRUE(QDir(updates).removeRecursively());
            runtime::Write(updates, "");
        }
        prompts.Expect("云协同").Showing("请升级软件\n更新未能保存到本机：" + each.reason).Do([](QWidget& board) {
            Screenshot(board, "update-not-staged");
            EXPECT_TRUE(Press(board, "确定"));
        });
        Run(L"ROXLoginCmd");
        // The message may come after Run() has returned, so it is waited for before the mask is
        // looked at.
        EXPECT_TRUE(WaitFor([&] { return prompts.AllCame(); }));
        EXPECT_FALSE(IsMasked());
        EXPECT_FALSE(IsLoggedIn());
        // The small disk goes first. Then remove() deletes the file that blocked the path, so that
        // nothing is left in the way; on a folder it has no effect.
        disk.reset();
        QFile::remove(updates);
        EXPECT_EQ(runtime::Staged("last.bin"), "");
    }
}

TEST_F(Login, AnUpgradeIsLoggedByTheLibraryWhichThenUnloadsInOrder)
{
    WithholdAndOfferUpdates();
    // Runs in a process of its own, so that unloading at the exit can be seen as well.
    const SecondRun run({RunLogin});

    // The expression must match the whole log, so it has to begin with the constructor's line and
    // end with the destructor's.
    EXPECT_THAT(runtime::Log(),
                MatchesRegex("[^\n]* VeskROXInt QornClient2 ctor\r\n.* VeskROXInt XNotifyProxy dtor\r\n"));
    // The order of the names is the point here: client, then the inner client, then the log that
    // both may still write to.
    EXPECT_THAT(run.debuggerOutput, ContainsRegex("QornClient2 dtor.*HUXClient dtor.*huxlog stop"));
    EXPECT_EQ(runtime::Staged("last.bin"), "last");
}

TEST_F(Login, WithoutAUsableUpdateTheNoticeIsShown)
{
    WithholdAndOfferUpdates();
    // One list offers just an old version, the other an entry with a wrong type and no version.
    // Both must end in the plain notice, with nothing masked.
    for (const char* list :
         {R"([{"appname":"VESK","version":"3.1.0.0","bits":64,"package":"last.bin"}])", R"([{"bits":[]}])"}) {
        // Replaces the list that WithholdAndOfferUpdates() has installed.
        runtime::Install(list);
        prompts.Expect("请升级软件").Press("确定");
        Run(L"ROXLoginCmd");
        EXPECT_FALSE(IsMasked());
    }
}

TEST_F(Login, WithoutTheRuntimeTheNoticeIsShown)
{
    WithholdAndOfferUpdates();
    // The updates remain on offer, so it is the absent runtime alone that leads to the notice.
    runtime::Unregister();
    prompts.Expect("请升级软件").Press("确定");
    Run(L"ROXLoginCmd");
    EXPECT_FALSE(IsMasked());
}
