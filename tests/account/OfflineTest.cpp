/*
 * Drives the offline, automatic-caching and network-indicator commands through their real dialogs,
 * then checks the notices, the application's switches and the open document. A dialog's answer is
 * queued in prompts before the Run that raises it, so the order of Expect and Run matters
 * throughout. ExpectToFlip queues the answer for the two checkbox dialogs, and Click sends mouse
 * events to the trees of the offline list.
 */
#include "support/AddinTest.h"

#include <rox/IApplication.h>
#include <tund/IDocumentManager.h>
#include <zelt/ToolDefinitionManager.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

using namespace support;
using namespace testing;

namespace {

constexpr wchar_t AutoCacheCommand[] = L"veskCollaborationAutoCacheSettingCommand";

class Offline : public AddinTest
{
protected:
    /// Finds the dialog's box in one state, flips it, and presses the button.
    void ExpectToFlip(const QString& title, bool wasChecked, const QString& button = "保存")
    {
        // The lambda copies its captures because it runs during a later Run, after this call and
        // its parameters are gone.
        prompts.Expect(title).Do([=](QWidget& dialog) {
            auto* box = dialog.findChild<QCheckBox*>();
            EXPECT_EQ(box->isChecked(), wasChecked);
            const auto* hint = dialog.findChild<QLabel*>("label");
            // The label must be at least as wide as its text wants to be, or the hint would be cut
            // off.
            EXPECT_LE(hint->sizeHint().width(), hint->width());
            box->click();
            EXPECT_TRUE(Press(dialog, button));
        });
    }

    /// Through the window, as only that tells the application which buttons are down.
    static void Click(QTreeWidget& tree, QTreeWidgetItem* item, Qt::MouseButton button)
    {
        // A missing item ends only this helper, before its rectangle is needed; the calling test
        // carries on with its next step.
        ASSERT_TRUE(item);
        // The item's rectangle is in viewport coordinates while the click goes to the top-level
        // window, so the point has to be mapped.
        const QPoint position = tree.viewport()->mapTo(tree.window(), tree.visualItemRect(item).center());
        QTest::mouseClick(tree.window()->windowHandle(), button, {}, position);
    }
};

} // namespace

TEST_F(Offline, ACachedWorkUnitOpensReadOnlyFromTheList)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    // Read while the document is still open: the name finds the entry in the list later and is
    // compared again at the end.
    const std::wstring name = Document().GetName();
    tund::IDocumentManager::Get()->CloseCurrentDocument();

    // A checked box means online, so unchecking it and saving is what turns offline mode on.
    ExpectToFlip("离线设置", true);
    Run(L"veskOfflineSettingCommand");
    EXPECT_EQ(record.notices.last(), "您已开启离线模式");

    prompts.Expect("离线登录管理").Do([&](QWidget& dialog) {
        auto& accounts = *dialog.findChild<QTreeWidget*>("treeWidget_account");
        auto& workUnits = *dialog.findChild<QTreeWidget*>("treeWidget_dsInfo");
        Click(accounts, accounts.topLevelItem(0), Qt::LeftButton);
        // Rows under a collapsed parent have no visible rectangle to click on.
        workUnits.expandAll();
        Screenshot(dialog, "offline-list");

        // With no match, value(0) gives a null item instead of reading past the end, and Click
        // reports it.
        QTreeWidgetItem* workUnit = workUnits.findItems(QString::fromStdWString(name), Qt::MatchRecursive).value(0);
        Click(workUnits, workUnit, Qt::LeftButton);
        // The top-level row must offer no menu. This is checked before the work unit is
        // right-clicked, because findChild would then find that menu as well.
        Click(workUnits, workUnits.topLevelItem(0), Qt::RightButton);
        EXPECT_FALSE(dialog.findChild<QMenu*>());

        Click(workUnits, workUnit, Qt::RightButton);
        // If no menu came up, the step is skipped so that the dialog can still be closed; the
        // checks after the command then show the failure.
        if (auto* menu = dialog.findChild<QMenu*>())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        EXPECT_TRUE(Press(dialog, "关闭"));
    });
    prompts.Expect("是否打开工作单元").Press("确定");
    Run(L"veskOfflineLoadCommand");

    EXPECT_EQ(Document().GetName(), name);
    EXPECT_TRUE(Document().IsReadOnly());
    // Opening the cached copy must not make anyone the holder of the work unit.
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");
}

TEST_F(Offline, OnlySavingSwitchesTheMode)
{
    rox::IApplication::Get()->SetOnline(false);
    // The box is flipped here too, but leaving with the cancel button must drop the change.
    ExpectToFlip("离线设置", false, "取消");
    Run(L"veskOfflineSettingCommand");
    EXPECT_FALSE(rox::IApplication::Get()->IsOnline());

    ExpectToFlip("离线设置", false);
    Run(L"veskOfflineSettingCommand");
    EXPECT_TRUE(rox::IApplication::Get()->IsOnline());
    // Exactly one notice for two runs shows that the cancelled one announced nothing.
    EXPECT_THAT(record.notices, ElementsAre("您已关闭离线模式"));
}

TEST_F(Offline, AutomaticCachingIsSwitchedOnceTheWorkUnitIsSaved)
{
    Run(L"QuickStartCollaborationProjectCommand");
    // The document has not been saved yet, so the command first asks for that; cancelling ends it
    // without a settings dialog.
    prompts.Expect("请先保存工作单元后，再体验该功能").Press("取消");
    Run(AutoCacheCommand);

    prompts.Expect("请先保存工作单元后，再体验该功能").Press("保存至个人设计");
    prompts.Expect("保存工作单元").Do([](QWidget& form) {
        // All the form's text fields get the same text, so the test need not know which one holds
        // the name.
        for (QLineEdit* field : form.findChildren<QLineEdit*>())
            field->setText("给排水");
        EXPECT_TRUE(Press(form, "确定"));
    });
    Run(AutoCacheCommand);
    ASSERT_TRUE(WaitForJobs());

    // Sets a known start, so the dialog must open unchecked. The second flip expects a checked box
    // and so proves that the first was stored.
    rox::IApplication::Get()->SetAutoCache(false);
    ExpectToFlip("自动缓存设置", false);
    Run(AutoCacheCommand);
    EXPECT_TRUE(rox::IApplication::Get()->GetAutoCache());
    EXPECT_EQ(record.notices.last(), "您已开启自动缓存，系统将自动缓存您的每一步操作");

    ExpectToFlip("自动缓存设置", true);
    Run(AutoCacheCommand);
    EXPECT_EQ(record.notices.last(), "您已关闭自动缓存，请您及时保存或提交工作单元，以防数据丢失");
}

TEST_F(Offline, TheIndicatorFollowsTheNetworkWhileAWorkUnitIsOpen)
{
    EXPECT_FALSE(IsOffered(L"NetworkIndicatorCommand"));
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    EXPECT_TRUE(IsOffered(L"NetworkIndicatorCommand"));

    auto* tool = zelt::ToolDefinitionManager::get()->toolDefinitionBy(L"NetworkIndicatorCommand");
    const QAction& button = *dynamic_cast<zelt::ButtonToolDefinition&>(*tool).buttonControl();
    for (const auto& [down, text] : {std::pair(true, "网络连接断开"), std::pair(false, "网络已连接")}) {
        // Without clearing, the push from the first round would still be there and the second
        // round would count two instead of one.
        page.pushes.clear();
        rox::Faults::SetNetworkDown(down);
        EXPECT_TRUE(WaitFor([&] { return page.Pushed("checknetwork").size() == 1; }));
        EXPECT_EQ(button.text(), text);
        EXPECT_FALSE(button.icon().isNull());
    }
}
