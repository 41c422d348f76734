/*
 * Operates the test panel the way a person would, by typing into its fields and pressing its
 * buttons. Each scenario runs inside InPanel, which opens the window by command, lends it to Type
 * and Click and closes it again. The outcome is read from the server's side through rox::admin,
 * from files in the logs folder or from the journal state. That state outlives a single panel
 * window, so what one session leaves there can affect the next.
 */
#include <support/AddinTest.h>

#include "ROXSettings/VeskCollaborationJournalState.h"

#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/ICollaborationUiWidget.h>
#include <rox/IUserAuthorization.h>
#include <tund/FileSystem.h>
#include <yel/YelICollaborationPanel.h>

#include <QLineEdit>

using namespace support;
using namespace testing;

namespace {

class TestPanel : public AddinTest
{
protected:
    TestPanel()
    {
        // The login button takes its account and password from these settings, so a test can make
        // the login fail by changing them.
        os::SetSetting("testPanel/account", demo::Designer1);
        os::SetSetting("testPanel/password", demo::Password);
    }

    // The handler is registered before the command that opens the window. Type and Click may be
    // called only from within steps, because m_panel is set there and is stale once the window has
    // closed.
    void InPanel(const std::function<void()>& steps)
    {
        prompts.Expect("协同测试面板").Do([&](QWidget& window) {
            m_panel = &window;
            steps();
            window.close();
        });
        Run(L"yelCollaborationJournalPanelCommand");
    }

    void Type(const char* field, const QString& text) { m_panel->findChild<QLineEdit*>(field)->setText(text); }

    /// Presses the button, which has to answer with that message, or with none.
    void Click(const QString& button, const QString& message = {})
    {
        // The expectation has to be in place before the press, since the message appears in
        // response to it. AllCame then reports a message that did not show up.
        if (!message.isEmpty())
            prompts.Expect(message).Close();
        EXPECT_TRUE(Press(*m_panel, button));
        EXPECT_TRUE(prompts.AllCame()) << button.toStdString() << ": " << message.toStdString();
    }

    static vesk::CollaborationJournalState& State() { return *vesk::CollaborationJournalState::Get(); }
    static QString ProjectId() { return QString::fromStdWString(State().GetProjectId()); }
    static QString Logs() { return os::HomeDirectory() + "/logs/"; }

    static int PageLoads()
    {
        const auto widget = yel::YelICollaborationPanel::Get()->GetWebWidget();
        // Without a web widget the count is 0, so tests can compare the numbers before and after
        // even if the page did not exist at first.
        return widget ? widget->GetLoadCount() : 0;
    }

    static QStringList ProjectNames()
    {
        QStringList names;
        for (const rox::admin::Project& project : rox::admin::GetProjects())
            names.append(project.name);
        return names;
    }

private:
    QWidget* m_panel = nullptr;
};

struct TestPanelLoggedOut : TestPanel
{
    // Set in the constructor, which gtest runs before SetUp.
    TestPanelLoggedOut() { options.loggedIn = false; }
};

} // namespace

TEST_F(TestPanelLoggedOut, LoggingInReloadsThePageOnceWhenThePanelCloses)
{
    const int loads = PageLoads();
    InPanel([&] {
        for (const char* button : {"创建项目", "创建团队", "创建工作单元", "打开工作单元"})
            Click(button, "请先登录");
        Type("projectNameLineEdit", ProjectNames().front());
        // No message is expected and nothing may be deleted while logged out: the two projects are
        // still there at the end, although the name of one was typed in.
        Click("删除所有同名项目（慎用）");
        // The settings change while the panel is open, so they have to be read at each press and
        // not when the window is created.
        os::SetSetting("testPanel/password", "wrong");
        Click("登录", "登录失败");
        os::SetSetting("testPanel/password", demo::Password);
        Click("登录");
    });

    EXPECT_TRUE(rox::IUserAuthorization::Get()->IsLoggedIn());
    // One reload for the whole session: neither the failed login nor the refused buttons add
    // another.
    EXPECT_EQ(PageLoads(), loads + 1);
    EXPECT_THAT(ProjectNames(), SizeIs(2));
}

TEST_F(TestPanel, AProjectIsBuiltUpAndTakenDownAgain)
{
    InPanel([&] {
        // Nothing has been created yet, so there is no project id to delete.
        Click("删除项目", "协同项目不存在，可能没有创建或者已被删除");
        Click("创建项目");
        Click("创建项目", "协同项目已存在");
        Click("创建团队", "团队名称为空");
        Type("teamNameLineEdit", " 一组 ");
        Click("创建团队", "团队创建成功");
        Type("datasetLineEdit", "管道");
        Click("创建工作单元", "TeamId为空");
        Type("teamIdLineEdit", rox::admin::GetTeams(ProjectId()).at(0).id);
        Click("创建工作单元", "工作单元创建成功");

        const rox::DatasetDescription created = rox::admin::GetWorkUnits(ProjectId()).at(0);
        // The typed name gets 36 characters in the form of a GUID appended, so the same input can
        // be used repeatedly without a clash of names.
        EXPECT_THAT(QString::fromStdWString(created.name).toStdString(), MatchesRegex("管道[0-9a-f-]{36}"));
        EXPECT_EQ(created.specialty, L"机电");

        // The fault hits one call. The unit must stay on the list of created ones after the
        // failure, or the second press would have nothing to delete and the server would keep it.
        // A further press with an empty list also counts as success.
        rox::Faults::FailOperation("DeleteDataset", rox::ErrorCode::Server(), 1);
        Click("删除新创建的所有工作单元", "删除工作单元失败：" + QString::fromStdString(created.id));
        Click("删除新创建的所有工作单元", "新创建的工作单元删除成功");
        EXPECT_THAT(rox::admin::GetWorkUnits(ProjectId()), IsEmpty());
        Click("删除新创建的所有工作单元", "新创建的工作单元删除成功");

        EXPECT_THAT(ProjectNames(), Contains("自动化测试项目"));
        Click("删除项目");
        EXPECT_THAT(ProjectNames(), Not(Contains("自动化测试项目")));
        // Deleting the project clears its id from the state too, so later actions do not refer to
        // a project that is gone.
        EXPECT_EQ(ProjectId(), "");
    });
}

TEST_F(TestPanel, NothingOfAnotherUsersIsDeleted)
{
    // A project with the name the panel itself uses, owned by the second designer. Membership lets
    // the first designer see and import it but not delete it.
    const QString theirs = rox::admin::AddProject({{}, "自动化测试项目", demo::Designer2});
    rox::admin::SetMember(theirs, demo::Designer1);
    InPanel([&] {
        Click("创建项目");
        // Deletes the project created one step earlier and passes over the other user's project of
        // the same name.
        Click("删除所有同名项目（慎用）");
        Type("projectIdLineEdit", theirs);
        Click("导入项目（输入）", "协同项目已导入");
        Click("删除项目", "删除项目失败：" + theirs);
    });
    EXPECT_EQ(ProjectNames().count("自动化测试项目"), 1);
    EXPECT_EQ(rox::admin::GetProjects().back().id, theirs);
}

TEST_F(TestPanel, AnExportedProjectIsImportedByAnotherRunAndItsWorkUnitOpened)
{
    const QString exported = Logs() + "Project.collaboration";
    InPanel([&] {
        // The leading space must be trimmed, because the exported file is later compared with the
        // bare id.
        Type("projectIdLineEdit", ' ' + demo::Project);
        Click("导入项目（输入）", "协同项目已导入");
        // A directory in the place of the file makes the export fail; it is removed so that the
        // next press can write there.
        QDir().mkpath(exported);
        Click("导出项目", "导出项目失败：" + exported);
        QDir().rmdir(exported);
        Click("导出项目", "协同项目已导出：Logs下面Project.collaboration");
    });
    EXPECT_EQ(tund::FileUtility::Load(exported.toStdWString()), demo::Project.toUtf8());

    // Emptying the state stands for a new run, so the project can come only from the exported
    // file.
    State() = {};
    InPanel([&] {
        Click("打开工作单元", "可能没有导入");
        prompts.Expect("导入项目").Choose(exported);
        Click("导入项目（文件）", "协同项目已导入");
        Click("打开工作单元", "DatasetId为空");
        Type("datasetIdLineEdit", demo::Pipes);
        // Empty, zero and not a number: none is an integer above 0, so the work unit must not be
        // opened.
        for (const char* version : {"", "0", "abc"}) {
            Type("datasetVersionLineEdit", version);
            Click("打开工作单元", "datasetVersion需要是大于0的整数");
        }
        Type("datasetVersionLineEdit", "1");
        Click("打开工作单元");
    });
    EXPECT_EQ(Document().GetName(), L"管道");
}

TEST_F(TestPanel, EachPublishButtonSendsItsOptionAndSparesThePage)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    const int loads = PageLoads();
    InPanel([&] {
        for (const auto& [button, option] : {std::pair("RAW", 3), {"STD", 2}, {"STD->REF", 0}, {"STD->VIEW", 1}}) {
            prompts.Expect("选择工作单元").Press("提交");
            Click(button);
            // The version exists only after the jobs have finished, so its option is read after
            // the wait. A failed assertion leaves just this lambda, and InPanel still closes the
            // window.
            ASSERT_TRUE(WaitForJobs());
            EXPECT_EQ(rox::admin::GetVersions(demo::Pipes).back().mvdOption, option);
        }
    });
    EXPECT_EQ(PageLoads(), loads);
}

TEST_F(TestPanel, TheUpdaterLoadsTheVersionThatWasSavedLast)
{
    constexpr char Updater[] = "数据升级命令行工具";
    InPanel([&] {
        Click(Updater, "DatasetId为空");
        Type("datasetIdLineEdit", demo::Pipes);
        Type("datasetVersionLineEdit", "99");
        // Version 99 does not exist, and the tool's result 3 is passed on in the message.
        Click(Updater, "升级测试结果：3");
    });

    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    AddComponent(Document(), L"新管段");
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    InPanel([&] {
        // Quotes, a backslash, a space and shell syntax in one argument: the tool still has to
        // start and end with 0. No dataset id or version is typed this time.
        Type("debugModeLineEdit", R"(a"b\ $(c))");
        Click(Updater, "升级测试结果：0");
        // The updater's run must leave the work unit held by the designer who has it open.
        EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), demo::Designer1);

        const QString tool = os::ExecutableDirectory() + "/vesk-updater";
        // With the program gone the process cannot start, which gives a recorded warning instead
        // of a result message.
        QFile::remove(tool);
        Click(Updater);
        EXPECT_EQ(record.warnings.last(), "进程启动失败");

        // The script kills itself with signal 9, and the panel shows that as -9, distinct from
        // ordinary exit codes. It needs read permission as well as execute permission, because the
        // interpreter reads the file.
        tund::FileUtility::Save(tool.toStdWString(), "#!/bin/sh\nkill -9 $$\n");
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
        Click(Updater, "升级测试结果：-9");
    });
}

TEST_F(TestPanel, LevelRepairConvertsAnOldTableOfStoreys)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    InPanel([&] {
        // Without an old table there is nothing to convert, so the first press stays silent.
        Click("多单体标高升级问题修复");
        rox::admin::PutConfig(demo::Building1, rox::ConfigType::LevelSet,
                              R"({"storeys":[{"name":"首层","height":4500}]})");
        Click("多单体标高升级问题修复", "标高数据已更新");
    });
    const auto converted = rox::admin::GetConfig(demo::Building1, rox::ConfigType::LevelSet);
    EXPECT_THAT(QString::fromStdWString(converted->content).toStdString(),
                AllOf(HasSubstr("首层"), Not(HasSubstr("storeys"))));
}

TEST_F(TestPanel, AnEarlierScreenshotDoesNotPassForANewOne)
{
    const std::wstring earlier = (Logs() + "temporaryShotImage.jpg").toStdWString();
    tund::FileUtility::CreateDirectories(Logs().toStdWString());
    ASSERT_TRUE(tund::FileUtility::Save(earlier, "picture"));
    // The state already names a picture that exists. No work unit is open, so no new one can be
    // taken, and the old file must not be mistaken for success.
    State().SetScreenshotPath(earlier);
    InPanel([&] { Click("问题快照测试", "视窗截图失败"); });
}

TEST_F(TestPanel, TheScreenshotTestNamesItsPicture)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    InPanel([&] { Click("问题快照测试", "视窗截图成功，Log下面：temporaryShotImage.jpg"); });
    // Loading it as an image proves real picture data, not merely a file of that name.
    EXPECT_FALSE(QImage(Logs() + "temporaryShotImage.jpg").isNull());
}
