/*
 * Checks how a building's grids pass between the document and the cloud's set. An update makes the
 * project's grids equal to the cloud's, keeps elements that still exist and settles clashes of
 * names. The upload command reports its outcome to the panel, while Upload calls the step that
 * writes the set to the cloud. The tests count versions to see which side has moved on when a step
 * fails.
 */
#include "ConfigTest.h"

#include <Dialog/VeskCollaborationPanel.h>
#include <ProjectConfig/VeskUploadGridImpl.h>
#include <VeskPanelAccess.h>

namespace config {
namespace {

using vesk::CmdExecuteResult;

class Grids : public ConfigTest
{
protected:
    static QStringList GridNames() { return NamesOf(yel::IGridNew::GetGrids(&Document())); }
    static yel::IGridNew& Grid(const std::wstring& name) { return Named<yel::IGridNew>(name); }
    // Compares the grids with the configuration that the document holds. It is not the document's
    // modified flag, which is read separately through Document().IsModified().
    static bool IsModified() { return vesk::ProjectConfigUtils::GetIsLocalGridsModified(&Document(), Configs()); }
    static bool Upload() { return vesk::UploadGridImpl::UploadGrid(&Document()); }
    static CmdExecuteResult PanelResult() { return vesk::FindPanel()->GetCmdExecuteResult(); }

    static void AddGrid(const std::wstring& name)
    {
        Edit([&] { Document().CreateElement<yel::IGridNew>(name, yel::Datum::Ends{{0, 500}, {9000, 500}}); });
    }

    static void PutCloudGrid(const QString& buildingId, const QString& name, int x)
    {
        // Both ends get the same x, so the grid is a straight line along y up to 15000.
        const QString place = QString::number(x);
        Admin({"put-grid", buildingId, name, "--x1", place, "--x2", place, "--y2", "15000"});
    }
};

TEST_F(Grids, AnUpdateShowsExactlyTheCloudsGrids)
{
    Open(demo::Pipes);
    const tund::ElementId kept = Grid(L"3").GetElementId();
    const tund::ElementId plan = Named<tund::IModelView>(L"1F").GetElementId();
    // Three local edits meet the cloud's changes: the added grid disappears, the new name of A is
    // reverted, and grid 3 has ends of its own in one view.
    AddGrid(L"本地");
    Edit([&] {
        Grid(L"A").SetName(L"甲");
        Grid(L"3").SetLocalInView(plan, true);
    });
    Admin({"remove-grid", demo::Building1, "2"});
    PutCloudGrid(demo::Building1, "3", 13000);
    PutCloudGrid(demo::Building1, "4", 18000);

    EXPECT_EQ(page.Send("updatesubitemgrid"), "");

    EXPECT_THAT(record.notices, ElementsAre("轴网更新成功"));
    EXPECT_THAT(GridNames(), ElementsAre("1", "3", "A", "B", "4"));
    // The grid is moved, not created anew, so whatever refers to its id stays valid.
    EXPECT_EQ(Grid(L"3").GetElementId(), kept);
    EXPECT_EQ(Grid(L"3").GetEnds().start.x, 13000);
    // Ends that are local to a view must follow the axis too, or the plan would show the grid at
    // its old place.
    EXPECT_NEAR(Grid(L"3").GetEnds(plan).start.x, 13000, 1e-6);
    EXPECT_FALSE(IsModified());

    std::wstring reason;
    EXPECT_FALSE(Document().DeleteElement(Grid(L"4").GetElementId(), &reason));
    EXPECT_EQ(reason, L"项目级轴网不允许在工作单元中删除");

    ASSERT_TRUE(Document().Undo());
    EXPECT_THAT(GridNames(), ElementsAre("1", "2", "3", "甲", "B", "本地"));
    // Undo brings back the held configuration with the elements, so grid 2 is protected as a
    // project grid again.
    EXPECT_FALSE(Document().DeleteElement(Grid(L"2").GetElementId()));
}

TEST_F(Grids, OnlyAChangeOfTheAxesCountsAsUnpublished)
{
    Open(demo::Pipes);
    const std::pair<std::function<void()>, bool> cases[] = {
        {[] {
             // Only the length changes: the line stays on the same axis, so nothing counts as
             // unpublished.
             Grid(L"1").SetEnds({{0, -5000}, {0, 20000}});
         },
         false},
        {[] {
             Grid(L"1").Move({100, 0, 0});
         },
         true},
        {[] { Grid(L"1").SetName(L"0"); }, true},
        {[] { Grid(L"B").SetSagitta(900); }, true},
        {[] { AddGrid(L"C"); }, true},
    };
    for (const auto& [change, counts] : cases) {
        // Never committed, so the change is dropped at the end of each round and the next case
        // starts from the opened document.
        const auto dropped = tund::IUserTransaction::Create(&Document(), L"试验");
        change();
        EXPECT_EQ(IsModified(), counts) << "case " << &change - &cases[0].first;
    }
}

TEST_F(Grids, TheFirstCloudSetRenamesClashingGridsAndTheUploadCommandTellsThePanel)
{
    Open(demo::Garage);
    AddGrid(L"1");
    AddGrid(L"X");
    // Without a set in the cloud the command reports success to the panel but creates none, as the
    // check on the cloud below shows.
    ExpectNoChange(UploadGrids, "轴网更新成功");
    EXPECT_EQ(PanelResult(), CmdExecuteResult::Success);
    EXPECT_FALSE(rox::admin::GetConfig(demo::Basement, ConfigType::GridSet));

    PutCloudGrid(demo::Basement, "1", 0);
    // Takes the first suffix, so the local grid 1 cannot become 1-01 and gets the suffix twice:
    // 1-01-01.
    PutCloudGrid(demo::Basement, "1-01", 3000);
    prompts.Expect("本地未提交轴线与云端轴线重名！").Press("取消");
    ExpectNoChange(UploadGrids, "");
    EXPECT_EQ(PanelResult(), CmdExecuteResult::Cancelled);
    // The same refusal shows a failure notice in the update command, while the upload command
    // stays silent and tells the panel that it was cancelled.
    prompts.Expect("本地未提交轴线与云端轴线重名！").Press("取消");
    ExpectNoChange(UpdateGrids, "轴网更新失败");

    // Closing this prompt goes on with the renaming; only the cancel button stops it.
    prompts.Expect("本地未提交轴线与云端轴线重名！").Close();
    EXPECT_EQ(NoticeOf(UploadGrids), "轴网更新成功");
    EXPECT_THAT(GridNames(), ElementsAre("1-01-01", "X", "1", "1-01"));
}

TEST_F(Grids, ASetThatCannotBeReadIsAFailureNotAnAbsentSet)
{
    Open(demo::Pipes);
    // Would be lost if an unreadable set were taken for an empty one.
    AddGrid(L"本地");

    rox::Faults::FailOperation("GetLatestProjectItemConfig", rox::ErrorCode::Server(), 1);
    ExpectNoChange(UpdateGrids, "轴网更新失败");

    rox::admin::PutConfig(demo::Building1, ConfigType::GridSet, "{}");
    ExpectNoChange(UploadGrids, "轴网更新失败");
    EXPECT_EQ(PanelResult(), CmdExecuteResult::Failure);
}

TEST_F(Grids, AnUploadCreatesTheSetThenUpdatesItAndNeverMarksOtherEditsAsSaved)
{
    Open(demo::Garage);
    ASSERT_TRUE(Upload());
    // The upload that creates the set marks a clean document as modified. The third upload below
    // finds a clean document and leaves it clean.
    EXPECT_TRUE(Document().IsModified());

    AddGrid(L"1");
    ASSERT_TRUE(Upload());
    EXPECT_TRUE(Document().IsModified());
    EXPECT_FALSE(IsModified());
    // Kept to show that another upload does not give the grid a new id.
    const std::wstring id = Configs().GetGridConfigSet()->GetGridConfigs().at(0).id;

    Document().SetModified(false);
    ASSERT_TRUE(Upload());
    EXPECT_FALSE(Document().IsModified());
    const auto cloud = vesk::ProjectConfigUtils::FetchLatestGridConfigs(Project().get(), demo::Basement.toStdWString());
    EXPECT_EQ(cloud.value().GetVersion(), 3);
    EXPECT_EQ(cloud->GetGridConfigs().at(0).id, id);

    // The cloud takes this upload before the local step fails, so it stands at 4 and the document
    // at 3. That is why the next attempt is told to update first.
    tund::IUserTransaction::FailCommitsNamed(L"更新本地轴网配置");
    EXPECT_FALSE(Upload());
    EXPECT_EQ(Configs().GetGridConfigSet()->GetVersion(), 3);

    prompts.Expect("当前轴网配置非最新，请更新后再次上传").Press("确定");
    EXPECT_FALSE(Upload());
    EXPECT_EQ(CloudVersion(ConfigType::GridSet, demo::Basement), 4);
}

} // namespace
} // namespace config
