/*
 * Tests the commands that add selected elements to the link-view underlay and remove them from it.
 * Each test starts with a new local document whose two components are selected and put through
 * hostUnderlayCmd. Add shows its work in the log, where it prints the bounding boxes, while Remove
 * shows it in how the elements are drawn. The tests therefore read the log file, the rendered
 * shapes and the recorded notices and warnings.
 */
#include <support/AddinTest.h>

#include <tund/Canvas.h>
#include <tund/FileSystem.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/LogManager.h>
#include <vesk/Component.h>

using namespace support;
using namespace testing;

namespace {

constexpr wchar_t Add[] = L"veskAddLinkViewToUnderlayCommand";
constexpr wchar_t Remove[] = L"veskRemoveLinkViewToUnderlayCommand";

class Underlay : public AddinTest
{
protected:
    void SetUp() override
    {
        AddinTest::SetUp();
        // The order matters: components need a document, and the underlay command works on the
        // current selection.
        Run(L"NewLocalDocumentCommand");
        ids = {AddComponent(Document(), L"甲"), AddComponent(Document(), L"乙")};
        tund::ISelection::Get()->Set(ids);
        Run(L"hostUnderlayCmd");
    }

    static int FadedShapes()
    {
        // Counts what is actually rendered in the current view, so a change that does not reach
        // the drawing is noticed.
        const auto shapes =
            tund::Canvas::Render(*tund::IUiDocumentViewManager::Get()->GetCurrentUiView()->GetModelView());
        return std::count_if(shapes.begin(), shapes.end(), [](const tund::Shape& shape) { return shape.style.faded; });
    }

    static QStringList BoxLines()
    {
        // Reads the complete log, so the result includes the lines of earlier Add runs recorded in
        // it. The anchored pattern skips lines that merely mention these words.
        const QString log = tund::FileUtility::Load(tund::LogManager::Get()->GetLogPath()).value();
        return log.split('\n').filter(QRegularExpression("^(ElementId|minPoint|maxPoint)"));
    }

    std::vector<tund::ElementId> ids;
};

} // namespace

TEST_F(Underlay, AddLogsTheBoxesAndRemoveDrawsTheElementsNormallyUntilUndo)
{
    Run(Add);
    const QString min = "minPoint:{x=0.000000,y=0.000000,z=2500.000000}";
    const QString max = "maxPoint:{x=1000.000000,y=200.000000,z=2700.000000}";
    EXPECT_THAT(BoxLines(), ElementsAre(QString("ElementId: %1").arg(ids[0].AsInt64()), min, max,
                                        QString("ElementId: %1").arg(ids[1].AsInt64()), min, max));
    EXPECT_THAT(record.notices, ElementsAre("打印成功"));
    // Add leaves the drawing alone; both shapes are still faded.
    EXPECT_EQ(FadedShapes(), 2);

    Run(Remove);
    EXPECT_EQ(FadedShapes(), 0);
    // A single undo step brings back the fading of both elements.
    ASSERT_TRUE(Document().Undo());
    EXPECT_EQ(FadedShapes(), 2);
}

TEST_F(Underlay, AnElementThatFailsStopsTheRun)
{
    // The level in the middle has no model shape. The three lines are the id and two corners of
    // the first element, so the run ended before the second component.
    tund::ISelection::Get()->Set({ids[0], FindByName(Document(), L"1F")->GetElementId(), ids[1]});
    Run(Add);
    EXPECT_THAT(BoxLines(), SizeIs(3));
    EXPECT_THAT(record.notices, IsEmpty());

    // The first element is valid, yet both shapes stay faded: a failure at the second leaves no
    // partial change.
    tund::ISelection::Get()->Set({ids[0], tund::ElementId(999)});
    Run(Remove);
    EXPECT_EQ(FadedShapes(), 2);
    // The first warning comes from Add and the second from Remove, as the record is not cleared in
    // between.
    EXPECT_THAT(record.warnings, ElementsAre("pElementModelShape为空", "pElement 返回空指针"));
}

TEST_F(Underlay, AddLogsEveryBoxAsItIsEvenUpsideDown)
{
    const auto transaction = tund::IUserTransaction::Create(&Document(), L"添加构件");
    // The second corner lies 300 below the first, so the box is inverted in z. Add must print the
    // corners as stored, without swapping or rejecting them.
    const tund::ElementId upsideDown = Document()
                                           .CreateElement<vesk::Component>(tund::UniIdentity(L"Pipe"), L"丙",
                                                                           tund::Box3d{{0, 0, 0}, {1000, 2000.5, -300}})
                                           ->GetElementId();
    transaction->Commit();

    tund::ISelection::Get()->Set({upsideDown});
    Run(Add);
    EXPECT_THAT(BoxLines(), ElementsAre(QString("ElementId: %1").arg(upsideDown.AsInt64()),
                                        "minPoint:{x=0.000000,y=0.000000,z=0.000000}",
                                        "maxPoint:{x=1000.000000,y=2000.500000,z=-300.000000}"));
    EXPECT_THAT(record.notices, ElementsAre("打印成功"));
    EXPECT_THAT(record.warnings, IsEmpty());
}
