/*
 * Drives the batch adjustment of grids and levels the way a user does, through commands, mouse and
 * Escape, and checks the resulting ends, grips, warnings and undo steps. Each test starts with a
 * freshly built model, selects elements by name, runs a command so that grips appear, and pulls a
 * grip found by its position index. Selection, current view and running actions sit in
 * application-wide singletons, so the order matters: a grip can be looked up only after its
 * command has run. Dragged values are compared within one pixel, untouched ones exactly.
 */
#include <support/AddinTest.h>

#include <host/View/ViewCanvas.h>
#include <tund/IAction.h>
#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <tund/IElementShapeHandle.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/VeskPresetParameterUiUtils.h>
#include <yel/IAreaPlanView.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>

using namespace testing;
using tund::IElementShapeHandle;
using tund::Vector3d;
using vesk::VeskPresetParameterUiUtils::IsPropertyPanelEnabled;

namespace {

constexpr wchar_t GridBatch[] = L"riGridBatchAdjustmentCmd";
constexpr wchar_t ArchitectureBatch[] = L"yelLevelBatchAdjustmentCmd";
constexpr wchar_t StructureBatch[] = L"wimLevelBatchAdjustmentCmd";
constexpr wchar_t GridsToLocal[] = L"veskBatchSwitchGridsToLocalCommand";
constexpr wchar_t GridsToGlobal[] = L"veskBatchSwitchGridsToGlobalCommand";
constexpr wchar_t LevelsToLocal[] = L"veskBatchSwitchLevelsToLocalCommand";
constexpr wchar_t LevelsToGlobal[] = L"veskBatchSwitchLevelsToGlobalCommand";

// Position indices of the grips, running from south to north for grids 1 to 3, whichever way a
// grid is drawn. Index 1 is the start of a grid but the east end of a level, so the constants of
// one batch do not fit the other.
constexpr int GridStartHeads = 0, GridStart = 1, GridEnd = 2, GridEndHeads = 3;
constexpr int LevelEnd = 1;

/// A mouse position is a whole pixel.
constexpr double Pixel = 120;

class GridAndLevel : public support::AddinTest
{
protected:
    void SetUp() override
    {
        AddinTest::SetUp();
        OpenModel();
    }

    /// Grids 1 to 3 are parallel, and 3 is drawn the other way round.
    static void OpenModel()
    {
        const auto model = tund::IDocument::Create(L"轴网");
        using vesk::MajorType;
        const auto* ground = yel::LevelUtils::CreateLevelWithPlanView(model.get(), L"1F", 0);
        yel::LevelUtils::CreateLevelWithPlanView(model.get(), L"2F", 3'000);
        model->CreateElement<yel::ILevel>(L"S1", 1'000, MajorType::Structure);
        model->CreateElement<yel::ILevel>(L"S2", 6'000, MajorType::Structure);
        tund::NewNoltProjectDocumentInitializer().Initialize(*model);
        model->CreateElement<tund::IModelView>(tund::ViewTypeNames::Section, L"剖面",
                                               tund::Camera::Looking({0, 1, 0}, {0, 0, 1}, {6'000, 6'000, 3'000}));
        model->CreateElement<yel::IAreaPlanView>(L"防火分区", ground->GetElementId(), L"防火");

        const auto add = [&](const wchar_t* name, Vector3d start, Vector3d end, double sagitta = 0) {
            model->CreateElement<yel::IGridNew>(name, yel::Datum::Ends{start, end}, sagitta);
        };
        add(L"1", {0, 0}, {0, 12'000});
        add(L"2", {6'000, 0}, {6'000, 12'000});
        add(L"3", {12'000, 12'000}, {12'000, 0});
        // Collinear with grid 1 at x = 0, yet 6,000 away from grid 2, so whether it can join a
        // batch depends on which grid is selected first.
        add(L"on 1", {0, 14'000}, {0, 16'000});
        add(L"crossing", {-1'000, 3'000}, {13'000, 3'000});
        // Its chord is parallel to grids 1 and 2, so only the sagitta of -1,500 sets it apart from
        // them.
        add(L"arc", {15'000, 0}, {15'000, 12'000}, -1'500);
        // Clears the mark that building the model may leave, so that the tests can read IsModified
        // as the effect of their own steps.
        model->SetModified(false);
        Windows().OpenUiDocument(tund::IDocumentManager::Get()->OpenDocument(model));
    }

    static tund::IUiDocumentViewManager& Windows() { return *tund::IUiDocumentViewManager::Get(); }
    static yel::Datum& Datum(const std::wstring& name) { return *support::FindByName<yel::Datum>(Document(), name); }
    static host::ViewCanvas& Canvas() { return *host::ViewCanvas::Of(*Windows().GetCurrentUiView()); }
    static size_t GripCount() { return IElementShapeHandle::GetAll(Document()).size(); }

    static tund::ElementId ViewId(const std::wstring& name)
    {
        return support::FindByName<tund::IModelView>(Document(), name)->GetElementId();
    }

    static void ShowView(const std::wstring& name)
    {
        Windows().SetCurrentUiView(Windows().CreateUiView(Document().GetRuntimeId(), ViewId(name)));
    }

    static void Select(std::initializer_list<const wchar_t*> names)
    {
        tund::ISelection::Get()->Clear();
        for (const wchar_t* name : names)
            tund::ISelection::Get()->Add(Datum(name).GetElementId());
    }

    // Throws instead of returning a default point, so a missing grip ends the test, and
    // EXPECT_NO_THROW can ask whether a grip exists.
    static Vector3d GripAt(int segment)
    {
        for (const IElementShapeHandle* grip : IElementShapeHandle::GetAll(Document())) {
            if (grip->GetPositionIndex() == segment)
                return grip->GetPosition();
        }
        throw std::logic_error("There is no grip on that segment");
    }

    static void Mouse(QEvent::Type type, const Vector3d& point)
    {
        // Lets pending updates of the view run before the point is converted to screen
        // coordinates.
        QCoreApplication::processEvents();
        // As Qt reports it, a move has no causing button but the left one held, and a release is
        // caused by the left button with none held any more.
        QMouseEvent event(type, Canvas().ToScreen(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Canvas().viewport(), &event);
    }

    /// Presses the grip and moves the mouse in two steps. Gives where it is then.
    static Vector3d Pull(int segment, const Vector3d& offset)
    {
        // Taken before the press, since the grips move with the drag and a later reading would
        // shift the target. The button stays down afterwards: the caller has to release it, cancel
        // with Escape or leave the document.
        const Vector3d grip = GripAt(segment);
        Mouse(QEvent::MouseButtonPress, grip);
        Mouse(QEvent::MouseMove, grip + offset * 0.5);
        Mouse(QEvent::MouseMove, grip + offset);
        return grip + offset;
    }

    // The pull is evaluated as the argument, so press and moves are sent before the release, which
    // lands on the last position.
    static void Drag(int segment, const Vector3d& offset) { Mouse(QEvent::MouseButtonRelease, Pull(segment, offset)); }

    static void ClickBesideTheGrips()
    {
        // One point serves both kinds of view: in plan it lies between grid 1 at x = 0 and grid 2
        // at x = 6,000, and in elevation its height of 9,000 is above the top level at 6,000.
        Mouse(QEvent::MouseButtonPress, {2'000, 7'000, 9'000});
        Mouse(QEvent::MouseButtonRelease, {2'000, 7'000, 9'000});
    }

    /// How far north grids 1 to 3 reach.
    static std::vector<double> NorthEnds(tund::ElementId viewId = {})
    {
        // Grid 3 runs from north to south, so its northern end is its start.
        return {Datum(L"1").GetEnds(viewId).end.y, Datum(L"2").GetEnds(viewId).end.y,
                Datum(L"3").GetEnds(viewId).start.y};
    }
};

} // namespace

TEST_F(GridAndLevel, TheGridBatchIsOfferedForParallelStraightGridsOnly)
{
    // Nothing, one grid, a level that does not count as a second grid, two collinear grids, a
    // third that crosses and a third that is curved. The typed first entry gives the bare lists
    // after it their type.
    for (const auto& names : {std::initializer_list<const wchar_t*>{},
                              {L"1"},
                              {L"1", L"1F"},
                              {L"1", L"on 1"},
                              {L"1", L"2", L"crossing"},
                              {L"1", L"2", L"arc"}}) {
        Select(names);
        EXPECT_FALSE(IsOffered(GridBatch));
        // Run although not offered: the command has to refuse by itself and leave no action
        // waiting for the mouse.
        Run(GridBatch);
        EXPECT_TRUE(tund::ActionStack::Get()->IsEmpty());
    }
    EXPECT_THAT(record.warnings, IsSupersetOf({"至少选择两个以上的轴网", "选中的轴线中有不平行"}));

    Select({L"2", L"1", L"on 1", L"1F"});
    EXPECT_TRUE(IsOffered(GridBatch)) << "each grid is compared with the first only, and a level is passed over";
    ShowView(L"三维视图");
    EXPECT_FALSE(IsOffered(GridBatch));
    Run(GridBatch);
    EXPECT_EQ(record.warnings.last(), "opPlane为空");
    EXPECT_EQ(GripCount(), 0u);
}

TEST_F(GridAndLevel, GridsFollowADraggedGripAndEachDragIsOneUndoStep)
{
    Select({L"1", L"2", L"3"});
    Run(GridBatch);
    EXPECT_EQ(GripCount(), 5u);
    EXPECT_FALSE(IsPropertyPanelEnabled());
    EXPECT_FALSE(Document().IsModified());
    support::Screenshot(MainWindow(), "grid-batch");

    // The end grip goes from y = 12,000 to 14,000 and its head grip follows 800 beyond, to 14,800.
    // The 500 across the grids has to be ignored, which the unchanged x of 6,000 shows.
    const Vector3d mouse = Pull(GridEnd, {500, 2'000, 0});
    EXPECT_THAT(NorthEnds(), Each(DoubleNear(14'000, Pixel)));
    EXPECT_NEAR(GripAt(GridEndHeads).y, 14'800, Pixel);
    EXPECT_THAT(Document().GetUndoNames(), IsEmpty());
    Mouse(QEvent::MouseButtonRelease, mouse);
    EXPECT_THAT(Document().GetUndoNames(), ElementsAre(L"修改标高"));
    EXPECT_EQ(Datum(L"2").GetEnds().end.x, 6'000);

    // Heads start 800 out, so 1,000 more gives 1,800. The southern side is the start of grid 1 but
    // the end of grid 3.
    Drag(GridStartHeads, {0, -1'000, 0});
    EXPECT_NEAR(Datum(L"1").GetEnds().startHeadOffset, 1'800, Pixel);
    EXPECT_NEAR(Datum(L"3").GetEnds().endHeadOffset, 1'800, Pixel);

    // Aimed well past the northern ends at about 14,000, to reach the limit.
    Drag(GridStart, {0, 17'000, 0});
    EXPECT_LT(Datum(L"1").GetEnds().start.y, NorthEnds().front()) << "a grip stops short of the one opposite";

    // Taken while grips are shown; the same size without them means that grips are not written
    // with the document.
    const int sizeWithGrips = Document().ToBytes().size();
    ClickBesideTheGrips();
    EXPECT_EQ(GripCount(), 0u);
    EXPECT_TRUE(IsPropertyPanelEnabled());
    EXPECT_EQ(Document().ToBytes().size(), sizeWithGrips);
    EXPECT_EQ(Document().GetUndoNames().size(), 3u);
}

TEST_F(GridAndLevel, EscapePutsTheGridsBackAndThenEndsTheBatch)
{
    Select({L"1", L"2", L"3"});
    Run(GridBatch);
    Pull(GridEnd, {0, 2'000, 0});

    // The first Escape gives up only the drag: the ends return to exactly 12,000 and the grips
    // stay. The second, with no drag under way, ends the batch.
    QTest::keyClick(&Canvas(), Qt::Key_Escape);
    EXPECT_THAT(NorthEnds(), Each(12'000));
    EXPECT_EQ(GripAt(GridEndHeads).y, 12'800);
    EXPECT_FALSE(Document().HasOpenTransaction());
    EXPECT_FALSE(Document().IsModified());

    QTest::keyClick(&Canvas(), Qt::Key_Escape);
    EXPECT_EQ(GripCount(), 0u);
}

TEST_F(GridAndLevel, OnlySidesWithHeadsGetHeadGrips)
{
    // Both grids keep only their northern head, which is the end of grid 1 and the start of grid
    // 3, so the southern head grip is missing and 5 grips become 4.
    Datum(L"1").SetHeads(false, true);
    Datum(L"3").SetHeads(true, false);
    Select({L"1", L"3"});
    Run(GridBatch);

    EXPECT_EQ(GripCount(), 4u);
    EXPECT_NO_THROW(GripAt(GridEndHeads));
}

TEST_F(GridAndLevel, LeavingADocumentInTheMiddleOfADragHarmsNeitherItNorTheNext)
{
    tund::IDocument& first = Document();
    Select({L"1", L"2"});
    Run(GridBatch);
    Pull(GridEnd, {0, 2'000, 0});

    // The second document has elements under the ids of the first one's grips.
    const auto second = tund::IDocument::Create(L"另一个");
    support::AddComponents(*second, 40);
    Windows().OpenUiDocument(tund::IDocumentManager::Get()->OpenDocument(second));
    // Removing the first document's grips by id in the wrong document would delete some of these
    // 40.
    EXPECT_EQ(second->GetElementsByCategory(tund::UniIdentity(L"Pipe")).size(), 40u);
    EXPECT_THAT(IElementShapeHandle::GetAll(first), IsEmpty());
    EXPECT_TRUE(IsPropertyPanelEnabled());

    Windows().OpenUiDocument(&first);
    // The unfinished drag was taken back on leaving. The second round leaves by closing the
    // document instead of switching.
    EXPECT_THAT(NorthEnds(), Each(12'000));
    Select({L"1", L"2"});
    Run(GridBatch);
    Pull(GridEnd, {0, 2'000, 0});
    ASSERT_TRUE(Windows().CloseUiDocument(first.GetRuntimeId()));
    EXPECT_TRUE(tund::ActionStack::Get()->IsEmpty());
    EXPECT_TRUE(IsPropertyPanelEnabled());
}

TEST_F(GridAndLevel, ADragWithoutAGripChangesNothing)
{
    constexpr wchar_t DragGrid[] = L"yelMoveGridBatchAdjustmentCmd";
    Run(DragGrid);
    Run(DragGrid, {{L"ElementId", std::int64_t(0)}});
    EXPECT_TRUE(tund::ActionStack::Get()->IsEmpty());

    // A real element, but a grid and not a grip. Move and release afterwards must find no drag to
    // carry on. The three runs together leave exactly two warnings.
    Run(DragGrid, {{L"ElementId", Datum(L"1").GetElementId().AsInt64()}});
    Mouse(QEvent::MouseMove, {0, 5'000, 0});
    Mouse(QEvent::MouseButtonRelease, {0, 5'000, 0});
    EXPECT_THAT(record.warnings, ElementsAre("所需参数ModedId不存在", "pGripPointShapeHandle为空"));
    EXPECT_TRUE(tund::ActionStack::Get()->IsEmpty());
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(GridAndLevel, EachLevelCommandDragsItsOwnDiscipline)
{
    const auto eastEnds = [] {
        std::vector<double> ends;
        for (const wchar_t* name : {L"1F", L"2F", L"S1", L"S2"})
            ends.push_back(Datum(name).GetEnds().end.x);
        return ends;
    };
    const auto near = [](double x) { return DoubleNear(x, Pixel); };
    Select({L"1F", L"S1", L"2F", L"S2"});
    EXPECT_FALSE(IsOffered(ArchitectureBatch) || IsOffered(StructureBatch));

    ShowView(L"南立面");
    ASSERT_TRUE(IsOffered(ArchitectureBatch) && IsOffered(StructureBatch));
    Run(ArchitectureBatch);
    // The levels end at x = 18,000, so the architectural ones come to 14,000, while the 700 upward
    // must not change a height. The structural ones, though selected too, stay at exactly 18,000.
    Drag(LevelEnd, {-4'000, 0, 700});
    support::Screenshot(MainWindow(), "level-batch");
    ClickBesideTheGrips();
    EXPECT_THAT(eastEnds(), ElementsAre(near(14'000), near(14'000), 18'000, 18'000));

    Run(StructureBatch);
    Drag(LevelEnd, {-2'000, 0, 0});
    ClickBesideTheGrips();
    EXPECT_THAT(eastEnds(), ElementsAre(near(14'000), near(14'000), near(16'000), near(16'000)));
    EXPECT_EQ(Datum(L"2F").GetEnds().end.z, 3'000);

    // With one structural level and a grid the command is not offered, yet running it directly
    // still brings up the grips. The architectural command finds no level of its own here and
    // warns.
    Select({L"S1", L"1"});
    EXPECT_FALSE(IsOffered(StructureBatch));
    Run(ArchitectureBatch);
    EXPECT_EQ(record.warnings.last(), "pLevel为空");
    Run(StructureBatch);
    EXPECT_EQ(GripCount(), 5u);
}

TEST_F(GridAndLevel, ViewLocalGridsAreDraggedInThatViewOnly)
{
    Select({L"1", L"2", L"3"});
    EXPECT_TRUE(IsOffered(GridsToLocal) && !IsOffered(GridsToGlobal));
    Run(GridsToLocal);
    EXPECT_THAT(record.notifications, ElementsAre("切换到视图级轴网成功"));
    EXPECT_TRUE(IsOffered(GridsToGlobal) && !IsOffered(GridsToLocal));

    Run(GridBatch);
    // 1F is the view in which the grids were made local, so the ends move by 2,000 there while 2F
    // keeps showing 12,000.
    Drag(GridEnd, {0, 2'000, 0});
    EXPECT_THAT(NorthEnds(ViewId(L"1F")), Each(DoubleNear(14'000, Pixel)));
    EXPECT_THAT(NorthEnds(ViewId(L"2F")), Each(12'000));

    ShowView(L"防火分区");
    EXPECT_FALSE(IsOffered(GridsToLocal));
}

TEST_F(GridAndLevel, SwitchingLevelsBackDropsTheViewsOwnEndsUntilUndo)
{
    ShowView(L"剖面");
    const auto eastEnd = [] { return Datum(L"1F").GetEnds(ViewId(L"剖面")).end.x; };
    Select({L"1F", L"2F"});
    Run(LevelsToLocal);
    Run(ArchitectureBatch);
    Drag(LevelEnd, {-4'000, 0, 0});

    Run(LevelsToGlobal);
    EXPECT_THAT(record.notifications, ElementsAre("切换到视图级标高成功", "切换到全局标高成功"));
    EXPECT_EQ(eastEnd(), 18'000);
    // Going back to global dropped the view's own 14,000 and showed 18,000 again. Undoing that one
    // step has to bring back the view's ends too, and not just the switch.
    ASSERT_TRUE(Document().Undo());
    EXPECT_NEAR(eastEnd(), 14'000, Pixel);
}

TEST_F(GridAndLevel, ASwitchThatFailsIsNotAnnounced)
{
    // Three runs, three causes in the order of the warnings: nothing selected, a commit made to
    // fail, and an area plan view, where the switch is not offered either.
    Run(GridsToLocal);
    Select({L"1", L"2"});
    tund::IUserTransaction::FailCommitsNamed(L"切换轴网为视图级");
    Run(GridsToLocal);
    tund::IUserTransaction::FailCommitsNamed({});
    ShowView(L"防火分区");
    Run(GridsToLocal);

    EXPECT_THAT(record.warnings, ElementsAre("选中的轴网少于1", "提交事务失败", "切换失败"));
    EXPECT_THAT(record.notifications, IsEmpty());
    EXPECT_FALSE(Datum(L"1").IsLocalInView(ViewId(L"1F")));
    EXPECT_FALSE(Document().IsModified());
}
