/*
 * Tests publishing a work unit, from the button on the page through the checks and the view
 * selector to the version that arrives in the cloud. Boxes are answered by handlers queued in
 * prompts before the call that raises them. Publish plays a complete run and waits for its jobs,
 * ExpectRefusal a run that a check stops, and Latest reads back what was stored. Some tests raise
 * the selector themselves to cancel it, to read its rows or to cut the network while it is open.
 */
#include "WorkUnitTest.h"

#include "Command/WorkUnit/VeskSavePublishDatasetCommand.h"

#include <tund/CmdStatusUtils.h>
#include <vesk/Component.h>
#include <yel/IAreaPlanView.h>

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace workunit {
namespace {

using rox::ConfigType;

class PublishWorkUnit : public WorkUnitTest
{
protected:
    /// Publishes with exactly these views, and answers those that the selector started with.
    QStringList Publish(const QStringList& views, const QString& note = {})
    {
        // Filled by the handler below, which holds it by reference and runs while page.Publish()
        // is under way, before this method returns.
        QStringList ticked;
        prompts.Expect("您正在将“管道”提交至“滨江商务园”:").Do([&](QWidget& window) {
            // NoChildren visits just the rows without children, so the group rows are neither
            // recorded nor ticked.
            for (QTreeWidgetItemIterator item(window.findChild<QTreeWidget*>(), QTreeWidgetItemIterator::NoChildren);
                 *item; ++item) {
                // The state has to be read before the next statement overwrites it.
                if ((*item)->checkState(0) == Qt::Checked)
                    ticked.append((*item)->text(0));
                (*item)->setCheckState(0, views.contains((*item)->text(0)) ? Qt::Checked : Qt::Unchecked);
            }
            window.findChild<QPlainTextEdit*>()->setPlainText(note);
            EXPECT_TRUE(Press(window, "提交"));
        });
        page.Publish();
        EXPECT_TRUE(WaitForJobs());
        return ticked;
    }

    void ExpectRefusal(const QString& text)
    {
        // Statuses pile up over a test with several refusals, so the count is compared with the
        // one before: exactly one cancel more, and no new version.
        const auto cancelsBefore = Statuses("workunitcommitted").count("cancel");
        const size_t versionsBefore = VersionCount();
        prompts.Expect(text).Press("确定");
        page.Publish();
        prompts.Verify();
        EXPECT_EQ(Statuses("workunitcommitted").count("cancel"), cancelsBefore + 1);
        EXPECT_EQ(VersionCount(), versionsBefore);
    }

    // Takes the last entry as the newest, and needs at least one version to exist.
    static rox::admin::Version Latest() { return rox::admin::GetVersions(demo::Pipes).back(); }
};

TEST_F(PublishWorkUnit, IsRefusedUntilAColleaguesLevelsAreTakenOver)
{
    Open(demo::Pipes);
    ASSERT_EQ(colleague.Open(demo::Ducts), replies::Ok);
    colleague.AddLevel("屋顶", 30'000);
    colleague.Run("veskUploadCollaborationLevelCommand");
    ExpectRefusal("未使用最新版本的项目级标高,请更新至最新版本");

    // The second open offers the update that the refusal asked for. Once it is taken, the same
    // publish goes through.
    prompts.Expect("云端项目标高已发生变化").Press("立即更新");
    Open(demo::Pipes);
    Publish({"屋顶", "南立面"}, "增加屋顶");

    const rox::admin::Version version = Latest();
    EXPECT_TRUE(version.publish);
    EXPECT_EQ(version.note, L"增加屋顶");
    EXPECT_THAT(version.linkViewNames, ElementsAre(L"屋顶", L"南立面"));
    std::map<ConfigType, int> references;
    for (const rox::ConfigReference& reference : version.references)
        references[reference.type] = reference.version;
    // The colleague's upload raised the level set to 2. The version must refer to that one, and to
    // 1 for the three kinds that nobody touched.
    EXPECT_EQ(references, (std::map<ConfigType, int>{{ConfigType::Building, 1},
                                                     {ConfigType::LevelSet, 2},
                                                     {ConfigType::GridSet, 1},
                                                     {ConfigType::Coordinate, 1}}));
}

TEST_F(PublishWorkUnit, EachCheckRefusesWithItsReason)
{
    Open(demo::Pipes);
    {
        // Edit mode ends with this block; left on, it would still be in force for the checks that
        // follow.
        const tund::IEditMode editMode(Document());
        ExpectRefusal("检测到目前正处于编辑模式下");
    }

    // The changed settings are not put back, nor is the renamed level below. Each later refusal
    // must therefore give its own reason although earlier ones still stand.
    rox::admin::PutSettings(demo::Project, "{}");
    ExpectRefusal("项目管理配置版本不一致");

    yel::LevelUtils::GetLevels(&Document()).back()->SetName(L"改名");
    ExpectRefusal("本地有修改轴网和楼层标高");

    // A building name that cannot be fetched counts as not up to date: first the box about the
    // failed request, then the refusal. The fault lasts until Clear.
    rox::Faults::FailOperation("GetLatestProjectItemConfig");
    prompts.Expect("获取最新子项失败").Press("确定");
    ExpectRefusal("未使用最新版本的子项名称,请");
    rox::Faults::Clear();

    rox::admin::RenameBuilding(demo::Building1, "一号楼");
    for (ConfigType type : {ConfigType::LevelSet, ConfigType::GridSet, ConfigType::Coordinate})
        RaiseConfigVersion(type);
    // With all four behind, one box names them together, in the order name, levels, grids,
    // position.
    ExpectRefusal("未使用最新版本的子项名称,项目级标高,项目级轴网,项目定位,请");

    rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    ExpectRefusal("检测到当前exe未获得编辑权限，暂不支持提交");
}

TEST_F(PublishWorkUnit, WhatLiesOutOfRangeIsDeletedEvenWhenTheSelectorIsCancelled)
{
    OpenAndEdit();
    // Far enough out on the second axis to be deleted by the publish, while the component named
    // Edit stays.
    Document().GetElement(AddComponent(Document(), L"远处"))->Move({0, 2'236'000, 0});

    prompts.Expect("选择工作单元").Press("取消");
    page.Publish();

    EXPECT_THAT(Statuses("workunitcommitted"), ElementsAre("cancel"));
    EXPECT_FALSE(FindByName(Document(), L"远处"));
    EXPECT_TRUE(FindByName(Document(), Edit));
    // The deletion is an undo step of its own, so it can be taken back even though the publish was
    // cancelled.
    EXPECT_EQ(Document().GetUndoNames().back(), L"删除溢出最大视图容许范围的对象");
}

TEST_F(PublishWorkUnit, TheSelectorGroupsTheViews)
{
    Open(demo::Pipes);
    // The views that exist are excluded, except the 3D ones. No row is expected for those either,
    // so the list below shows just the views created here.
    for (tund::IModelView* view : tund::IModelView::GetAllModelViews(&Document()))
        view->SetExcludedFromUpload(view->GetViewTypeName() != tund::ViewTypeNames::ThreeD);
    const tund::ElementId level = yel::LevelUtils::GetLevels(&Document()).front()->GetElementId();
    Document().CreateElement<tund::IModelView>(tund::ViewTypeNames::DrawingLayout, L"水施-01");
    // 甲 and 丙 share a scheme and 乙 is created between them, so the expected rows show grouping by
    // scheme and not by creation.
    Document().CreateElement<yel::IAreaPlanView>(L"甲", level, L"防火分区");
    Document().CreateElement<yel::IAreaPlanView>(L"乙", level, L"建筑面积");
    Document().CreateElement<yel::IAreaPlanView>(L"丙", level, L"防火分区");
    Document().CreateElement<tund::IModelView>(tund::ViewTypeNames::Section, L"1-1");

    QStringList rows;
    prompts.Expect("选择工作单元").Do([&](QWidget& window) {
        // Without a flag the iterator also visits the group rows, each ahead of its children.
        for (QTreeWidgetItemIterator item(window.findChild<QTreeWidget*>()); *item; ++item)
            rows.append((*item)->text(0));
        window.close();
    });
    page.Publish();

    EXPECT_THAT(rows, ElementsAre("剖面视图", "1-1", "防火分区", "甲", "丙", "建筑面积", "乙", "图纸", "水施-01"));
}

TEST_F(PublishWorkUnit, LinkViewsAreRebuiltOnlyForAnotherPickAndTheirFailureStopsNothing)
{
    Open(demo::Pipes);
    Publish({"南立面"});
    // Publishing the same pick again must not rebuild the link views, so the number of undo steps
    // has to stay the same. The selector also starts with the last pick ticked.
    const size_t steps = Document().GetUndoNames().size();
    EXPECT_THAT(Publish({"南立面"}), ElementsAre("南立面"));
    EXPECT_THAT(Document().GetUndoNames(), SizeIs(steps));

    Publish({"东立面"});
    EXPECT_THAT(Latest().linkViewNames, ElementsAre(L"东立面"));

    // An empty pick differs from 东立面 and so calls for a rebuild, whose commit now fails. The
    // version is stored all the same, with the link views of the one before.
    tund::IUserTransaction::FailCommitsNamed(L"上传视图至协同");
    Publish({}, "照旧");
    EXPECT_EQ(Latest().note, L"照旧");
    EXPECT_THAT(Latest().linkViewNames, ElementsAre(L"东立面"));
}

TEST_F(PublishWorkUnit, ACutWhileTheSelectorIsOpenKeepsTheEdits)
{
    OpenAndEdit();
    prompts.Expect("选择工作单元").Do([](QWidget& window) {
        // The network goes down once the selector is up, so pressing 提交 is the first step to meet
        // it.
        rox::Faults::SetNetworkDown(true);
        EXPECT_TRUE(Press(window, "提交"));
    });
    prompts.Expect("网络通讯中断").Press("确定");
    page.Publish();

    EXPECT_THAT(Statuses("workunitcommitted"), ElementsAre("cancel"));
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(PublishWorkUnit, TheExportedFunctionCanWorkQuietlyAndTakesAnIntegerOption)
{
    OpenAndEdit();
    FindByName(Document(), Edit)->SetParameter(vesk::StandardCodeParameter, L"99000001");
    tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(&Document());

    // The number 3 is taken as given, while the text "3" is not read as a number and the version
    // gets 4. Naming the pair type in the first element fixes the type for the second.
    for (const auto& [option, expected] : {std::pair<tund::CommandParameterValue, int>{3, 3}, {L"3", 4}}) {
        EXPECT_TRUE(vesk::PublishDatasetAsync(&Document(), dataset, false, false, {{L"MvdOption", option}}));
        ASSERT_TRUE(WaitForJobs());
        EXPECT_EQ(Latest().mvdOption, expected);
    }
    EXPECT_THAT(record.notices, IsEmpty());
    EXPECT_THAT(Latest().elementFilter,
                testing::HasSubstr(R"({"category":"机电","filterCode":"99000001","filterName":"新管段"})"));
}

} // namespace
} // namespace workunit
