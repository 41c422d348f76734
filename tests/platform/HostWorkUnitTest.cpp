/*
 * Opens the demo work unit in the host window and checks what the window makes of it: the
 * browser's rows, the shapes on the canvas, the questions asked on closing and the recent list.
 * The fixture opens the unit through the page and updates the window before a test begins. Tests
 * then edit the document, answer prompts registered beforehand and look at the window or the cloud
 * document.
 */
#include <host/Application.h>
#include <host/View/ViewCanvas.h>
#include <host/Window/Browser.h>
#include <host/Window/MainWindow.h>
#include <support/AddinTest.h>
#include <tund/IDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/Component.h>
#include <yel/IGridNew.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QTabBar>

using namespace support;

namespace {

class HostWorkUnit : public AddinTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the page and the application used below come from it.
        AddinTest::SetUp();
        ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
        Window().Update();
    }

    host::MainWindow& Window() { return application->GetWindow(); }
};

} // namespace

TEST_F(HostWorkUnit, ShowsTheDemosLevelsGridsAndComponents)
{
    const QStringList rows = VisibleText(*Window().findChild<host::Browser*>()).split('\n');
    for (const char* name : {"1F", "2F", "1", "A"})
        EXPECT_TRUE(rows.contains(name)) << name;

    const host::ViewCanvas* canvas = host::ViewCanvas::Of(*tund::IUiDocumentViewManager::Get()->GetCurrentUiView());
    Screenshot(Window(), "host-work-unit");
    // The image is dropped; grabbing it makes the viewport paint before its items are counted.
    canvas->viewport()->grab();
    int grids = 0;
    int components = 0;
    for (const QGraphicsItem* item : canvas->items(canvas->viewport()->rect())) {
        const tund::ElementId id = static_cast<const host::ShapeItem*>(item)->GetElementId();
        // GetElement answers null when the element is not of the type asked for, so each
        // comparison adds 0 or 1.
        grids += Document().GetElement<yel::IGridNew>(id) != nullptr;
        components += Document().GetElement<vesk::Component>(id) != nullptr;
    }
    EXPECT_GT(grids, 0);
    EXPECT_GT(components, 0);

    ASSERT_TRUE(Press(Window(), "连接网络"));
    EXPECT_TRUE(FindButton(Window(), "网络连接断开"));
}

TEST_F(HostWorkUnit, TheWindowStaysUntilASavedEditHasReachedTheCloud)
{
    AddComponent(Document(), L"新管");
    // With jobs held the saved edit cannot reach the cloud, so the first close asks about saving
    // and the second about the upload, and both leave the window open.
    rox::Faults::HoldJobs(true);
    prompts.Expect("有未保存的修改").Press("保存");
    EXPECT_FALSE(Window().close());
    prompts.Expect("上传").Press("确定");
    EXPECT_FALSE(Window().close());

    rox::Faults::HoldJobs(false);
    ASSERT_TRUE(WaitForJobs());
    EXPECT_TRUE(Window().close());
    EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), L"新管"));
}

TEST_F(HostWorkUnit, ClosingItsLastTabAsksAndTheRecentListOpensItAgain)
{
    AddComponent(Document(), L"新管");
    const QTabBar& tabs = *Window().findChild<QTabBar*>();
    auto* closeButton = qobject_cast<QAbstractButton*>(tabs.tabButton(0, QTabBar::RightSide));
    prompts.Expect("关闭工作单元提示").Press("直接关闭");
    closeButton->click();
    ASSERT_FALSE(HasDocument());

    auto* recent = Window().findChild<QListWidget*>("recentList");
    ASSERT_EQ(recent->count(), 1);
    Screenshot(Window(), "host-recent");
    // Choosing the row and pressing Return opens the unit by keyboard, and the page must be told
    // of the success.
    recent->setCurrentRow(0);
    QTest::keyClick(recent, Qt::Key_Return);
    ASSERT_TRUE(HasDocument());
    EXPECT_EQ(page.Pushed("openedlatelyworkunit").at(0)["status"].toString(), "success");
}
