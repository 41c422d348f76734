/*
 * Drives the host's main window inside the test process, with real widgets, synthetic mouse and
 * key events and a model file written anew for each fixture. Clicks are given in model coordinates
 * and turned into pixels through the current view's camera. Dialogs are answered by expectations
 * that a test registers before the action that opens them. Results are read from the document, the
 * selection, the widgets or the saved file. The tests of the naming and elevation rules call plain
 * functions and need no window.
 */
#include <host/Application.h>
#include <host/Commands/Editing.h>
#include <host/Commands/HostCommand.h>
#include <host/View/ViewCanvas.h>
#include <host/Window/Browser.h>
#include <host/Window/MainWindow.h>
#include <host/Window/PropertyPanel.h>
#include <support/Models.h>
#include <support/Prompts.h>
#include <support/Sandbox.h>
#include <support/SmallDisk.h>
#include <support/Wait.h>
#include <support/Widgets.h>
#include <tund/FileSystem.h>
#include <tund/HostEvents.h>
#include <tund/IAction.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/Component.h>
#include <yel/ICoordinate.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>
#include <zelt/Announcement.h>

#include <os/DiskSpace.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <gmock/gmock.h>

using support::FindByName;
using support::Sandbox;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using tund::Vector3d;

namespace {

/// Two storeys, three grids 6 m apart, a floor and a pipe on it.
QString WriteModel()
{
    // This document is separate from the one the host shows; the two meet through the file alone.
    const auto document = tund::IDocument::Create(L"样例");
    const tund::ElementId ground = yel::LevelUtils::CreateLevelWithPlanView(document.get(), L"1F", 0)->GetElementId();
    yel::LevelUtils::CreateLevelWithPlanView(document.get(), L"2F", 3'600);
    for (const int index : {0, 1, 2}) {
        // Grids 1, 2 and 3 stand at x = 0, 6000 and 12000. They run from y = -2000 to 16000, past
        // the slab's edge at 12000, so there are places where a click meets a grid and no slab.
        const double x = 6'000 * index;
        document->CreateElement<yel::IGridNew>(std::to_wstring(index + 1), yel::Datum::Ends{{x, -2'000}, {x, 16'000}});
    }
    // The clicks at (3000, 3200) in the tests below aim at the middle of this box.
    document->CreateElement<vesk::Component>(tund::UniIdentity(L"Pipe"), L"给水管",
                                             tund::Box3d{{1'000, 3'000, 2'500}, {5'000, 3'400, 2'900}}, ground);
    document->CreateElement<vesk::Component>(tund::UniIdentity(L"Slab"), L"楼板",
                                             tund::Box3d{{0, 0, -200}, {12'000, 12'000, 0}}, ground);
    document->CreateElement<tund::IModelView>(tund::ViewTypeNames::ThreeD, L"三维",
                                              tund::Camera::Looking({1, 1, -1}, {0, 0, 1}));
    const QString path = Sandbox::Path("样例.vesk");
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(document->WriteFile(path.toStdWString()));
    return path;
}

/// The host alone, on a local document.
class Host : public testing::Test
{
protected:
    // The members below are initialized before this body runs, so the file is written and the
    // window exists by now. Passing the path keeps the command from asking for one, and the wait
    // is there because clicks need a window that is laid out and shown.
    Host()
    {
        host::RunCommand(L"joOpenProjectCmd", {{L"filepath", path.toStdWString()}});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // These three look up what is current at each call, so they follow a change of view or
    // document. They dereference without a check and need an open document; tests that close it
    // ask ShownDocument() instead.
    static tund::IDocument& Document() { return *host::ShownDocument(); }
    static tund::IUiView& View() { return *tund::IUiDocumentViewManager::Get()->GetCurrentUiView(); }
    static host::ViewCanvas& Canvas() { return *host::ViewCanvas::Of(View()); }

    static void Click(const Vector3d& point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(View().GetWindow(), Qt::LeftButton, modifiers, Canvas().ToScreen(point));
    }

    static void Drag(Qt::MouseButton button, const Vector3d& from, const Vector3d& to)
    {
        // Both ends are turned into pixels before the button goes down, because a pan moves the
        // camera and the same model point would then land elsewhere.
        const QPoint end = Canvas().ToScreen(to);
        QTest::mousePress(View().GetWindow(), button, {}, Canvas().ToScreen(from));
        // The held button goes into the event's set of pressed buttons, while the button that
        // caused the event is none, which is how Qt describes a move during a drag.
        QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, button, {});
        QApplication::sendEvent(View().GetWindow(), &move);
        QTest::mouseRelease(View().GetWindow(), button, {}, end);
    }

    // Keeps the order in which the selection hands out its ids, since the tests check that order
    // as well.
    static std::vector<std::wstring> Selected()
    {
        std::vector<std::wstring> names;
        for (const tund::ElementId id : tund::ISelection::Get()->GetElementIds())
            names.push_back(Document().GetElement(id)->GetName());
        return names;
    }

    void Press(const QString& button)
    {
        // Lets pending updates reach the buttons before one is looked up and pressed.
        QCoreApplication::processEvents();
        ASSERT_TRUE(support::Press(window, button)) << button.toStdString();
    }

    void ClickInBrowser(const QString& row)
    {
        QCoreApplication::processEvents();
        auto* browser = window.findChild<host::Browser*>();
        // MatchRecursive alone means an exact match at any depth. The first hit is taken, so the
        // row must exist and its text should be unique.
        const QTreeWidgetItem* item = browser->findItems(row, Qt::MatchRecursive).at(0);
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the browser itself.
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->visualItemRect(item).center());
    }

    /// Fills in a tool's form, field by field, and confirms it.
    void ExpectForm(const QString& text, const QVariantMap& values)
    {
        // Call this before the Press that opens the form. The values are captured by copy, because
        // the handler runs after the caller's temporary map is gone.
        prompts.Expect(text).Do([values](QWidget& form) {
            // Fields that are not named keep what the form proposed, so an empty map accepts the
            // proposal as it stands. A key has to be the object name of a spin box or a line edit.
            for (const QString& name : values.keys()) {
                if (auto* number = form.findChild<QDoubleSpinBox*>(name))
                    number->setValue(values[name].toDouble());
                else
                    form.findChild<QLineEdit*>(name)->setText(values[name].toString());
            }
            EXPECT_TRUE(support::Press(form, "确定"));
        });
    }

    // The order of these members counts: the file comes first because the constructor opens it,
    // and the application is declared after the prompts so that it is destroyed before them.
    const QString path = WriteModel();
    support::Prompts prompts;
    // The callbacks are stubs that do nothing; the one with a result accepts whatever it is given.
    host::Application application{{[] {}, [] {}, [](const wchar_t*, const vesk::AppVersion*) { return true; }, [] {}}};
    host::MainWindow& window = application.GetWindow();
};

} // namespace

TEST_F(Host, SelectsByClickCtrlClickAndBandInAStableOrder)
{
    // This point lies on the slab as well, and the pipe has to win.
    Click({3'000, 3'200});
    EXPECT_THAT(Selected(), ElementsAre(L"给水管"));
    // The panel follows the selection with a delay, hence the wait. The text is the size of the
    // pipe's box: 5000 - 1000, 3400 - 3000 and 2900 - 2500.
    EXPECT_TRUE(support::WaitFor(
        [&] { return support::VisibleText(*window.findChild<host::PropertyPanel*>()).contains("4000, 400, 400"); }));
    support::Screenshot(window, "host-plan");

    // Grid 3 is hit beyond the slab, grid 2 on top of it and then the slab alone. The expected
    // order is that of the clicks, not that of creation, which would put 2 before 3.
    Click({12'000, 14'000});
    Click({6'000, 8'000}, Qt::ControlModifier);
    Click({3'000, 8'000}, Qt::ControlModifier);
    EXPECT_THAT(Selected(), ElementsAre(L"3", L"2", L"楼板"));
    // A second Ctrl-click takes the grid out again and leaves the order of the others alone.
    Click({6'000, 8'000}, Qt::ControlModifier);
    EXPECT_THAT(Selected(), ElementsAre(L"3", L"楼板"));

    // The band is drawn leftwards over x 4000 to 8000 and y 2000 to 5000. It crosses grid 2 and
    // covers just the end of the pipe, and both are taken; the slab, which surrounds the band, is
    // not. The earlier selection is replaced.
    Drag(Qt::LeftButton, {8'000, 5'000}, {4'000, 2'000});
    EXPECT_THAT(Selected(), ElementsAre(L"2", L"给水管"));
    // Beyond grid 3 and the slab there is nothing to hit, and a plain click there clears the
    // selection.
    Click({15'000, 14'000});
    EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(Host, ThePropertiesOfTheSelectionShowWhole)
{
    FindByName(Document(), L"给水管")->SetParameter(vesk::StandardCodeParameter, L"30020100");
    auto* properties = window.findChild<host::PropertyPanel*>();
    const auto expectWhole = [&](int rows) {
        // Brings the panel up to date at once, so that the rows below belong to the current
        // selection.
        window.Update();
        ASSERT_EQ(properties->topLevelItemCount(), rows);
        const QRect shown = properties->viewport()->rect();
        for (int row = 0; row < rows; ++row) {
            const QTreeWidgetItem* item = properties->topLevelItem(row);
            EXPECT_TRUE(shown.contains(properties->visualItemRect(item))) << item->text(0).toStdString();
            for (const int column : {0, 1}) {
                // Strictly less, so a text that fills its column to the last pixel counts as cut
                // off.
                EXPECT_LT(properties->fontMetrics().horizontalAdvance(item->text(column)),
                          properties->columnWidth(column))
                    << item->text(column).toStdString();
            }
        }
    };

    expectWhole(3);
    Click({3'000, 3'200});
    expectWhole(6);
    support::Screenshot(window, "host-properties");
}

TEST_F(Host, PansAndZoomsThroughTheCameraAndOpensViewsFromTheBrowser)
{
    const Vector3d grabbed{3'000, 3'000};
    // Taken before the drag: afterwards the same model point has another place on the screen,
    // while the grabbed one must have arrived at this pixel. The few pixels of tolerance allow for
    // rounding.
    const QPoint dropped = Canvas().ToScreen({9'000, 6'000});
    Drag(Qt::RightButton, grabbed, {9'000, 6'000});
    EXPECT_LE((Canvas().ToScreen(grabbed) - dropped).manhattanLength(), 3);

    const double zoom = View().GetCamera().zoom;
    // 120 is one notch of a usual wheel. The event sits on the dropped pixel, so the point under
    // the cursor has to stay there while the zoom changes.
    QWheelEvent wheel(dropped, {}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View().GetWindow(), &wheel);
    EXPECT_LT(View().GetCamera().zoom, zoom);
    EXPECT_LE((Canvas().ToScreen(grabbed) - dropped).manhattanLength(), 5);

    // Opening another view changes what View() and Canvas() return from here on.
    ClickInBrowser("三维");
    EXPECT_EQ(View().GetModelView()->GetName(), L"三维");
    Press("缩放至全部");
    for (const Vector3d& corner : FindByName(Document(), L"楼板")->GetBoundingBox().GetCorners())
        EXPECT_TRUE(View().GetWindow()->rect().contains(Canvas().ToScreen(corner)));

    // Grabbed before the theme changes; the pixel close to the corner is compared as background.
    const QImage light = View().GetWindow()->grab().toImage();
    window.findChild<QAction*>("darkTheme")->trigger();
    QCoreApplication::processEvents();
    EXPECT_LT(qGray(View().GetWindow()->grab().toImage().pixel(2, 2)), qGray(light.pixel(2, 2)));
    support::Screenshot(window, "host-3d-dark");
}

TEST_F(Host, AViewOpensShowingAllThatItHoldsUntilItsCameraIsMoved)
{
    // The camera stands 60 m to the side of the model, so the view would look empty if it opened
    // with it unchanged.
    const tund::Camera away = tund::Camera::Looking({0, 1, 0}, {0, 0, 1}, {60'000, 0, 0});
    Document().CreateElement<tund::IModelView>(tund::ViewTypeNames::Section, L"剖面1", away);
    // The view was created behind the window's back, and its row must be in the browser before it
    // can be clicked.
    window.Update();
    ClickInBrowser("剖面1");
    ASSERT_EQ(View().GetModelView()->GetName(), L"剖面1");

    const auto shown = [&] {
        const QRect window = Canvas().viewport()->rect();
        int outside = 0;
        // Maps each item's bounds into the viewport and counts those that stick out. The minimum
        // number of items keeps a scene that is still empty from passing as fully shown.
        for (const QGraphicsItem* item : Canvas().scene()->items())
            outside += !window.contains(
                item->deviceTransform(Canvas().viewportTransform()).mapRect(item->boundingRect()).toRect());
        return Canvas().scene()->items().size() > 6 && outside == 0;
    };
    EXPECT_TRUE(support::WaitFor(shown));
    support::Screenshot(window, "host-section");

    // Setting the camera counts as moving it, so the resize below must no longer fit the view to
    // its content.
    View().SetCamera(away);
    const int width = Canvas().width();
    window.resize(window.width() - 200, window.height());
    // Waits until the narrower size has reached the canvas; checked any earlier, the camera would
    // be unchanged for the wrong reason.
    EXPECT_TRUE(support::WaitFor([&] { return Canvas().width() < width; }));
    EXPECT_TRUE(tund::Vector3dUtils::IsEqual(View().GetCamera().position, away.position, 1));
}

TEST_F(Host, ARunningActionGetsTheMouseInModelCoordinatesUntilEscape)
{
    // Writes into a vector of the test, because the action itself belongs to the stack and ends
    // with Escape. Each handler returns true to mark the event as handled.
    struct Recorder : tund::IAction
    {
        explicit Recorder(std::vector<Vector3d>& points)
            : points(points)
        {}
        bool OnLButtonDown(tund::IUiView*, const Vector3d& point) override { return Keep(point); }
        bool OnMovePoint(tund::IUiView*, const Vector3d& point) override { return Keep(point); }
        bool OnLButtonUp(tund::IUiView*, const Vector3d& point) override { return Keep(point); }
        bool Keep(const Vector3d& point)
        {
            points.push_back(point);
            return true;
        }
        std::vector<Vector3d>& points;
    };

    std::vector<Vector3d> points;
    tund::ActionStack::Get()->Start(tund::MakeOwner<Recorder>(points));
    Drag(Qt::LeftButton, {3'000, 3'200}, {9'000, 5'000});
    // Press, move and release give one point each. They went through whole pixels, so they come
    // back with a tolerance of 100.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(tund::Vector3dUtils::IsEqual(points[0], {3'000, 3'200}, 100));
    EXPECT_TRUE(tund::Vector3dUtils::IsEqual(points[2], {9'000, 5'000}, 100));
    // The drag began on the pipe, which it would have selected had the events gone past the
    // action.
    EXPECT_THAT(Selected(), IsEmpty());

    QTest::keyClick(View().GetWindow(), Qt::Key_Escape);
    EXPECT_TRUE(tund::ActionStack::Get()->IsEmpty());
}

TEST_F(Host, EachToolMakesOneUndoStepAndARefusedFormNone)
{
    const size_t count = Document().GetAllElements().size();

    ExpectForm("添加标高", {{"名称", "2F"}});
    // The refused name brings the form back with this text, so one press of the button needs two
    // expectations, in this order.
    ExpectForm("名称“2F”已存在", {{"名称", "屋面"}, {"高度", 7'500}});
    Press("添加标高");
    // Accepts the proposal unchanged: name 4 at x = 18000, one step of 6000 beyond grid 3.
    ExpectForm("添加轴线", {});
    Press("添加轴线");
    // A size of zero is refused and the form is then cancelled, so this tool must be missing from
    // the undo names below.
    ExpectForm("添加构件", {{"尺寸 X", 0}});
    prompts.Expect("尺寸须大于 0").Press("取消");
    Press("添加构件");
    EXPECT_EQ(FindByName<yel::ILevel>(Document(), L"屋面")->GetElevation(), 7'500);
    EXPECT_EQ(FindByName<yel::IGridNew>(Document(), L"4")->GetEnds().start.x, 18'000);

    Click({3'000, 3'200});
    // Moves the pipe from y 3000 to 5000, which puts its middle at 5200, where the later click
    // looks for it.
    ExpectForm("移动", {{"位移 Y", 2'000}});
    Press("移动");
    // The spaces around the name must be gone in the result.
    ExpectForm("重命名", {{"名称", " 排水管 "}});
    Press("重命名");
    Click({3'000, 5'200});
    EXPECT_THAT(Selected(), ElementsAre(L"排水管"));
    Press("删除");
    EXPECT_THAT(Document().GetUndoNames(), ElementsAre(L"添加标高", L"添加轴线", L"移动", L"重命名", L"删除"));

    // Five steps for five names; afterwards the elements, the pipe's place and the disabled undo
    // action must all be as at the start.
    for (int step = 0; step < 5; ++step)
        Press("撤销");
    EXPECT_EQ(Document().GetAllElements().size(), count);
    EXPECT_EQ(FindByName(Document(), L"给水管")->GetBoundingBox().min.y, 3'000);
    EXPECT_FALSE(window.FindAction(L"hostUndoCmd")->isEnabled());
}

TEST_F(Host, AddingALevelProposesTheNextStorey)
{
    // Lies 150 below 2F and must not be taken for a storey of its own. The proposal is 3600 +
    // (3600 - 0) = 7200, not a value derived from 3450.
    yel::LevelUtils::CreateLevelWithPlanView(&Document(), L"2F结构", 3'450);
    prompts.Expect("添加标高").Do([](QWidget& form) {
        EXPECT_EQ(form.findChild<QLineEdit*>("名称")->text(), "3F");
        EXPECT_TRUE(support::Press(form, "确定"));
    });
    Press("添加标高");
    EXPECT_EQ(FindByName<yel::ILevel>(Document(), L"3F")->GetElevation(), 7'200);
}

TEST_F(Host, NoticesCoverNoControl)
{
    const auto expectClear = [this](const std::string& page) {
        // Three at once, so that the stack of notices is checked and not just its first place.
        for (int count = 0; count < 3; ++count)
            zelt::PostAnnouncement(L"数据处理完成，可在【协同面板】查看上传进度", zelt::AnnouncementLevel::Success);
        const auto toasts = window.findChildren<QWidget*>("toast");
        ASSERT_EQ(toasts.size(), 3) << page;
        std::vector<QRect> notices;
        for (const QWidget* toast : toasts) {
            notices.push_back(toast->geometry());
            EXPECT_TRUE(window.geometry().contains(notices.back())) << page;
        }
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            const bool isControl = qobject_cast<const QAbstractButton*>(control) ||
                                   qobject_cast<const QAbstractItemView*>(control) ||
                                   qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTabBar*>(control) ||
                                   qobject_cast<const QToolBar*>(control) || qobject_cast<const QMenuBar*>(control);
            // Hidden controls cannot be covered, and those that are windows themselves are left
            // out.
            if (!isControl || !control->isVisible() || control->isWindow())
                continue;
            // The notices' rectangles are in screen coordinates, so the control's corner is mapped
            // there before the two are compared.
            const QRect place(control->mapToGlobal(QPoint()), control->size());
            for (const QRect& notice : notices)
                EXPECT_FALSE(place.intersects(notice)) << page << ": " << control->metaObject()->className() << ' '
                                                       << support::VisibleText(*control).toStdString();
        }
        support::Screenshot(window, "notices-" + QString::fromStdString(page));
        // Removes the notices at once, or the second page would find six instead of three.
        qDeleteAll(toasts);
    };
    expectClear("document");
    // The document has no edits, so closing it asks nothing and leads to the start page, whose
    // controls lie elsewhere.
    host::RunCommand(L"joCloseProjectCmd");
    ASSERT_FALSE(host::ShownDocument());
    expectClear("start");
}

TEST_F(Host, AddingAGridProposesTheNextOfTheLastRowBeyondIt)
{
    // Adds lettered grids after the numbered ones, so the proposal has to be C and not 4. It lies
    // 6000 beyond B although A and B are 12000 apart.
    for (const auto& [name, y] : {std::pair(L"A", 0.0), std::pair(L"B", 12'000.0)})
        Document().CreateElement<yel::IGridNew>(name, yel::Datum::Ends{{-2'000, y}, {14'000, y}});
    prompts.Expect("添加轴线").Do([](QWidget& form) {
        EXPECT_EQ(form.findChild<QLineEdit*>("名称")->text(), "C");
        EXPECT_TRUE(support::Press(form, "确定"));
    });
    Press("添加轴线");
    const yel::IGridNew* added = FindByName<yel::IGridNew>(Document(), L"C");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetEnds().start.y, 18'000);
    EXPECT_EQ(added->GetEnds().end.y, 18'000);
}

TEST(NextStoreyName, FollowsTheHighestStoreyInItsForm)
{
    // The highest number counts, not the last entry: 1F, 3F, 2F gives 4F. The form is kept, be it
    // a suffix (2F结构 gives 3F结构) or leading zeros (F09 gives F10). Names such as RF and 屋面 do not
    // count as storeys, and after basements alone the series starts at 1F.
    const std::pair<std::vector<std::wstring>, std::wstring> cases[] = {
        {{}, L"1F"},
        {{L"1F", L"2F"}, L"3F"},
        {{L"1F结构", L"1F", L"2F结构", L"2F"}, L"3F"},
        {{L"1F", L"2F结构"}, L"3F结构"},
        {{L"1F", L"2F", L"RF"}, L"3F"},
        {{L"屋面"}, L"1F"},
        {{L"B2", L"B1"}, L"1F"},
        {{L"-1F", L"1F"}, L"2F"},
        {{L"地下1层", L"1层"}, L"2层"},
        {{L"F08", L"F09"}, L"F10"},
        {{L"1F", L"3F", L"2F"}, L"4F"},
    };
    for (const auto& [names, expected] : cases)
        EXPECT_EQ(host::NextStoreyName(names), expected) << testing::PrintToString(names);
}

TEST(NextStoreyElevation, FollowsTheHeightOfTheStoreysBelow)
{
    using Levels = std::vector<host::Storey>;
    // The next elevation is that of the highest storey plus the height of the one below it: 4500
    // and 8000 give 11500, and the roof at 9000 is passed over. The step is 3600 where no such
    // height can be had, as with a single level or two at the same elevation. The basement's 3000
    // is not carried upwards either.
    const std::pair<Levels, double> cases[] = {
        {{}, 0},
        {{{L"屋面", 4'000}}, 7'600},
        {{{L"1F", 0}}, 3'600},
        {{{L"1F", 0}, {L"2F", 3'000}}, 6'000},
        {{{L"1F结构", -50}, {L"1F", 0}, {L"2F结构", 2'950}, {L"2F", 3'000}}, 6'000},
        {{{L"1F", 0}, {L"2F结构", 3'450}, {L"2F", 3'600}}, 7'200},
        {{{L"1F", 0}, {L"2F", 4'500}, {L"3F", 8'000}, {L"屋面", 9'000}}, 11'500},
        {{{L"B1", -3'000}, {L"1F", 0}}, 3'600},
        {{{L"2F", 0}, {L"1F", 0}}, 3'600},
    };
    for (const auto& [levels, expected] : cases) {
        // The names serve the failure message alone.
        std::vector<std::wstring> names;
        for (const host::Storey& level : levels)
            names.push_back(level.name);
        EXPECT_EQ(host::NextStoreyElevation(levels), expected) << testing::PrintToString(names);
    }
}

TEST(NextGridName, FollowsTheLastGridsSeries)
{
    // The last grid chooses the series and the highest member of it the value: 1, 2, 4, 3 gives 5.
    // Letters skip I, O and Z, as is usual on drawings because they resemble digits, so H leads to
    // J, N to P and Y to AA. A prefix, the case and leading zeros are kept. After a name without a
    // series, the two grids 1 and 轴线 give 3 and not 2.
    const std::pair<std::vector<std::wstring>, std::wstring> cases[] = {
        {{}, L"1"},
        {{L"1", L"2", L"3", L"A", L"B"}, L"C"},
        {{L"A", L"B", L"1", L"2", L"3"}, L"4"},
        {{L"1", L"2", L"4", L"3"}, L"5"},
        {{L"G", L"H"}, L"J"},
        {{L"N"}, L"P"},
        {{L"Y"}, L"AA"},
        {{L"AA"}, L"AB"},
        {{L"1/A"}, L"1/B"},
        {{L"A09"}, L"A10"},
        {{L"c"}, L"d"},
        {{L"A", L"C", L"B"}, L"D"},
        {{L"1", L"轴线"}, L"3"},
    };
    for (const auto& [names, expected] : cases)
        EXPECT_EQ(host::NextGridName(names), expected) << testing::PrintToString(names);
}

TEST_F(Host, PlacingABuildingChangesOnlyTheValuesThatWereEdited)
{
    auto* building = Document().CreateElement<yel::ICoordinate>(yel::CoordinateType::BuildingOnSite);
    building->SetName(L"1#楼");
    // The first value has a fraction and is not edited below, so any rounding on its way through
    // the form would show.
    building->SetPlacement({100.25, 0, 0, 0});
    window.Update();

    ClickInBrowser("1#楼");
    ExpectForm("编辑定位", {{"南北", 5'000}, {"与正北夹角", 90}});
    Press("编辑定位");
    // The angle is typed in degrees and stored in radians. The tight tolerance demands that
    // untouched values come back as they were.
    EXPECT_TRUE(building->GetPlacement().IsEqual({100.25, 5'000, 0, M_PI / 2}, 1e-9));
}

TEST_F(Host, LockedElementsAndReadOnlyDocumentsAreNotEdited)
{
    FindByName<yel::IGridNew>(Document(), L"2")->SetDeletionComponent({L"项目级轴线不能删除"});
    ClickInBrowser("2");
    // A locked element does not disable the tool: the press goes through, the deletion is refused
    // and the element's own reason appears in the window.
    Press("删除");
    EXPECT_TRUE(FindByName(Document(), L"2"));
    EXPECT_TRUE(support::VisibleText(window).contains("项目级轴线不能删除"));

    // A read-only document, in contrast, turns the editing tools off beforehand.
    Document().SetReadOnly(true);
    for (const wchar_t* tool : {L"hostAddLevelCmd", L"hostMoveCmd", L"hostRenameCmd", L"hostDeleteCmd"})
        EXPECT_FALSE(window.FindAction(tool)->isEnabled()) << tool;
}

TEST_F(Host, ClosingTheWindowAsksAboutUnsavedEdits)
{
    support::AddComponent(Document(), L"新管");

    prompts.Expect("有未保存的修改").Press("取消");
    EXPECT_FALSE(window.close());
    // Dismissing the prompt without a button must count as cancelling, also when the close comes
    // from a command.
    prompts.Expect("有未保存的修改").Close();
    host::RunCommand(L"riCloseApplication");
    EXPECT_TRUE(window.isVisible());

    prompts.Expect("有未保存的修改").Press("保存");
    EXPECT_TRUE(window.close());
    // Reads the file anew, because the window closing does not prove that the save was written.
    EXPECT_TRUE(FindByName(*tund::IDocument::FromFile(path.toStdWString()), L"新管"));
}

TEST_F(Host, LocalDocumentsAreMadeCopiedOpenedOnceAndClosed)
{
    const auto shownCount = [] { return tund::IUiDocumentViewManager::Get()->GetAllUiDocuments().size(); };
    const QString copy = Sandbox::Path("副本.vesk");
    prompts.Expect("另存为").Choose(copy);
    host::RunCommand(L"joSaveProjectAsCmd");
    // Saving under another name writes a copy; the open document stays with its own file.
    EXPECT_EQ(Document().GetFilePath(), path.toStdWString());

    prompts.Expect("选择样板").Choose(copy);
    host::RunCommand(L"veksNewFileUseTemplateCmd");
    EXPECT_TRUE(FindByName(Document(), L"给水管"));
    // A document made from a template takes its content but not its path, so a later save cannot
    // overwrite the template.
    EXPECT_THAT(Document().GetFilePath(), IsEmpty());

    host::RunCommand(L"joNewProjectCmd");
    EXPECT_EQ(View().GetModelView()->GetName(), L"1F");
    // This file is already open, so its document must come to the front and not be loaded a second
    // time.
    prompts.Expect("打开文档").Choose(path);
    host::RunCommand(L"joOpenProjectCmd");
    EXPECT_EQ(Document().GetFilePath(), path.toStdWString());

    // Cuts the copy down to a damaged file, now that the template has been read from it. The
    // failed opening must add no document: the three are the first one, the one from the template
    // and the new one.
    ASSERT_TRUE(QFile::resize(copy, 40));
    prompts.Expect("打开失败").Close();
    host::RunCommand(L"joOpenProjectCmd", {{L"filepath", copy.toStdWString()}});
    EXPECT_EQ(shownCount(), 3u);

    for (int left = 3; left > 0; --left) {
        // Checked before each closing, so the start page may appear after the last document and no
        // sooner.
        EXPECT_EQ(window.workBench()->state(), zelt::WorkBench::State::DocumentOpen);
        Press("关闭文档");
    }
    EXPECT_EQ(window.workBench()->state(), zelt::WorkBench::State::StartPage);
}

// 文件 › 保存 said 已保存到 and left an empty or a cut file; the document counted as saved, so that closing
// asked nothing. 另存为 the same, and a save on the way out let the window close.
TEST_F(Host, ASaveOrACopyThatTheDiskCannotTakeKeepsTheFileAndTheEditsAndSaysWhy)
{
    const QString folder = Sandbox::Path("small");
    const QString local = folder + "/样例.vesk";
    const QString copy = folder + "/副本.vesk";
    QStringList notified;
    // Ties the connection to this test: the receiver is destroyed before the list that the handler
    // writes to, which ends the connection in time.
    const QObject receiver;
    QObject::connect(tund::HostEvents::Get(), &tund::HostEvents::notificationPosted, &receiver,
                     [&](tund::NotificationTypes, const QString& text) { notified << text; });
    const auto save = [this] { window.FindAction(L"joSaveProjectCmd")->trigger(); };
    const auto saveCopy = [] { host::RunCommand(L"joSaveProjectAsCmd"); };
    const struct
    {
        const char* name;
        bool limited;
        QString reason;
    } cases[] = {{"full", false, "磁盘空间不足"}, {"limited", true, "文件超过了允许的大小"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Small enough to fill, and new for each case. The model is copied onto it and opened
        // there, so the save goes to the small disk.
        support::SmallDisk disk(folder, 1 << 20);
        ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();
        ASSERT_TRUE(QFile::copy(path, local));
        host::RunCommand(L"joOpenProjectCmd", {{L"filepath", local.toStdWString()}});
        const std::optional<QByteArray> before = tund::FileUtility::Load(local.toStdWString());
        support::AddComponents(Document(), 60);
        // Above the limit of 4096 bytes, without which the limited case would not fail.
        ASSERT_GT(Document().ToBytes().size(), 4096);

        // Outlives the branch on purpose, since the limit has to hold for each of the failing
        // saves below.
        std::optional<support::FileSizeLimit> limit;
        if (each.limited) {
            limit.emplace(4096);
        } else {
            ASSERT_TRUE(disk.Fill());
            os::OverrideFreeDiskSpace(support::SmallDisk::UsualRoom); // Looked at before the disk filled.
        }
        // Registered before the save, because the message appears while the save is still running.
        prompts.Expect("保存失败").Showing("无法写入文件" + local + "：" + each.reason).Press("确定");
        save();
        prompts.Expect("另存为").Choose(copy);
        prompts.Expect("保存失败").Showing("无法写入文件" + copy + "：" + each.reason).Press("确定");
        saveCopy();
        // Makes sure that the dialogs really came; a save that failed silently would otherwise go
        // unnoticed here.
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_EQ(tund::FileUtility::Load(local.toStdWString()), before);
        EXPECT_FALSE(QFile::exists(copy));
        // Lists plain files, so a partly written copy left in the folder would show.
        EXPECT_THAT(QDir(folder).entryList(QDir::Files), ElementsAre("样例.vesk"));
        EXPECT_THAT(notified, IsEmpty());
        EXPECT_TRUE(Document().IsModified());
        // Nor does a save on the way out let the edits go.
        prompts.Expect("退出提示").Press("保存");
        prompts.Expect("保存失败").Showing(each.reason).Press("确定");
        EXPECT_FALSE(window.close());
        // The same choice on the other way out: closing the document has to be called off too when
        // the save fails.
        prompts.Expect("关闭文档").Press("保存");
        prompts.Expect("保存失败").Showing(each.reason).Press("确定");
        Press("关闭文档");
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_EQ(Document().GetFilePath(), local.toStdWString());
        EXPECT_TRUE(Document().IsModified());

        // Each cause is lifted before saving again. The same document must then be saved in full,
        // which shows that the failures did it no harm.
        limit.reset();
        os::OverrideFreeDiskSpace(std::nullopt);
        disk.Empty();
        save();
        EXPECT_FALSE(Document().IsModified());
        EXPECT_EQ(tund::FileUtility::Load(local.toStdWString()), Document().ToBytes());
        EXPECT_THAT(notified, ElementsAre("已保存到 " + local));
        // No prompt is expected now that the edits are saved. The document is closed before its
        // disk goes away at the end of the pass.
        Press("关闭文档");
        QFile::remove(local);
        // The next case expects an empty list until its own save succeeds.
        notified.clear();
    }
}

TEST_F(Host, AFileDialogsSideBarShowsItsPlacesWhole)
{
    // Kept so that the last line can put it back; the environment belongs to the whole process and
    // would reach later tests.
    const QByteArray home = qgetenv("HOME");
    const QString longHome = Sandbox::Path("设计院机电专业二所张工的工作文件夹");
    QDir().mkpath(longHome);
    qputenv("HOME", QFile::encodeName(longHome));
    prompts.Expect("打开文档").Do([&](QWidget& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto* places = dialog.findChild<QListView*>("sidebar");
        // With fewer rows the loop below would prove little or nothing.
        ASSERT_GE(places->model()->rowCount(), 2);
        EXPECT_FALSE(places->horizontalScrollBar()->isVisible());
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex index = places->model()->index(row, 0);
            EXPECT_GE(places->viewport()->width(), places->sizeHintForIndex(index).width())
                << index.data().toString().toStdString();
        }
        support::Screenshot(dialog, "file-dialog-places");
        // Ends the dialog, so that the command which opened it can return.
        dialog.close();
    });
    host::RunCommand(L"joOpenProjectCmd");
    qputenv("HOME", home);
}

TEST_F(Host, QtsOwnDialogsSpeakChineseAndAFileDialogOpensOverTheWindowWithWholeColumns)
{
    const auto textOf = [](QWidget& dialog, const char* label) { return dialog.findChild<QLabel*>(label)->text(); };
    // Puts a file where the dialog is expected to start, so its list has a row to measure.
    QFile::copy(path, Sandbox::Path("downloads/样例.vesk"));
    prompts.Expect("打开文档").Do([&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "lookInLabel"), "查找范围：");
        EXPECT_EQ(textOf(dialog, "fileNameLabel"), "文件名称(&N)：");
        EXPECT_EQ(textOf(dialog, "fileTypeLabel"), "文件类型：");
        EXPECT_EQ(static_cast<QFileDialog&>(dialog).directory().path(), Sandbox::Path("downloads"));
        EXPECT_EQ(dialog.parentWidget(), &window);

        // Held as the base class because QTreeView makes sizeHintForColumn protected, while it is
        // public in QAbstractItemView. The cast below gets the header back.
        const QAbstractItemView* details = dialog.findChild<QTreeView*>("treeView");
        const auto whole = [details](int column) {
            // The folder is read in the background; without a row the size hint says nothing about
            // the content, so an empty list does not count as whole.
            return details->model()->rowCount(details->rootIndex()) > 0 &&
                   static_cast<const QTreeView*>(details)->header()->sectionSize(column) >=
                       details->sizeHintForColumn(column);
        };
        for (const int column : {1, 2, 3})
            EXPECT_TRUE(support::WaitFor([&] { return whole(column); })) << "column " << column;
        dialog.close();
    });
    host::RunCommand(L"joOpenProjectCmd");

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList items;
    // Qt puts the shortcut after a tab in the text of these items; just the part before it is
    // compared.
    for (const QAction* action : menu->actions())
        items << action->text().section('\t', 0, 0);
    // A superset, because the menu holds further items that are not checked here.
    EXPECT_THAT(items, IsSupersetOf({"撤消(&U)", "粘贴(&P)", "全选"}));
}
