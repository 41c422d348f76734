/*
 * Checks how a building's levels, with their plan views, pass between documents through the cloud.
 * An update adds, renames and removes levels to match the cloud's set, and asks before it deletes
 * a level or renames a local one whose name clashes. An upload is refused while the document is
 * behind, so two people take turns. Changes from others come either from the colleague's session
 * or from ChangeInCloud, which rewrites the stored set. Failed or cancelled updates are checked to
 * leave no trace.
 */
#include "ConfigTest.h"

#include <ProjectConfig/VeskCollaborationCommandUtils.h>

#include <tund/ISelection.h>
#include <vesk/ProjectConfigConvertUtils.h>
#include <yel/INoltPlanView.h>

namespace config {
namespace {

using Records = std::vector<vesk::CollaborationLevelConfig>;

class Levels : public ConfigTest
{
protected:
    // Sorted by elevation, so 1F结构 comes before 1F here, although the cloud's records start with
    // 1F.
    static QStringList LevelNames() { return NamesOf(yel::LevelUtils::GetLevelsFromLowToHigh(&Document())); }
    static QStringList ViewNames() { return NamesOf(tund::IModelView::GetAllModelViews(&Document())); }

    static void AddLevel(const std::wstring& name, double elevation)
    {
        // The plan view gets the level's name, which is why views can be looked up by the same
        // name below.
        Edit([&] { yel::LevelUtils::CreateLevelWithPlanView(&Document(), name, elevation); });
    }

    static void DeleteLevel(const std::wstring& name)
    {
        Edit([&] { Document().DeleteElement(Named<yel::ILevel>(name).GetElementId()); });
    }

    static bool HasUnpublishedChanges()
    {
        // Compares with the set that the document holds, not with the cloud. That set must exist,
        // as it is dereferenced.
        return vesk::ProjectConfigUtils::GetUnpublishedProjectLevelChanges(&Document(), *Configs().GetLevelConfigSet());
    }

    /// What somebody else's upload would leave in the cloud. The records are 1F, 2F, 1F结构 and 2F结构.
    static void ChangeInCloud(const std::function<void(Records&)>& change)
    {
        auto set = vesk::ProjectConfigUtils::FetchLatestLevelConfigSet(Project().get(), demo::Building1.toStdWString());
        // value() throws if the set could not be fetched. The change works on the records in
        // place, so their ids survive unless it replaces them.
        change(set.value().GetLevelConfigsFW());
        std::wstring text;
        ASSERT_TRUE(vesk::WriteParseProjectConfigUtils::WriteLevelSet(*set, text));
        rox::admin::PutConfig(demo::Building1, ConfigType::LevelSet, QString::fromStdWString(text));
    }

    void ColleagueUploadsThirdFloor()
    {
        // Another work unit of the same building, so its upload concerns demo::Pipes as well.
        ASSERT_EQ(colleague.Open(demo::Ducts), replies::Ok);
        colleague.AddLevel("3F", 6000);
        colleague.Run(QString::fromWCharArray(UploadLevels));
        ASSERT_THAT(colleague.Events("notice"), Contains("标高上传成功"));
    }
};

TEST_F(Levels, AColleaguesNewLevelArrivesWithItsPlanInOneUndoStep)
{
    Open(demo::Pipes);
    const QStringList before = LevelNames();
    ColleagueUploadsThirdFloor();
    // Selected only to show that the update clears the selection.
    tund::ISelection::Get()->Add(Named(L"给水泵").GetElementId());

    EXPECT_EQ(page.Send("updatesubitemlevel"), "");

    EXPECT_THAT(record.notices, ElementsAre("标高更新成功"));
    EXPECT_THAT(LevelNames(), ElementsAre("1F结构", "1F", "2F结构", "2F", "3F"));
    // Looks up the plan view, not the level, so this also proves that the plan was created.
    EXPECT_EQ(Named<yel::INoltPlanView>(L"3F").GetElevation(), 6000);
    EXPECT_EQ(Named<yel::ILevel>(L"2F结构").GetMajorType(), vesk::MajorType::Structure);
    EXPECT_EQ(Configs().GetLevelConfigSet()->GetModifier(), L"李工");
    EXPECT_FALSE(HasUnpublishedChanges());
    EXPECT_THAT(tund::ISelection::Get()->GetElementIds(), IsEmpty());

    EXPECT_EQ(Document().GetUndoNames().back(), L"更新项目标高");
    ASSERT_TRUE(Document().Undo());
    EXPECT_EQ(LevelNames(), before);
    EXPECT_THAT(ViewNames(), Not(Contains("3F")));
    // The held set goes back with the levels. Otherwise the document would claim a version whose
    // levels it lacks.
    EXPECT_EQ(Configs().GetLevelConfigSet()->GetVersion(), 1);
}

TEST_F(Levels, WhoIsBehindUpdatesKeepsTheOwnLevelRenamedAndThenUploads)
{
    Open(demo::Pipes);
    // Same name as the colleague's level but 500 higher, so the elevations tell the two apart
    // after the update.
    AddLevel(L"3F", 6500);
    ColleagueUploadsThirdFloor();

    prompts.Expect("当前空间配置非最新，请更新后再次上传").Press("确定");
    ExpectNoChange(UploadLevels, "");
    // Closing this prompt stops the update, unlike the one for clashing grids.
    prompts.Expect("与最新版项目级标高重名").Close();
    ExpectNoChange(UpdateLevels, "标高更新失败");

    prompts.Expect("与最新版项目级标高重名").Showing("增加后缀：-01").Press("确认更新");
    EXPECT_EQ(NoticeOf(UpdateLevels), "标高更新成功");
    EXPECT_EQ(Named<yel::INoltPlanView>(L"3F").GetElevation(), 6000);
    // The cloud's level takes the name, and the own one keeps its elevation under the suffixed
    // name.
    EXPECT_EQ(Named<yel::INoltPlanView>(L"3F-01").GetElevation(), 6500);
    // The own level is still unknown to the cloud, so there is something left to upload.
    EXPECT_TRUE(HasUnpublishedChanges());

    EXPECT_EQ(NoticeOf(UploadLevels), "标高上传成功");
    EXPECT_FALSE(HasUnpublishedChanges());
    // The document started at 1, the colleague's upload made 2 and this one makes 3.
    EXPECT_EQ(Configs().GetLevelConfigSet()->GetVersion(), 3);
    colleague.Run(QString::fromWCharArray(UpdateLevels));
    EXPECT_THAT(colleague.ElementNames(), Contains("3F-01"));
}

TEST_F(Levels, ARemovedLevelGoesWithWhatStandsOnItButNotWhileItIsWorkedOn)
{
    Open(demo::Ducts);
    DeleteLevel(L"2F");
    ASSERT_EQ(NoticeOf(UploadLevels), "标高上传成功");
    Document().SetModified(false);
    // Declining keeps 2F in this document, so the update can be tried under different conditions
    // below.
    prompts.Expect("云端项目标高已发生变化").Press("放弃更新");
    Open(demo::Pipes);

    // With the plan of 2F as the current view, the update is refused before it asks about the
    // deletion.
    ShowView(L"2F");
    prompts.Expect("当前视图的工作标高平面不能被删除").Press("确定");
    ExpectNoChange(UpdateLevels, "标高更新失败");

    ShowView(L"1F");
    prompts.Expect("以下标高删除：\n2F\n").Press("取消");
    ExpectNoChange(UpdateLevels, "标高更新失败");

    prompts.Expect("以下标高删除：\n2F\n").Showing("取消将终止本次标高更新。").Press("确定");
    EXPECT_EQ(NoticeOf(UpdateLevels), "标高更新成功");
    EXPECT_THAT(LevelNames(), ElementsAre("1F结构", "1F", "2F结构"));
    // The filter finds 2F anywhere in a name, so the structural plan remains and only the plan of
    // the removed level is gone.
    EXPECT_THAT(ViewNames().filter("2F"), ElementsAre("2F结构"));
    // Stands on 2F and goes with it, while the pipe on the next line is unaffected.
    EXPECT_FALSE(FindByName(Document(), L"消防干管"));
    EXPECT_TRUE(FindByName(Document(), L"给水干管"));
}

TEST_F(Levels, TheRemovalPromptNamesOnlyTheLevelsThatAreStillThere)
{
    Open(demo::Pipes);
    DeleteLevel(L"2F");
    // Keeps only 1F. The cloud thus drops three levels, but 2F is already deleted here, so the
    // prompt names the two others.
    ChangeInCloud([](Records& levels) { levels.resize(1); });

    prompts.Expect("以下标高删除：\n1F结构,2F结构\n").Press("确定");
    EXPECT_EQ(NoticeOf(UpdateLevels), "标高更新成功");
    EXPECT_THAT(LevelNames(), ElementsAre("1F"));
}

TEST_F(Levels, ARenamedLevelStaysTheSameElementAndALocallyDeletedOneComesBack)
{
    Open(demo::Pipes);
    const tund::ElementId second = Named<yel::ILevel>(L"2F").GetElementId();
    // Not uploaded, so the cloud still has the level and the update restores it.
    DeleteLevel(L"1F结构");
    // Record 1 is 2F. Its id is unchanged, so the update sees a new name and elevation and not a
    // removal with an addition.
    ChangeInCloud([](Records& levels) {
        levels[1].name = L"夹层";
        levels[1].elevation = 2400;
    });

    EXPECT_EQ(NoticeOf(UpdateLevels), "标高更新成功");
    EXPECT_THAT(LevelNames(), ElementsAre("1F结构", "1F", "夹层", "2F结构"));
    // The renamed plan still belongs to the element that was 2F, so what stands on that level
    // survives.
    EXPECT_EQ(Named<yel::INoltPlanView>(L"夹层").GetLevelId(), second);
    EXPECT_TRUE(FindByName(Document(), L"消防干管"));
}

TEST_F(Levels, AnAuxiliaryLevelIsNotUploadedAndGetsTheSuffixUntilItsNameIsFree)
{
    Open(demo::Pipes);
    Edit([] {
        // The second name occupies the first suffix, so the clash below has to try again.
        for (const wchar_t* name : {L"屋面", L"屋面-01"})
            Document().CreateElement<yel::ILevel>(name, 9000, vesk::MajorType::Architecture, yel::ILevel::NoStorey);
    });
    // Levels without a storey stay outside the comparison, so the upload does not carry them.
    EXPECT_FALSE(HasUnpublishedChanges());
    ASSERT_EQ(NoticeOf(UploadLevels), "标高上传成功");
    ChangeInCloud([](Records& levels) { levels.push_back({L"roof", L"屋面", 9500}); });

    prompts.Expect("重名").Press("确认更新");
    EXPECT_EQ(NoticeOf(UpdateLevels), "标高更新成功");
    // 屋面-01 is taken, so the local 屋面 becomes 屋面-01-01. Both stay at 9000, below the cloud's new
    // level at 9500.
    EXPECT_THAT(LevelNames().filter("屋面"), ElementsAre("屋面-01-01", "屋面-01", "屋面"));
}

TEST_F(Levels, CancellingTheSecondPromptUndoesWhatTheFirstBegan)
{
    Open(demo::Pipes);
    AddLevel(L"3F", 6500);
    // One replaced record causes both questions: 2F disappears from the set, and the new 3F
    // clashes with the local one.
    ChangeInCloud([](Records& levels) { levels[1] = {L"third", L"3F", 6000}; });

    prompts.Expect("以下标高删除").Press("确定");
    // The deletion was already agreed to when this is refused, so the update must take it back as
    // well.
    prompts.Expect("重名").Press("取消");
    ExpectNoChange(UpdateLevels, "标高更新失败");
}

TEST_F(Levels, AFailedUpdateLeavesTheDocumentAsItWas)
{
    Open(demo::Pipes);
    ChangeInCloud([](Records& levels) { levels.push_back({L"third", L"3F", 6000}); });

    // Faults are matched by the transaction's name, here the one that the update shows as its undo
    // step.
    tund::IUserTransaction::FailCommitsNamed(L"更新项目标高");
    ExpectNoChange(UpdateLevels, "标高更新失败");
    // Lifted again, so that the cases below fail for their own cause and not at the commit.
    tund::IUserTransaction::FailCommitsNamed({});

    rox::Faults::FailOperation("GetLatestProjectItemConfig", rox::ErrorCode::Server(), 1);
    ExpectNoChange(UpdateLevels, "标高更新失败");

    rox::admin::PutConfig(demo::Building1, ConfigType::LevelSet, R"({"id": "x", "levels": [)");
    ExpectNoChange(UpdateLevels, "标高更新失败");

    rox::Faults::FailOperation("GetProjectOfDataset");
    // Without a project the page gets an error as its reply, so the reason is looked for in the
    // warnings.
    EXPECT_EQ(StatusOf(page.Send("updatesubitemlevel")), "error");
    EXPECT_THAT(record.warnings, Contains("spProject为空"));
}

TEST_F(Levels, AnUploadNeverMarksOtherEditsAsSaved)
{
    Open(demo::Pipes);
    EXPECT_EQ(NoticeOf(UploadLevels), "标高上传成功");
    // Open left the document clean, and an upload alone keeps it so.
    EXPECT_FALSE(Document().IsModified());

    AddComponent(Document(), L"新管段");
    EXPECT_EQ(NoticeOf(UploadLevels), "标高上传成功");
    // The new part reaches the cloud only if the upload left the document marked as modified and
    // the save stored it.
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), L"新管段"));
}

TEST_F(Levels, AFailedUploadIsNotAnnounced)
{
    Open(demo::Pipes);
    AddLevel(L"3F", 6000);

    rox::Faults::FailOperation("UpdateProjectItemConfig", rox::ErrorCode::Server(), 1);
    ExpectNoChange(UploadLevels, "");
    EXPECT_THAT(record.warnings.filter("fail to UpdateProjectItemConfig: 500"), Not(IsEmpty()));
    EXPECT_EQ(CloudVersion(ConfigType::LevelSet), 1);

    // Now the cloud accepts the request but the local step fails, and still no success may be
    // announced.
    tund::IUserTransaction::FailCommitsNamed(L"更新本地空间配置");
    ExpectNoChange(UploadLevels, "");
}

TEST_F(Levels, AFirstLoadReplacesEveryLevelWithoutAsking)
{
    Open(demo::Pipes);
    AddLevel(L"3F", 6000);
    const tund::ElementId first = Named<yel::ILevel>(L"1F").GetElementId();

    Edit([] {
        // Runs inside the caller's transaction. With true the set is loaded as for the first time,
        // so no prompt is scripted even though the local 3F is lost.
        EXPECT_EQ(vesk::CollaborationCommandUtils::LoadProjectLevelConfigs(Project().get(), &Document(), true),
                  vesk::ProjectItemUpdateResult::Success);
    });
    EXPECT_THAT(LevelNames(), ElementsAre("1F结构", "1F", "2F结构", "2F"));
    EXPECT_THAT(ViewNames().filter("F"), UnorderedElementsAre("1F结构", "1F", "2F结构", "2F"));
    // Levels are created anew and not matched by name, so the old 1F element is gone although a
    // level of that name exists.
    EXPECT_FALSE(Document().GetElement(first));
}

TEST_F(Levels, AnOldTableOfStoreysIsConvertedWhenAWorkUnitOpens)
{
    // The old form stores heights, not elevations: 1F starts at 0 and is 4200 high, so 2F starts
    // at 4200, as in the document built below.
    rox::admin::PutConfig(demo::Building2, ConfigType::LevelSet,
                          R"({"storeys": [{"name": "1F", "height": 4200}, {"name": "2F", "height": 3600}]})");
    const auto old = tund::IDocument::Create();
    yel::LevelUtils::CreateLevelWithPlanView(old.get(), L"1F", 0);
    const tund::ElementId second = yel::LevelUtils::CreateLevelWithPlanView(old.get(), L"2F", 4200)->GetElementId();
    // Borrows an existing version's record and replaces only its bytes with the old document's.
    rox::admin::Version version = rox::admin::GetVersions(demo::Pipes).back();
    version.bytes = old->ToBytes();
    const QString id = rox::admin::AddWorkUnit({{}, "旧", demo::MepTeam, demo::Designer1, demo::Building2});
    rox::admin::PutVersion(id, version);

    Open(id);
    // The stored table was version 1, and the conversion during opening writes version 2.
    EXPECT_EQ(CloudVersion(ConfigType::LevelSet, demo::Building2), 2);
    EXPECT_THAT(LevelNames(), ElementsAre("1F", "2F"));
    // The existing level was tied to the converted record, so it keeps its element id.
    EXPECT_TRUE(Configs().GetLevelConfigByLevelId(second));
    // The set is already in the new form, so a second conversion has nothing to do and returns
    // false.
    EXPECT_FALSE(vesk::ProjectConfigConvertUtils::ConvertOldCloudConfigToNewForce(Project().get(),
                                                                                  demo::Building2.toStdWString()));
}

} // namespace
} // namespace config
