#include "Person.h"

#include <support/AddinTest.h>
#include <support/BusyStore.h>

using namespace support;
using namespace testing;
using journeys::Person;

namespace {

/// One whose permission a colleague takes, with the settings as they come, worked only through what a person has:
/// the menus, the dialogs and the page of a host of their own.
class TakenPermission : public Test
{
protected:
    TakenPermission() { Sandbox::FillStore(); }

    void OpenPipes(const QString& expected)
    {
        anna.ShowView("workUnits");
        anna.Click("[data-name=管道] [data-action=open]");
        ASSERT_TRUE(anna.Sees(OpenCard, expected));
    }

    void BoTakesThePipes()
    {
        bo.Answer("重复打开提醒", "解除编辑状态");
        bo.Answer("解除编辑状态提醒", "解除编辑");
        ASSERT_EQ(bo.Open(demo::Pipes), replies::Ok);
    }

    void AnnaAddsAValve()
    {
        anna.Fill("添加构件", {{"名称", "未送出的阀门"}}, "确定");
        anna.Menu("hostAddComponentCmd");
    }

    static constexpr char OpenCard[] = "[data-role=open-work-unit]";
    Person anna{demo::Designer1};
    Colleague bo;
};

} // namespace

// Automatic caching is off by default, so only the document held the edit when the save was refused.
TEST_F(TakenPermission, TheEditOfARefusedSaveIsFoundAfterAQuitAndAReopen)
{
    anna.LogInAndEnterProject();
    ASSERT_NO_FATAL_FAILURE(OpenPipes("编辑中"));
    AnnaAddsAValve();
    ASSERT_NO_FATAL_FAILURE(BoTakesThePipes());

    anna.Answer("保存失败", "确定");
    anna.Click("[data-action=save]");
    EXPECT_TRUE(anna.Sees(OpenCard, "只读"));
    EXPECT_THAT(anna.Events("prompt").filter("未获得编辑权限"), SizeIs(1));
    EXPECT_THAT(anna.Events("notice").filter("找回的副本"), SizeIs(1))
        << anna.Events("notice").join('\n').toStdString();

    // 文件 › 退出 asks nothing, since the edit is kept: an unexpected prompt would fail the story.
    const int prompts = anna.Events("prompt").size();
    anna.Menu("riCloseApplication");
    anna.WaitForEnd();
    EXPECT_EQ(anna.Events("prompt").size(), prompts) << anna.Events("prompt").join('\n').toStdString();

    anna.LogInAndEnterProject();
    anna.Answer("重复打开提醒", "只读打开");
    ASSERT_NO_FATAL_FAILURE(OpenPipes("只读"));
    EXPECT_THAT(anna.ElementNames(), Not(Contains("未送出的阀门")));
    anna.ShowView("transfers");
    EXPECT_TRUE(anna.Sees("[data-rescued]", "管道-"));

    anna.Ask({{"submenu", "找回的副本"}, {"item", "管道-"}});
    EXPECT_THAT(anna.ElementNames(), Contains("未送出的阀门"));
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), bo.Account());
}

// Once the colleague had closed the work unit again, nobody held the permission, and 保存 only said that it had none:
// the window stayed editable, nothing was kept, and every road out refused or dropped the edit.
TEST_F(TakenPermission, AfterTheColleagueHasClosedItASaveKeepsTheEditAndStoresNothing)
{
    const struct
    {
        const char* colleague;
        bool saves;
        const char* valve;
        const char* reason;
    } stories[] = {
        {"closes it unsaved", false, "未送出的阀门", "本应用程序的编辑权限已被解除"},
        {"saves and closes it", true, "又一个阀门", "云端已有更新的版本"},
    };
    anna.LogInAndEnterProject();
    int kept = 0;
    for (const auto& [colleague, saves, valve, reason] : stories) {
        SCOPED_TRACE(colleague);
        ASSERT_NO_FATAL_FAILURE(OpenPipes("编辑中"));
        anna.Fill("添加构件", {{"名称", valve}}, "确定");
        anna.Menu("hostAddComponentCmd");
        ASSERT_NO_FATAL_FAILURE(BoTakesThePipes());
        if (saves) {
            bo.AddComponent("同事的阀门");
            bo.Save();
        }
        bo.Run("veskCloseDatasetCommand");
        ASSERT_EQ(rox::admin::HolderOf(demo::Pipes), "");
        const size_t versions = rox::admin::GetVersions(demo::Pipes).size();

        anna.Answer("保存失败", "确定");
        anna.Click("[data-action=save]");
        EXPECT_TRUE(anna.Sees(OpenCard, "只读"));
        EXPECT_THAT(anna.Events("prompt").filter("未获得编辑权限"), SizeIs(++kept));
        EXPECT_THAT(anna.Events("notice").filter("找回的副本"), SizeIs(kept))
            << anna.Events("notice").join('\n').toStdString();
        EXPECT_EQ(rox::admin::GetVersions(demo::Pipes).size(), versions);
        EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");
        anna.ShowView("transfers");
        EXPECT_TRUE(anna.Sees("[data-rescued] [data-role=reason]", reason));

        anna.Ask({{"submenu", "找回的副本"}, {"item", "管道-"}});
        EXPECT_THAT(anna.ElementNames(), Contains(valve));
        anna.Menu("joCloseProjectCmd");
    }
}
