#include "WorkUnitTest.h"

#include <host/Application.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/IOwedWork.h>
#include <vesk/LatestOpenedManager.h>
#include <yel/IGridNew.h>

#include <QLineEdit>

namespace workunit {
namespace {

class SaveNewWorkUnit : public WorkUnitTest
{
protected:
    void SetUp() override
    {
        WorkUnitTest::SetUp();
        Run(L"QuickStartCollaborationProjectCommand");
        AddComponent(Document(), Edit);
        page.pushes.clear();
    }

    /// The texts of the fields for work unit, project and group.
    Prompts::Expectation& ExpectForm(const QStringList& texts)
    {
        Prompts::Expectation& form = prompts.Expect("保存工作单元");
        form.Do([texts](QWidget& window) {
            const auto fields = window.findChildren<QLineEdit*>();
            for (int index = 0; index < texts.size(); ++index)
                fields[index]->setText(texts[index]);
            EXPECT_TRUE(Press(window, "确定"));
        });
        return form;
    }

    /// What a given-up save-new left is in the way of nothing: the next 保存 asks again and makes a project of
    /// its own, with the edit.
    void ExpectTheNextSaveToMakeItAnew()
    {
        page.pushes.clear();
        ExpectForm({});
        page.Save();
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_TRUE(CloudHasEdit(OpenId()));
        EXPECT_EQ(ProjectsNamed("新建项目"), 1);
    }

    static std::shared_ptr<rox::ICollaborationProject> Project()
    {
        return rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(OpenId().toStdString());
    }

    static QString ProjectNamed(const QString& name)
    {
        const auto projects = rox::admin::GetProjects();
        const auto found =
            std::find_if(projects.begin(), projects.end(), [&](const auto& each) { return each.name == name; });
        return found == projects.end() ? QString() : found->id;
    }

    /// The network goes once the operation has been called, and is still away when the failure's box is
    /// answered.
    void GiveUpWithTheNetworkDownOnceCalled(const char* operation)
    {
        const int before = rox::Faults::GetCallCount(operation);
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [=] {
            if (rox::Faults::GetCallCount(operation) > before)
                rox::Faults::SetNetworkDown(true);
            else
                rox::Faults::AtCall(1, *watch);
        };
        rox::Faults::AtCall(1, *watch);
        ExpectForm({});
        prompts.Expect("设备网络异常，工作单元创建失败。").Press("确定");
        page.Save();
        EXPECT_TRUE(prompts.AllCame());
    }

    static int ProjectsNamed(const QString& name)
    {
        const auto projects = rox::admin::GetProjects();
        return int(
            std::count_if(projects.begin(), projects.end(), [&](const auto& each) { return each.name == name; }));
    }
};

TEST_F(SaveNewWorkUnit, CreatesProjectGroupAndWorkUnitWithLevelsGridsAndContent)
{
    Document().CreateElement<yel::IGridNew>(L"A", yel::Datum::Ends{{0, 0, 0}, {9000, 0, 0}});
    ExpectForm({"给排水", "我的项目", ""});
    page.Save();

    const QString id = OpenId();
    ASSERT_TRUE(CloudHasEdit(id));
    const QString projectId = QString::fromStdWString(Project()->GetProjectId());
    EXPECT_EQ(Project()->GetProjectName(), L"我的项目");
    EXPECT_EQ(rox::admin::GetTeams(projectId).at(0).name, "机电");
    EXPECT_EQ(rox::admin::GetWorkUnits(projectId).at(0).specialty, L"机电");
    EXPECT_EQ(Document().GetName(), L"给排水");

    const QString building = rox::admin::GetBuildingsOf(id).value(0);
    const auto content = [&](rox::ConfigType type) {
        return QString::fromStdWString(rox::admin::GetConfig(building, type).value().content);
    };
    EXPECT_THAT(content(rox::ConfigType::Building), Holding("1#楼"));
    EXPECT_TRUE(content(rox::ConfigType::LevelSet).contains(QString::fromStdWString(LevelNames(Document()).at(0))));
    EXPECT_THAT(content(rox::ConfigType::GridSet), Holding("\"A\""));

    EXPECT_THAT(rox::admin::GetComponents(projectId), SizeIs(3));
    EXPECT_EQ(rox::admin::GetSettings(projectId).version, 1);
    EXPECT_THAT(record.notices, testing::IsSupersetOf({"项目构件库上传成功", "软件配置上传成功"}));
    EXPECT_THAT(page.Pushed("openedlatelyworkunit"),
                ElementsAre(QJsonObject{{"projectid", projectId}, {"datasetid", id}, {"status", "success"}}));
    EXPECT_EQ(vesk::LatestOpenedManager::Get()->GetLatestOpenedList().at(0).projectId, projectId.toStdWString());

    Open(id);
    prompts.Expect("选择工作单元").Press("提交");
    page.Publish();
    EXPECT_EQ(VersionCount(id), 2u);
}

TEST_F(SaveNewWorkUnit, TheFormStaysOpenOnAnErrorAndLeavingItKeepsTheDocument)
{
    prompts.Expect("切换工作单元提示").Press("保存并切换");
    ExpectForm({"", ""});
    ExpectForm({"甲", ""}).Showing("请输入工作单元名称");
    ExpectForm({"甲", "滨江商务园"}).Showing("请输入项目名称");
    prompts.Expect("存在同名项目,请重新输入").Press("取消");

    EXPECT_EQ(StatusOf(page.Open(demo::Pipes)), "error");
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_TRUE(FindByName(Document(), Edit));
    EXPECT_FALSE(Project());
}

// Blanks passed the form, and the store's refusal of the name came after the project had been made.
TEST_F(SaveNewWorkUnit, NamesOfBlanksAreRefusedInTheForm)
{
    ExpectForm({"   ", "我的项目"});
    ExpectForm({"给排水", "\t\u3000"}).Showing("请输入工作单元名称");
    ExpectForm({"给排水", "我的项目", " "}).Showing("请输入项目名称");
    page.Save();

    EXPECT_TRUE(CloudHasEdit(OpenId()));
    EXPECT_EQ(Document().GetName(), L"给排水");
    EXPECT_EQ(rox::admin::GetTeams(QString::fromStdWString(Project()->GetProjectId())).at(0).name, "机电");
    EXPECT_EQ(ProjectsNamed("我的项目"), 1);
}

// The project, its group and its buildings stayed without a work unit, and only debug warnings told of it.
TEST_F(SaveNewWorkUnit, AStopBeforeTheWorkUnitTakesBackTheProjectAndSaysWhy)
{
    const std::tuple<const char*, rox::ErrorCode, const char*> stops[] = {
        {"CreateTeam", rox::ErrorCode::Server(), "连接服务器时出现问题，工作单元创建失败。"},
        {"CreateDataset", rox::ErrorCode::Network(), "设备网络异常，工作单元创建失败。"},
        {"CreateDataset", rox::ErrorCode::Refusal(400, L"名称不能为空"), "名称不能为空"},
    };
    for (const auto& [operation, error, told] : stops) {
        SCOPED_TRACE(told);
        page.pushes.clear();
        rox::Faults::FailOperation(operation, error, 1);
        ExpectForm({});
        prompts.Expect("创建失败").Showing(told).Press("确定");
        page.Save();

        EXPECT_TRUE(prompts.AllCame());
        EXPECT_EQ(ProjectsNamed("新建项目"), 0);
        EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
        EXPECT_TRUE(Document().IsModified());
    }

    rox::Faults::FailOperation("CreateDataset", rox::ErrorCode::Network(), 1);
    ExpectForm({});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("重试");
    page.Save();
    EXPECT_TRUE(CloudHasEdit(OpenId()));
    EXPECT_EQ(ProjectsNamed("新建项目"), 1);
}

// The group could not be made once the session had ended, and a person who did not log in again at the box heard that
// the project would go once the connection was back, though it waits for the next login.
TEST_F(SaveNewWorkUnit, ASessionThatEndedBeforeTheGroupIsToldAsTheSession)
{
    const struct
    {
        const char* road;
        bool logsInAgain;
        bool outOfReach;  ///< The store cannot be reached when the project is taken back.
        const char* told; ///< Empty for nothing.
    } roads[] = {
        {"closes the login", false, false, "登录已失效，请重新登录。新建的项目“新建项目”将在重新登录后删除"},
        {"logs in again", true, false, ""},
        {"logs in again, and the store is out of reach", true, true, "新建的项目“新建项目”将在连接恢复后删除"},
    };
    for (const auto& [road, logsInAgain, outOfReach, told] : roads) {
        SCOPED_TRACE(road);
        record.Clear();
        page.pushes.clear();
        const int before = rox::Faults::GetCallCount("CreateProject");
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [=] {
            if (rox::Faults::GetCallCount("CreateProject") > before)
                rox::Faults::ExpireSession();
            else
                rox::Faults::AtCall(1, *watch);
        };
        rox::Faults::AtCall(1, *watch);
        if (outOfReach)
            rox::Faults::FailOperation("RemoveProject", rox::ErrorCode::Network(), 1);
        ExpectForm({});
        if (logsInAgain)
            ExpectNewLogin();
        else
            prompts.Expect(ExpiredLogin).Close();
        page.Save();
        ASSERT_TRUE(prompts.AllCame());

        const QString id = ProjectNamed("新建项目");
        if (!outOfReach) { // Else it goes once the store can be reached.
            EXPECT_EQ(id.isEmpty(), logsInAgain);
        }
        EXPECT_THAT(rox::admin::GetTeams(id), IsEmpty());
        EXPECT_EQ(record.notices.filter("新建的项目").join('\n'), told);
        EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
        EXPECT_TRUE(Document().IsModified());

        // What was left goes once the account has logged in again and the store can be reached.
        if (!logsInAgain)
            LogIn();
        rox::Faults::Clear();
        EXPECT_EQ(ProjectNamed("新建项目"), "");
    }
}

TEST_F(SaveNewWorkUnit, AProjectThatCannotBeTakenBackIsTold)
{
    // Back by the time the box is answered, after which the project is taken back.
    rox::Faults::FailOperation("CreateDataset", rox::ErrorCode::Network(), 1);
    ExpectForm({});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("确定");
    page.Save();
    EXPECT_EQ(ProjectsNamed("新建项目"), 0);
    EXPECT_THAT(record.notices.filter("未能撤销"), IsEmpty());

    // Still out of reach after the box: the retry stops, and the project goes once the store can be reached.
    page.pushes.clear();
    rox::Faults::FailOperation("CreateDataset", rox::ErrorCode::Network(), 1);
    rox::Faults::FailOperation("RemoveProject", rox::ErrorCode::Network(), 1);
    ExpectForm({});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("重试");
    page.Save();
    EXPECT_THAT(record.notices, Contains("新建的项目“新建项目”将在连接恢复后删除"));
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_EQ(ProjectsNamed("新建项目"), 1);
    rox::Faults::Clear();
    EXPECT_TRUE(WaitFor([] { return ProjectsNamed("新建项目") == 0; }));

    // Refused by the store, it stays for good, and the person hears so.
    page.pushes.clear();
    rox::Faults::FailOperation("CreateDataset", rox::ErrorCode::Network(), 1);
    rox::Faults::FailOperation("RemoveProject", rox::ErrorCode::Refusal(400, L"请求无效"), 1);
    ExpectForm({});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("重试");
    page.Save();
    EXPECT_THAT(record.notices, Contains("新建的项目“新建项目”未能撤销，仍留在协同平台中"));
    EXPECT_EQ(ProjectsNamed("新建项目"), 1);
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());

    // A retry whose take-back reaches the store starts again from a clean slate.
    rox::Faults::FailOperation("CreateDataset", rox::ErrorCode::Network(), 1);
    ExpectForm({"甲", "第二次"});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("重试");
    page.Save();
    EXPECT_TRUE(CloudHasEdit(OpenId()));
    EXPECT_EQ(ProjectsNamed("第二次"), 1);
}

// The project stayed in the store when the network went after it was made and was still away at the box,
// and the person was told that it would stay.
TEST_F(SaveNewWorkUnit, AProjectLeftOutOfReachGoesOnceTheStoreCanBeReached)
{
    for (const bool sessionEnds : {false, true}) {
        SCOPED_TRACE(sessionEnds ? "the session ended meanwhile" : "back for the next call");
        record.Clear();
        page.pushes.clear();
        GiveUpWithTheNetworkDownOnceCalled("CreateProject");
        const QString id = ProjectNamed("新建项目");
        ASSERT_FALSE(id.isEmpty());
        EXPECT_THAT(record.notices, Contains("新建的项目“新建项目”将在连接恢复后删除"));
        EXPECT_THAT(record.notices.filter("未能撤销"), IsEmpty());
        EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
        EXPECT_TRUE(Document().IsModified());

        if (sessionEnds)
            rox::Faults::ExpireSession();
        rox::Faults::Clear();
        rox::ICollaborationProjectManager::Get()->GetProjects();
        if (sessionEnds) {
            EXPECT_EQ(ProjectNamed("新建项目"), id);
            LogIn();
        }
        EXPECT_EQ(ProjectNamed("新建项目"), "");
        EXPECT_EQ(rox::admin::GetTeams(id).size(), 0u);
        EXPECT_EQ(rox::admin::GetBuildings(id).size(), 0u);
        EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
    }

    // Nothing of it is in the way of the next save-new.
    ExpectForm({});
    page.Save();
    EXPECT_TRUE(CloudHasEdit(OpenId()));
    EXPECT_EQ(ProjectsNamed("新建项目"), 1);
}

// Given up while the store is out of reach, and the application quit before it came back: the next start in
// that home takes the project back.
TEST_F(SaveNewWorkUnit, AProjectThatOutlivedItsApplicationGoesAtTheNextStart)
{
    GiveUpWithTheNetworkDownOnceCalled("CreateProject");
    const QString id = ProjectNamed("新建项目");
    ASSERT_FALSE(id.isEmpty());
    application.reset();
    EXPECT_EQ(ProjectNamed("新建项目"), id);

    Colleague restarted(demo::Designer1, "home");
    restarted.Open(demo::Ducts);
    EXPECT_EQ(ProjectNamed("新建项目"), "");
    EXPECT_EQ(rox::admin::GetBuildings(id).size(), 0u);
}

// A local commit of the document failed once its work unit was made, while taking the building or once the
// grids went up: the person read only "数据处理完成", and the page never heard that nothing was saved. Now the
// box says so and offers 重试, which completes the work unit whole, and the save then uploads also a document
// that was saved before; giving up takes it all back.
TEST_F(SaveNewWorkUnit, ALocalCommitThatFailsAfterTheWorkUnitIsToldWithARetry)
{
    Document().CreateElement<yel::IGridNew>(L"A", yel::Datum::Ends{{0, 0, 0}, {9000, 0, 0}});
    const std::pair<const wchar_t*, const char*> stops[] = {
        {L"加载子项", "确定"},
        {L"更新本地轴网配置", "确定"},
        {L"更新本地轴网配置", "重试"},
    };
    for (const auto& [commit, button] : stops) {
        SCOPED_TRACE(testing::Message() << QString::fromWCharArray(commit).toStdString() << ", " << button);
        record.Clear();
        page.pushes.clear();
        Document().SetModified(false);
        tund::IUserTransaction::FailCommitsNamed(commit);
        ExpectForm({});
        prompts.Expect("创建失败").Showing("重试").Do([button = QString(button)](QWidget& box) {
            tund::IUserTransaction::FailCommitsNamed({});
            EXPECT_TRUE(Press(box, button));
        });
        page.Save();
        EXPECT_TRUE(prompts.AllCame());
        if (QString(button) == "重试")
            break;
        EXPECT_THAT(record.notices.filter("数据处理完成"), IsEmpty());
        EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
        EXPECT_EQ(ProjectsNamed("新建项目"), 0);
        EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
        EXPECT_TRUE(Document().IsModified());
    }

    EXPECT_THAT(record.notices, Contains(Holding("数据处理完成")));
    EXPECT_EQ(VersionCount(OpenId()), 1u);
    const QString building = rox::admin::GetBuildingsOf(OpenId()).value(0);
    ASSERT_TRUE(rox::admin::GetConfig(building, rox::ConfigType::GridSet));
    EXPECT_THAT(QString::fromStdWString(rox::admin::GetConfig(building, rox::ConfigType::GridSet)->content),
                Holding("\"A\""));
    EXPECT_EQ(ProjectsNamed("新建项目"), 1);
}

// Killed after its work unit was made and before its component library and settings went up: the save-new
// had ended in the journal already, so that its project, group, buildings, level and grid sets and an empty
// work unit held by the dead application stayed, with nothing owed. The next start takes all of it back.
TEST_F(SaveNewWorkUnit, OneKilledBeforeItsLastUploadsGoesWholeAtTheNextStart)
{
    Colleague killed(demo::Designer1, "killed");
    killed.Run("QuickStartCollaborationProjectCommand");
    killed.AddComponent("新管段");
    const QString paused = Sandbox::Path("paused");
    killed.Ask({{"pauseAfter", "UploadComponentLibrary"}, {"passing", 0}, {"mark", paused}});
    killed.Ask({{"answer", QJsonObject{{"title", "保存工作单元"}, {"button", "确定"}}}});
    killed.Post({{"page", RequestText("saveworkunit")}});
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(paused); }));
    const QString id = ProjectNamed("新建项目");
    ASSERT_FALSE(id.isEmpty());
    ASSERT_THAT(rox::admin::GetWorkUnits(id), SizeIs(1));
    const QString unit = QString::fromStdString(rox::admin::GetWorkUnits(id).front().id);
    EXPECT_EQ(rox::admin::HolderOf(unit), demo::Designer1);
    EXPECT_THAT(rox::admin::GetBuildings(id), SizeIs(4));
    killed.Kill();

    killed.Open(demo::Ducts);
    EXPECT_TRUE(WaitFor([] { return ProjectNamed("新建项目").isEmpty(); }));
    EXPECT_THAT(rox::admin::GetTeams(id), IsEmpty());
    EXPECT_THAT(rox::admin::GetBuildings(id), IsEmpty());
    EXPECT_THAT(rox::admin::GetWorkUnits(id), IsEmpty());
    EXPECT_THAT(rox::admin::GetComponents(id), IsEmpty());
    EXPECT_EQ(rox::admin::HolderOf(unit), "");
    EXPECT_TRUE(WaitFor([&] { return OwedIn(killed.Home()).isEmpty(); }));
}

/// Cuts the network at the call of the operation that follows the next `passing` of them.
void CutAt(const std::string& operation, int passing)
{
    const int cutAt = rox::Faults::GetCallCount(operation) + passing;
    auto watch = std::make_shared<std::function<void()>>();
    *watch = [=] {
        if (rox::Faults::GetCallCount(operation) >= cutAt)
            rox::Faults::FailOperation(operation, rox::ErrorCode::Network(), 1);
        else
            rox::Faults::AtCall(1, *watch);
    };
    rox::Faults::AtCall(1, *watch);
}

// A cut at any store call of the save-new, given up at its box: the box tells the true reason, the page hears
// that nothing was saved, and nothing of it stays, the project with it, however far it had got.
TEST_F(SaveNewWorkUnit, ACutGivenUpAtAnyCallTellsWhyAndLeavesNothing)
{
    Document().CreateElement<yel::IGridNew>(L"A", yel::Datum::Ends{{0, 0, 0}, {9000, 0, 0}});
    const std::pair<const char*, int> cuts[] = {
        {"CreateProject", 0},           {"CreateTeam", 0},
        {"CreateDataset", 0},           {"GetDatasetPermission", 0},
        {"GetLatestBuildingItems", 0},  {"AssociateDatasetBuilding", 0},
        {"CreateProjectItemConfig", 0}, {"CreateProjectItemConfig", 1},
    };
    for (const auto& [operation, passing] : cuts) {
        SCOPED_TRACE(testing::Message() << "Cut at " << operation << " after " << passing);
        record.Clear();
        page.pushes.clear();
        CutAt(operation, passing);
        ExpectForm({});
        prompts.Expect("设备网络异常，工作单元创建失败。").Press("确定");
        page.Save();
        rox::Faults::Clear();
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_THAT(record.notices.filter("数据处理完成"), IsEmpty());
        EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
        EXPECT_EQ(ProjectsNamed("新建项目"), 0);
        EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
        EXPECT_TRUE(Document().IsModified());
    }
    ExpectForm({});
    page.Save();
    EXPECT_TRUE(CloudHasEdit(OpenId()));
}

// Cut after its work unit was made, 重试 completes the work unit whole: tied to its building, with its
// levels and grids, and then saved.
TEST_F(SaveNewWorkUnit, ARetryAfterTheWorkUnitCompletesItWhole)
{
    Document().CreateElement<yel::IGridNew>(L"A", yel::Datum::Ends{{0, 0, 0}, {9000, 0, 0}});
    CutAt("CreateProjectItemConfig", 1);
    ExpectForm({});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("重试");
    page.Save();
    EXPECT_TRUE(prompts.AllCame());

    const QString id = OpenId();
    EXPECT_TRUE(CloudHasEdit(id));
    std::vector<std::wstring> buildings;
    ASSERT_TRUE(Project() && Project()->GetDatasetBuildingIds(id.toStdWString(), buildings));
    ASSERT_EQ(buildings.size(), 1u);
    const QString building = QString::fromStdWString(buildings.front());
    EXPECT_TRUE(rox::admin::GetConfig(building, rox::ConfigType::LevelSet));
    EXPECT_TRUE(rox::admin::GetConfig(building, rox::ConfigType::GridSet));
    EXPECT_THAT(record.notices, Contains(Holding("数据处理完成")));
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
}

TEST_F(SaveNewWorkUnit, AnExpiredSessionIsRenewedBeforeTheAccountIsChecked)
{
    rox::Faults::ExpireSession();
    ExpectNewLogin();
    ExpectForm({});
    page.Save();

    EXPECT_TRUE(CloudHasEdit(OpenId()));
}

TEST_F(SaveNewWorkUnit, ACutNetworkDuringTheAccountCheckIsNoMissingPermission)
{
    rox::Faults::FailOperation("IsEnterpriseAccountAllowed", rox::ErrorCode::Network(), 1);
    ExpectForm({});
    prompts.Expect("设备网络异常，工作单元创建失败。").Press("确定");
    page.Save();

    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_FALSE(Project());
    EXPECT_TRUE(FindByName(Document(), Edit));
}

TEST_F(SaveNewWorkUnit, CanBeTriedAgainAfterAStopThatLeftAProject)
{
    rox::Faults::FailOperation("CreateTeam", rox::ErrorCode::Server(), 1);
    ExpectForm({"甲", "第一次"});
    prompts.Expect("连接服务器时出现问题，工作单元创建失败。").Press("确定");
    page.Save();
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));

    rox::Faults::FailOperation("UploadComponentLibrary", rox::ErrorCode::Server(), 1);
    ExpectForm({"甲", "第二次"});
    page.Save();
    EXPECT_THAT(record.notices, Contains("项目构件库上传失败"));
    EXPECT_TRUE(CloudHasEdit(OpenId()));
}

// Given up while the store is out of reach after its work unit was made: the document is still one that the
// cloud does not know, so nothing tries to save it into the work unit that is owed for removal, and once the
// store is back and the project gone, the next 保存 makes the work unit anew.
TEST_F(SaveNewWorkUnit, GivenUpOutOfReachAfterItsWorkUnitItStaysANewDocument)
{
    GiveUpWithTheNetworkDownOnceCalled("GetDatasetPermission");
    EXPECT_THAT(record.notices, Contains("新建的项目“新建项目”将在连接恢复后删除"));
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_TRUE(Document().IsModified());

    rox::Faults::Clear();
    rox::Faults::SetNetworkDown(false);
    rox::ICollaborationProjectManager::Get()->GetProjects();
    EXPECT_EQ(ProjectsNamed("新建项目"), 0);
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());

    ExpectTheNextSaveToMakeItAnew();
}

// With 自动缓存 on, the host's cache timer fired while the save-new held its work unit's permission: the
// document was taken for one that the store knows for good, and once the save-new was given up, every 保存
// said "检测到当前exe未获得编辑权限，暂不支持保存". It stays a new document, which the next 保存 saves anew.
TEST_F(SaveNewWorkUnit, OneGivenUpWhileTheCacheTimerFiresCanBeSavedAgain)
{
    rox::IApplication::Get()->SetAutoCache(true);
    rox::Faults::FailOperation("GetLatestBuildingItems", rox::ErrorCode::Server(), 1);
    ExpectForm({});
    prompts.Expect("创建失败").Do([](QWidget& box) {
        tund::IDatasetManager::Get()->CacheUnsavedEdits(); // What the host's timer runs.
        EXPECT_TRUE(Press(box, "确定"));
    });
    page.Save();
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_EQ(ProjectsNamed("新建项目"), 0);

    ExpectTheNextSaveToMakeItAnew();
}

} // namespace
} // namespace workunit
