/*
 * Two hosts on one store pass a work unit back and forth: anna creates and publishes it, bo links
 * it and raises an issue on it, anna locates the issue and publishes a change, bo updates the
 * link, and both restart. The steps build on one another, so their order in the test is fixed.
 * What a person sees is checked through Person, and what was stored through rox::admin.
 */
#include "Person.h"

#include <support/AddinTest.h>

using namespace support;
using namespace testing;
using journeys::Person;

namespace {

/// Two processes on one store, worked only through what a person has: menus, dialogs and the page.
class TwoPeople : public Test
{
protected:
    TwoPeople() { Sandbox::FillStore(); }

    static void Open(Person& person, const QString& name)
    {
        person.ShowView("workUnits");
        person.Click("[data-name=" + name + "] [data-action=open]");
    }

    static void Publish(Person& person)
    {
        person.ShowView("workUnits");
        // The answer is registered before the click, since it is meant for the next window with
        // that title. Waiting for the jobs at the end lets callers read the new version from the
        // store at once.
        person.Answer("选择工作单元", "提交");
        person.Click("[data-action=publish]");
        person.WaitForJobs();
    }

    // Takes the last work unit of the project, so it gives the id of 喷淋 only after anna has
    // created it and as long as nothing is added behind it.
    static QString SprinklersId() { return QString::fromStdString(rox::admin::GetWorkUnits(demo::Project).back().id); }

    void AnnaStartsAWorkUnitWithANewLevel()
    {
        anna.LogInAndEnterProject();
        anna.Fill("创建工作单元", {{"nameEdit", "喷淋"}, {"subItemPicker", "1#楼"}}, "创建");
        anna.Click("[data-action=create-work-unit]");
        Open(anna, "喷淋");
        ASSERT_TRUE(anna.Sees("[data-role=open-work-unit]", "编辑中"));

        anna.Fill("添加标高", {{"名称", "3F"}}, "确定");
        anna.Menu("hostAddLevelCmd");
        anna.Menu("veskUploadCollaborationLevelCommand");
        EXPECT_THAT(anna.Events("notice"), Contains("标高上传成功"));

        anna.Fill("添加构件", {{"名称", "喷头"}}, "确定");
        anna.Menu("hostAddComponentCmd");
        Publish(anna);
        ASSERT_THAT(rox::admin::GetVersions(SprinklersId()), ElementsAre(Field(&rox::admin::Version::publish, true)));
    }

    void BoCannotEditItAndLinksIt()
    {
        bo.LogInAndEnterProject();
        bo.Answer("重复打开提醒", "取消");
        Open(bo, "喷淋");
        EXPECT_THAT(bo.Events("prompt").last().split('\n'), IsSupersetOf({"只读打开", "解除编辑状态"}));
        EXPECT_EQ(rox::admin::HolderOf(SprinklersId()), demo::Designer1);

        bo.Answer("云端项目标高已发生变化", "立即更新");
        Open(bo, "风管");
        EXPECT_THAT(bo.ElementNames(), Contains("3F"));

        bo.ShowView("links");
        bo.Click("[data-linkable][data-name=喷淋] [data-action=link]");
        ASSERT_TRUE(bo.Sees("[data-link][data-name=喷淋]", "V1"));
    }

    void BoRaisesAnIssueOnALinkedElement()
    {
        bo.Select("喷头");
        bo.Menu("veskCollaborationCreateIssueCommand");
        ASSERT_TRUE(bo.Sees("[data-form=issue] img"));
        bo.Type("[data-field=title]", "喷头碰风管");
        bo.Click("[data-form=issue] [data-action=submit]");
        ASSERT_TRUE(bo.Sees("[data-issue]", "喷头碰风管"));

        const rox::admin::Issue issue = rox::admin::GetIssues(demo::Project).at(0);
        EXPECT_EQ(issue.datasetId, SprinklersId());
        EXPECT_FALSE(QImage::fromData(rox::admin::ReadAddress(issue.screenshotAddress)).isNull());
    }

    void AnnaLocatesItAndPublishesAChange()
    {
        anna.ShowView("issues");
        anna.Click("[data-name=喷头碰风管] [data-action=locate]");
        const QJsonObject view = anna.Ask({{"view", true}});
        EXPECT_EQ(view["name"], "问题视口");
        EXPECT_EQ(view["marked"], QJsonArray{"喷头"});

        anna.Select("喷头");
        anna.Fill("重命名", {{"名称", "侧喷头"}}, "确定");
        anna.Menu("hostRenameCmd");
        Publish(anna);
    }

    void BoUpdatesTheLinkAndSaves()
    {
        bo.ShowView("links");
        bo.Click("[data-link][data-name=喷淋] [data-action=update]");
        // Contains compares whole entries of the list, so 侧喷头 does not count as 喷头 although it
        // ends with it. Both halves together show a rename and not a second element.
        EXPECT_THAT(bo.ElementNames(), AllOf(Contains("侧喷头"), Not(Contains("喷头"))));
        bo.ShowView("workUnits");
        bo.Click("[data-action=save]");
        bo.WaitForJobs();
    }

    static void ExpectSameAfterRestart(Person& person, const QString& workUnit)
    {
        const QStringList left = person.ElementNames();
        person.Quit();
        person.LogInAndEnterProject();
        Open(person, workUnit);
        EXPECT_TRUE(person.Sees("[data-role=open-work-unit]", "编辑中"));
        EXPECT_EQ(person.ElementNames(), left);
        person.ShowView("issues");
        EXPECT_TRUE(person.Sees("[data-issue]", "喷头碰风管"));
    }

    Person anna{demo::Designer1};
    Person bo{demo::Designer2};
};

} // namespace

TEST_F(TwoPeople, WorkTogetherFromANewWorkUnitToAnAnsweredIssue)
{
    // An ASSERT inside a helper only returns from that helper. The wrapper stops the test as well,
    // so that no later step runs on a work unit, link or issue that was never made.
    ASSERT_NO_FATAL_FAILURE(AnnaStartsAWorkUnitWithANewLevel());
    ASSERT_NO_FATAL_FAILURE(BoCannotEditItAndLinksIt());
    ASSERT_NO_FATAL_FAILURE(BoRaisesAnIssueOnALinkedElement());
    AnnaLocatesItAndPublishesAChange();
    BoUpdatesTheLinkAndSaves();

    ExpectSameAfterRestart(anna, "喷淋");
    ExpectSameAfterRestart(bo, "风管");
    bo.ShowView("links");
    // The first publication was V1, the renamed sprinkler made V2, and the restart must bring back
    // the updated link.
    EXPECT_TRUE(bo.Sees("[data-link][data-name=喷淋]", "V2"));
}
