/*
 * Raises issues on elements and locates them again, and checks the replies, the marked shapes and
 * the camera. CreateOn selects an element, runs the command and returns what was pushed to the
 * page; Locate turns element numbers into hit points and passes them to LocateAt, which adds a
 * camera and sends the request. Tests on Issues send the page's messages themselves, while those
 * on IssuesOnThePage click through a real page and share the same helpers. Elements belong to the
 * current document, so a test opens a work unit before it asks for one.
 */
#include "FilesTest.h"

#include <os/DiskSpace.h>
#include <support/SmallDisk.h>
#include <tund/LogManager.h>

#include <support/RealPage.h>

#include <tund/Canvas.h>
#include <tund/ILinkDocument.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/Component.h>
#include <vesk/VeskRoxUtils.h>
#include <yel/IIssueView.h>
#include <yel/ILevel.h>
#include <yel/NoltModelViewUtil.h>

#include <QJsonArray>

using namespace support;
using namespace testing;
using tund::Vector3d;

namespace {

constexpr wchar_t CreateIssue[] = L"veskCollaborationCreateIssueCommand";

Vector3d PointOf(const QJsonValue& point)
{
    return {point["x"].toDouble(), point["y"].toDouble(), point["z"].toDouble()};
}

QJsonObject ToJson(const Vector3d& point)
{
    return {{"x", point.x}, {"y", point.y}, {"z", point.z}};
}

MATCHER_P(IsAt, point, "")
{
    return tund::Vector3dUtils::IsEqual(arg, point);
}

class Issues : public FilesTest
{
protected:
    static tund::IUiView& View() { return *tund::IUiDocumentViewManager::Get()->GetCurrentUiView(); }
    static const tund::IElement& Pump() { return *FindByName<vesk::Component>(Document(), L"给水泵"); }
    static QString IdText(const tund::IElement& element) { return QString::number(element.GetElementId().AsInt64()); }

    // Reads the marks from the rendered shapes, not from the view's own list, so it tells what is
    // really drawn. The set folds several shapes of one element into one id.
    static std::set<tund::ElementId> Marked()
    {
        std::set<tund::ElementId> ids;
        for (const tund::Shape& shape : tund::Canvas::Render(*View().GetModelView())) {
            if (shape.style.marked)
                ids.insert(shape.elementId);
        }
        return ids;
    }

    /// Gives what the page is told.
    QJsonObject CreateOn(const tund::IElement& element)
    {
        tund::ISelection::Get()->Set({element.GetElementId()});
        EXPECT_TRUE(IsOffered(CreateIssue));
        // Drops what earlier commands pushed, so the last message found below comes from this run.
        // An empty object then means that the command told the page nothing.
        page.pushes.clear();
        Run(CreateIssue);
        const auto pushed = page.Pushed("productprobleminfo");
        return pushed.empty() ? QJsonObject() : pushed.back();
    }

    /// Of an issue raised in the pipes.
    QString Locate(const QStringList& elementIds, const QString& cameraName = "orth",
                   const Vector3d& target = {1, 2, 13}, double zoom = 0.5)
    {
        QJsonArray hitPoints;
        // The numbers go in as plain text and unchecked, which lets tests pass spaces, letters or
        // numbers of no element.
        for (const QString& id : elementIds)
            hitPoints.append(HitPoint(demo::Pipes, "管道", id));
        return LocateAt(hitPoints, cameraName, target, zoom);
    }

    static QJsonObject HitPoint(const QString& datasetId, const QString& name, const QString& elementId)
    {
        return {{"datasetid", datasetId}, {"datasetname", name}, {"version", 1}, {"elementid", elementId}};
    }

    QString LocateAt(const QJsonArray& hitPoints, const QString& cameraName = "orth",
                     const Vector3d& target = {1, 2, 13}, double zoom = 0.5)
    {
        // With the default target the view direction is (1, 2, 13) - (1, 2, 3) = (0, 0, 10), which
        // the view holds as (0, 0, 1). Neither that vector nor the up vector (0, 2, 0) has length
        // one here.
        const QJsonObject camera{{"name", cameraName},
                                 {"position", ToJson({1, 2, 3})},
                                 {"target", ToJson(target)},
                                 {"up", ToJson({0, 2, 0})},
                                 {"fov", 30},
                                 {"zoom", zoom},
                                 {"version", 1},
                                 {"coordinateSystem", "world"}};
        return page.Send("quilmarprobleminfo", {{"issueid", 1}, {"hitpoint", hitPoints}, {"camerainfo", camera}});
    }
};

TEST_F(Issues, AreRaisedOnExactlyOneElementThatHasAShape)
{
    OpenPipes();
    EXPECT_EQ(CreateOn(Pump()), QJsonObject({{"datasetid", demo::Pipes},
                                             {"datasetversion", "1"},
                                             {"elementid", IdText(Pump())},
                                             {"elementname", "Equipment"},
                                             {"categoryname", "设备"},
                                             {"markcoordinate", ToJson(Pump().GetBoundingBox().GetCenter())}}));

    // The model view is an element too, but has no shape. The command is offered on it all the
    // same and gives only a warning.
    const tund::IElement& shapeless = *View().GetModelView();
    EXPECT_THAT(CreateOn(shapeless), IsEmpty());
    EXPECT_THAT(record.warnings, Contains("pGrep is nullptr"));

    tund::ISelection::Get()->Set({Pump().GetElementId(), shapeless.GetElementId()});
    EXPECT_FALSE(IsOffered(CreateIssue));
    // Run although it is not offered, to show that the command itself also turns down two
    // elements. The last CreateOn cleared the pushes, so a message found below could not stem from
    // the first issue.
    Run(CreateIssue);
    EXPECT_THAT(page.Pushed("productprobleminfo"), IsEmpty());
}

TEST_F(Issues, OnALinkedElementBelongToItsWorkUnitAndItsCoordinates)
{
    OpenPipes();
    // Registered before the request, since the dialog comes up while the request is being handled.
    prompts.Expect("选择模型").Press("确定");
    ASSERT_EQ(StatusOf(page.Send("linkworkunit", {{"datasetid", demo::Garage},
                                                  {"version", 1},
                                                  {"linkedtypename", "地库建筑"},
                                                  {"datacodes", QJsonArray{"all"}}})),
              "ok");
    const auto* link = vesk::VeskRoxUtils::GetLinkDocumentElementByDatasetId(&Document(), demo::Garage.toStdWString());
    const tund::IElement* column = FindByName(*link->GetLinkedDocument(), L"地库柱");
    QJsonObject issue;
    // A column of a linked document is selected through its proxy in the host document. The loop
    // looks for the proxy whose target is that column; if there is none, the issue stays empty and
    // the checks below fail.
    for (const auto* proxy : Document().GetOwnedElements<tund::ILinkElementProxy>(link->GetElementId())) {
        if (proxy->GetTargetElement() == column)
            issue = CreateOn(*proxy);
    }
    EXPECT_EQ(issue["datasetid"].toString(), demo::Garage);
    EXPECT_EQ(issue["elementid"].toString(), IdText(*column));
    // The centre comes from the column in its own document, so the coordinates are those of the
    // garage and not of the pipes.
    EXPECT_THAT(PointOf(issue["markcoordinate"]), IsAt(column->GetBoundingBox().GetCenter()));

    // Gives just the camera of the reply. Its coordinates follow the issue raised last: the
    // garage's after the proxy, the pipes' after the pump.
    const auto shoot = [&] { return DataOf(page.Send("productproblemscreenshot")).value("camerainfo").toObject(); };
    const tund::Camera camera = View().GetCamera();
    const QJsonObject linked = shoot();
    // Without this check, a link that sits at the origin would let the next one pass even if
    // nothing were converted.
    EXPECT_THAT(PointOf(linked["position"]), Not(IsAt(camera.position)));
    EXPECT_THAT(tund::Vector3dUtils::TransformPoint(PointOf(linked["position"]), link->GetTransform()),
                IsAt(camera.position));
    // A direction must not be moved like a point, or it would pick up the link's offset.
    EXPECT_THAT(PointOf(linked["up"]), IsAt(camera.up));

    // Raising an issue on an element of the open document itself has to bring the camera back to
    // that document's coordinates.
    CreateOn(Pump());
    const QJsonObject own = shoot();
    EXPECT_THAT(PointOf(own["position"]), IsAt(camera.position));
    EXPECT_THAT(PointOf(own["target"]), IsAt(camera.GetTarget()));
    // The page's zoom is the view's divided by 10000. Locating goes the other way: 0.5 from the
    // page becomes 5000 in the view.
    EXPECT_DOUBLE_EQ(own["zoom"].toDouble(), camera.zoom / 10000);
}

TEST_F(Issues, AScreenshotThatFailsGetsTheEmptyReply)
{
    // No work unit has been opened yet in this test; the second request has one and fails at the
    // upload instead.
    EXPECT_EQ(page.Send("productproblemscreenshot"), "");
    OpenPipes();
    rox::Faults::FailOperation("UploadFile");
    EXPECT_EQ(page.Send("productproblemscreenshot"), "");
    EXPECT_TRUE(record.warnings.join('\n').contains("窗口截图上传失败："));
}

// A picture cut short by a full disk was sent all the same; later the page was told nothing of why it failed.
TEST_F(Issues, AScreenshotThatCannotBeSavedIsRefusedWithTheDisksReason)
{
    const QString logs = QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder());
    const QString path = logs + "/temporaryShotImage.jpg";
    const struct
    {
        const char* name;
        bool readOnly;
        QString reason;
    } cases[] = {
        {"full", false, "无法写入文件" + path + "：磁盘空间不足"},
        {"read-only", true, "无法创建文件" + path + "：磁盘是只读的"},
    };
    OpenPipes();
    // Taken once before the loop, so an upload in either round would show as a higher count.
    const int uploads = rox::Faults::GetCallCount("UploadFile");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Takes the place of the logs folder, where the picture is written before it is uploaded.
        // Declared inside the loop, so each round starts with a disk of its own.
        SmallDisk disk(logs, 1 << 20);
        ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();
        ASSERT_TRUE(each.readOnly ? disk.MakeReadOnly() : disk.Fill());
        os::OverrideFreeDiskSpace(SmallDisk::UsualRoom); // Looked at before the disk filled.
        const QString reply = page.Send("productproblemscreenshot");
        // Lifted straight after the request, before the checks, so that the pretended room does
        // not reach the next round or a later test.
        os::OverrideFreeDiskSpace(std::nullopt);
        EXPECT_EQ(StatusOf(reply), "error");
        EXPECT_EQ(DataOf(reply)["errormessage"].toString(), each.reason);
        EXPECT_EQ(rox::Faults::GetCallCount("UploadFile"), uploads);
    }
}

TEST_F(Issues, AZoomBeyondAllNumbersDoesNotSpoilTheNextScreenshot)
{
    OpenPipes();
    // 1e308 still fits a double, but multiplied by 10000 it exceeds the largest one, about
    // 1.8e308, and becomes infinite. JSON has no number for infinity, so a view that kept it could
    // not describe its camera in the next screenshot.
    EXPECT_EQ(Locate({IdText(Pump())}, "orth", {1, 2, 13}, 1e308), replies::Ok);
    EXPECT_EQ(StatusOf(page.Send("productproblemscreenshot")), "ok");
}

TEST_F(Issues, AreAllLocatedInOneViewThatIsSavedWithTheDocument)
{
    OpenPipes();
    const tund::ElementId pump = Pump().GetElementId();
    // The first number is found despite the spaces and letters around it. The other two belong to
    // no element and are passed over, as one element is enough to locate the issue.
    EXPECT_EQ(Locate({" " + IdText(Pump()) + "abc ", "-1", "99999"}), replies::Ok);
    // Kept to show further down that the same view is used again after it was closed.
    const tund::ElementId issueView = View().GetModelViewId();
    EXPECT_EQ(View().GetModelView()->GetName(), L"问题视口");
    EXPECT_THAT(Marked(), ElementsAre(pump));
    const tund::Camera camera = View().GetCamera();
    EXPECT_EQ(camera.type, tund::CameraType::Orthographic);
    EXPECT_THAT(camera.position, IsAt(Vector3d{1, 2, 3}));
    EXPECT_THAT(camera.direction, IsAt(Vector3d{0, 0, 1}));
    EXPECT_EQ(camera.fieldOfView, 30);
    EXPECT_EQ(camera.zoom, 5000);

    // No known camera and no direction: what was there stays.
    EXPECT_EQ(Locate({IdText(Pump())}, "Orth", {1, 2, 3}), replies::Ok);
    // Position and target were both (1, 2, 3) this time, so their difference is zero and gives no
    // direction to turn to.
    EXPECT_THAT(Marked(), ElementsAre(pump));
    // The name is compared with its case: "Orth" is not "orth". The type becomes perspective and
    // does not stay orthographic from the first call.
    EXPECT_EQ(View().GetCamera().type, tund::CameraType::Perspective);
    EXPECT_THAT(View().GetCamera().direction, IsAt(camera.direction));
    EXPECT_THAT(record.warnings, Contains("未识别相机类型：Orth"));
    // One view came with the work unit and one with the first issue; the second issue added none.
    EXPECT_THAT(View().GetUiDocument()->GetAllUiViews(), SizeIs(2));

    // Closes the issue view, which is the current one. The next request has to open it again under
    // the same id and not make a second view.
    tund::IUiDocumentViewManager::Get()->CloseUiView(&View());
    const tund::IElement& valve = *FindByName(Document(), L"给水阀");
    EXPECT_EQ(Locate({IdText(valve)}), replies::Ok);
    EXPECT_EQ(View().GetModelViewId(), issueView);
    // The valve replaces the pump: marks of an earlier issue do not add up.
    EXPECT_THAT(Marked(), ElementsAre(valve.GetElementId()));
    // Writes the document to bytes and reads it back, which shows that the view keeps its elements
    // when it is saved.
    EXPECT_THAT(
        tund::IDocument::FromBytes(Document().ToBytes())->GetElement<yel::IIssueView>(issueView)->GetElementIds(),
        ElementsAre(valve.GetElementId()));
}

TEST_F(Issues, ThatCannotBeLocatedLeaveTheDocumentAlone)
{
    EXPECT_EQ(StatusOf(Locate({"1"})), "error");

    Run(L"joNewProjectCmd");
    EXPECT_EQ(StatusOf(Locate({})), "error");
    EXPECT_EQ(StatusOf(page.Send("quilmarprobleminfo", {{"issueid", "1"}})), "error");
    // One from the empty list of hit points and one from the request without any. The exact count
    // also shows that the very first request, sent before the new project, failed in another way.
    EXPECT_EQ(record.warnings.count("解析问题定位内容失败"), 2);
    EXPECT_FALSE(Document().IsModified());

    OpenPipes();
    // The issue view cannot be made in a document without levels.
    for (const yel::ILevel* level : yel::LevelUtils::GetLevels(&Document()))
        ASSERT_TRUE(Document().DeleteElement(level->GetElementId()));
    // Its number is valid, so the request gets past finding the element and fails only at making
    // the view.
    const tund::ElementId pipe = AddComponent(Document(), L"新管段");
    // The check below wants exactly these two warnings in this order, so those of the earlier
    // steps have to go first.
    record.Clear();
    EXPECT_EQ(StatusOf(Locate({QString::number(pipe.AsInt64())})), "error");
    EXPECT_THAT(record.warnings, ElementsAre("levels为空", "pIssueView is nullptr"));
}

// Element numbers mean nothing outside their own work unit: the pump of the pipes has the number of a duct.
TEST_F(Issues, AreMarkedOnlyInTheirOwnWorkUnitAndWhereTheirElementIsStill)
{
    const QString duct = IdText(*FindByName(*CloudDocument(demo::Ducts), L"二层送风管"));
    OpenPipes();
    // The test rests on this match. If the numbers differed, the duct would be refused merely
    // because the pipes have no such number, and the work unit would not be put to the test.
    ASSERT_EQ(duct, IdText(Pump()));
    // Read before the valve is deleted, as the element is gone afterwards.
    const QString valve = IdText(*FindByName(Document(), L"给水阀"));
    ASSERT_TRUE(Document().DeleteElement(FindByName(Document(), L"给水阀")->GetElementId()));
    // Deleting the valve changed the document. With the flag reset, a change seen in the loop can
    // only come from a refused request.
    Document().SetModified(false);

    // A hit point in another work unit gives a notice with that unit's name, or a general one if
    // the name is empty. As soon as one hit point lies in the open work unit, the notice speaks of
    // a missing element instead, even if another lies elsewhere. An empty element number counts as
    // missing too.
    const struct
    {
        QJsonArray hitPoints;
        QString notice;
    } refused[] = {
        {{HitPoint(demo::Ducts, "风管", duct)}, "问题在工作单元“风管”中，请打开该工作单元后再定位"},
        {{HitPoint(demo::Ducts, "", duct), HitPoint("", "", duct)},
         "问题不在当前工作单元中，请打开问题所在的工作单元后再定位"},
        {{HitPoint(demo::Pipes, "管道", valve), HitPoint(demo::Ducts, "风管", duct)},
         "问题所在的构件已不存在，无法定位"},
        {{HitPoint(demo::Pipes, "管道", "")}, "问题所在的构件已不存在，无法定位"},
    };
    for (const auto& [hitPoints, notice] : refused) {
        record.Clear();
        const QString reply = LocateAt(hitPoints);
        EXPECT_EQ(StatusOf(reply), "error") << notice.toStdString();
        EXPECT_EQ(DataOf(reply)["errormessage"].toString(), notice);
        EXPECT_THAT(record.notices, ElementsAre(notice));
        // The refusal has to come before the view is made, or the document would be left with an
        // empty one.
        EXPECT_FALSE(yel::NoltModelViewUtil::FindViewByName(&Document(), yel::IIssueView::TypeName, L"问题视口"));
        EXPECT_FALSE(Document().IsModified());
    }

    // One element that is still there is enough; the duct and the deleted valve beside it do not
    // get the issue refused.
    EXPECT_EQ(LocateAt({HitPoint(demo::Ducts, "风管", duct), HitPoint(demo::Pipes, "管道", valve),
                        HitPoint(demo::Pipes, "管道", IdText(Pump()))}),
              replies::Ok);
    EXPECT_THAT(Marked(), ElementsAre(Pump().GetElementId()));
}

struct IssuesOnThePage : Issues
{
    // googletest runs the constructor before SetUp, so the option is in place when the fixture
    // starts.
    IssuesOnThePage() { options.realPage = true; }

    RealPage ui;
};

TEST_F(IssuesOnThePage, AreCreatedWithAPictureOfTheViewAndFoundAgain)
{
    ui.EnterProject(demo::Project);
    ui.Click("[data-name=管道] [data-action=open]");
    Run(L"hostZoomToFitCmd");
    // Kept after the zoom, since this is the view that locating the issue has to bring back.
    const tund::Camera camera = View().GetCamera();
    CreateOn(Pump());
    ASSERT_TRUE(ui.Shows("[data-form=issue] [data-role=element]", "构件 " + IdText(Pump())));
    EXPECT_EQ(ui.Text("[data-form=issue] [data-role=element]"), "管道 · V1 · 构件 " + IdText(Pump()) + " · 设备");
    // The form is sent only once the picture is there, because the stored issue is checked for it
    // below.
    ASSERT_TRUE(ui.Shows("[data-role=screenshot] img"));
    ui.Type("[data-form=issue] [data-field=title]", "水泵离墙太近");
    ui.Screenshot("issue-form");
    ui.Click("[data-form=issue] [data-action=submit]");

    const std::vector<rox::admin::Issue> issues = rox::admin::GetIssues(demo::Project);
    ASSERT_THAT(issues, SizeIs(1));
    // Read from the address stored with the issue, so the picture has made the whole way to the
    // cloud and back.
    const QImage picture = QImage::fromData(rox::admin::ReadAddress(issues.front().screenshotAddress), "JPG");
    ASSERT_EQ(picture.size(), View().GetWindow()->size());
    // Some colour shows that the model was drawn, and the light pixel near the corner, above 200
    // of 255, that the background was as well. A black or blank grey picture fails.
    EXPECT_FALSE(picture.allGray());
    EXPECT_GT(picture.pixelColor(2, 2).lightness(), 200);

    ui.Click("[data-name=水泵离墙太近] [data-action=locate]");
    EXPECT_EQ(View().GetModelView()->GetName(), L"问题视口");
    EXPECT_THAT(Marked(), ElementsAre(Pump().GetElementId()));
    EXPECT_THAT(View().GetCamera().GetTarget(), IsAt(camera.GetTarget()));
    // The zoom was divided by 10000, sent through JSON and multiplied again, so the last digits
    // may differ.
    EXPECT_NEAR(View().GetCamera().zoom, camera.zoom, 1e-6);
    Screenshot(MainWindow(), "issue-located");
}

TEST_F(IssuesOnThePage, AScreenshotThatCannotBeSavedSaysWhyAndMayBeTakenAgain)
{
    ui.EnterProject(demo::Project);
    ui.Click("[data-name=管道] [data-action=open]");
    const QString logs = QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder());
    {
        // Lives only to the end of this block. The folder can be written again after it, which the
        // second attempt needs.
        SmallDisk disk(logs, 1 << 20);
        ASSERT_TRUE(disk.MakeReadOnly()) << disk.Failure().toStdString();
        CreateOn(Pump());
        EXPECT_TRUE(ui.Shows("[data-role=screenshot] .error",
                             "截图失败，请重新截图：无法创建文件" + logs + "/temporaryShotImage.jpg：磁盘是只读的"));
        ui.Screenshot("issue-screenshot-refused");
    }
    // The form is still open with its issue, so the picture can be taken again without running the
    // command a second time.
    ui.Click("[data-form=issue] [data-action=screenshot]");
    EXPECT_TRUE(ui.Shows("[data-role=screenshot] img"));
}

TEST_F(IssuesOnThePage, OfAnotherWorkUnitSayWhereTheyAre)
{
    ui.EnterProject(demo::Project);
    ui.Click("[data-name=风管] [data-action=open]");
    CreateOn(*FindByName(Document(), L"二层送风管"));
    ASSERT_TRUE(ui.Shows("[data-role=screenshot] img"));
    ui.Type("[data-form=issue] [data-field=title]", "风管离梁太近");
    ui.Click("[data-form=issue] [data-action=submit]");

    ui.ShowView("workUnits");
    // Opens another work unit than the one in which the issue was raised, so that the issue now
    // lies elsewhere.
    ui.Click("[data-name=管道] [data-action=open]");
    ui.ShowView("issues");
    ui.Click("[data-name=风管离梁太近] [data-action=locate]");
    EXPECT_TRUE(ui.Shows("[data-role=notice]", "定位失败：问题在工作单元“风管”中，请打开该工作单元后再定位"));
    // The program's own notice has no prefix; the page puts "定位失败：" before it.
    EXPECT_THAT(record.notices, Contains("问题在工作单元“风管”中，请打开该工作单元后再定位"));
    EXPECT_NE(View().GetModelView()->GetName(), L"问题视口");
    // Refusing the issue must neither switch to the issue view nor change the open document.
    EXPECT_FALSE(Document().IsModified());
    ui.Screenshot("issue-elsewhere");
}

} // namespace
