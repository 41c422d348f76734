#include "WorkUnitTest.h"

#include <rox/ICollaborationProjectManager.h>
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

    static std::shared_ptr<rox::ICollaborationProject> Project()
    {
        return rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(OpenId().toStdString());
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
    ExpectForm({" ", ""}).Showing("请输入工作单元名称");
    ExpectForm({" ", "滨江商务园"}).Showing("请输入项目名称");
    prompts.Expect("存在同名项目,请重新输入").Press("取消");

    EXPECT_EQ(StatusOf(page.Open(demo::Pipes)), "error");
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_TRUE(FindByName(Document(), Edit));
    EXPECT_FALSE(Project());
}

TEST_F(SaveNewWorkUnit, AStopAfterTheLevelUploadLeavesItModified)
{
    Document().CreateElement<yel::IGridNew>(L"A", yel::Datum::Ends{{0, 0, 0}, {9000, 0, 0}});
    tund::IUserTransaction::FailCommitsNamed(L"更新本地轴网配置");
    ExpectForm({});
    Run(L"veskSaveNewDatasetCommand");

    EXPECT_THAT(record.warnings, Contains(Holding("关联子项出错")));
    EXPECT_TRUE(Document().IsModified());
    page.Save();
    EXPECT_TRUE(CloudHasEdit(OpenId()));
}

TEST_F(SaveNewWorkUnit, AStopWhileTakingTheBuildingStillUploadsAnUntouchedDocument)
{
    Document().SetModified(false);
    tund::IUserTransaction::FailCommitsNamed(L"加载子项");
    ExpectForm({});
    prompts.Expect("项目配置引用关系更新失败").Press("确定");
    page.Save();

    EXPECT_EQ(VersionCount(OpenId()), 1u);
}

TEST_F(SaveNewWorkUnit, AStopShortOfThePermissionDoesNotStrandTheEdits)
{
    rox::Faults::FailOperation("GetDatasetPermission");
    ExpectForm({});
    prompts.Expect("未获得编辑权限").Press("确定");
    page.Save();
    EXPECT_TRUE(Document().IsModified());

    rox::Faults::Clear();
    prompts.Expect("项目配置引用关系更新失败").Press("确定");
    page.Save();
    const QString id = OpenId();
    EXPECT_TRUE(CloudHasEdit(id));

    Close();
    prompts.Expect("与最新版项目级标高重名").Press("确认更新");
    Open(id);
    EXPECT_TRUE(FindByName(Document(), Edit));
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
    page.Save();
    EXPECT_THAT(page.pushes, IsEmpty());

    rox::Faults::FailOperation("UploadComponentLibrary", rox::ErrorCode::Server(), 1);
    ExpectForm({"甲", "第二次"});
    page.Save();
    EXPECT_THAT(record.notices, Contains("项目构件库上传失败"));
    EXPECT_TRUE(CloudHasEdit(OpenId()));
}

} // namespace
} // namespace workunit
