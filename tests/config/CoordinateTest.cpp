/*
 * Checks where buildings stand on the site plan and where linked work units are therefore placed
 * in a host document. A position moved on the site is uploaded to the cloud, and a host takes it
 * over by an update that places its links again. Link and GarageAt set up and measure one such
 * link, while IsOutdated and IsUnpublished ask about the two directions of difference. Upload and
 * update are run as commands or through the page, so their notices and undo steps are covered as
 * well.
 */
#include "ConfigTest.h"

#include <Link/VeskCollaborationDatasetUtil.h>
#include <ProjectConfig/VeskCollaborationCommandUtils.h>

#include <tund/ILinkDocument.h>
#include <vesk/CollaborationProjectMapping.h>

#include <cmath>

namespace config {
namespace {

using Links = vesk::CollaborationDatasetUtil;
using Utils = vesk::CollaborationCommandUtils;

// The height has to be 0 as well, although only x and y are given.
MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << "which is at " << arg.x << ", " << arg.y;
    return tund::Vector3dUtils::IsEqual(arg, {double(x), double(y), 0});
}

class Coordinates : public ConfigTest
{
protected:
    static QStringList CoordinateNames() { return NamesOf(yel::ICoordinate::GetCoordinates(&Document())); }
    static yel::ICoordinate& Coordinate(const std::wstring& name) { return Named<yel::ICoordinate>(name); }
    // Looks for something newer in the cloud, while IsUnpublished looks for local changes that the
    // cloud lacks. Both can hold at once.
    static bool IsOutdated() { return Utils::GetHasNewerCoordinateState(Project().get(), &Document()); }
    static bool IsUnpublished() { return Utils::GetHasUnPublishedCoordinateModification(Project().get(), &Document()); }

    static void Link(const QString& datasetId)
    {
        // Loading, creating and placing share one transaction, so a single undo would take them
        // back together.
        Edit([id = datasetId.toStdWString()] {
            auto* type = tund::ILinkDocumentType::Create(&Document(), id, 1);
            ASSERT_EQ(type->Load(), tund::LinkLoadResult::Loaded);
            tund::ILinkDocumentElement::Create(&Document(), type->GetElementId());
            ASSERT_TRUE(Links::UpdateLinkedDatasetCoordinate(Project().get(), &Document(), id));
        });
    }

    /// Where a point of the linked garage lies in the document.
    static tund::Vector3d GarageAt(const tund::Vector3d& point = {})
    {
        // The default point, the origin, shows the shift alone; a point away from it also shows
        // the rotation.
        const auto* link = Links::GetLinkDocumentElementByDatasetId(&Document(), demo::Garage.toStdWString());
        return tund::Vector3dUtils::TransformPoint(point, link->GetTransform());
    }
};

TEST_F(Coordinates, MovingABuildingOnTheSiteMovesItInWhoeverLinksIt)
{
    Open(demo::Pipes);
    Link(demo::Garage);
    EXPECT_THAT(GarageAt(), IsAt(20000, -6000));
    EXPECT_FALSE(IsOffered(UploadCoordinates));
    // The link has to be in the saved version, because demo::Pipes is opened again further down
    // and must still contain it. The save runs as a job, hence the wait.
    page.Save();
    ASSERT_TRUE(WaitForJobs());

    Open(demo::SitePlan);
    EXPECT_TRUE(IsOffered(UploadCoordinates));
    EXPECT_THAT(CoordinateNames(), ElementsAre("总图", "1#楼", "2#楼", "地库"));
    // A building's coordinate on the site cannot be deleted by hand, though it can be moved.
    EXPECT_FALSE(Document().DeleteElement(Coordinate(L"地库").GetElementId()));
    EXPECT_FALSE(IsUnpublished());
    // Moves by this much, not to this place: the garage goes from 20000, -6000 to 25000, -5000, as
    // the host shows below.
    Edit([] { Coordinate(L"地库").Move({5000, 1000, 0}); });
    EXPECT_TRUE(IsUnpublished());
    Screenshot(MainWindow(), "site");

    EXPECT_EQ(NoticeOf(UploadCoordinates), "定位上传成功");
    // The move itself has not been saved, so the upload must leave the modified flag set.
    EXPECT_TRUE(Document().IsModified());
    EXPECT_FALSE(IsUnpublished());
    EXPECT_FALSE(IsOutdated());
    EXPECT_EQ(CloudVersion(ConfigType::Coordinate, demo::Site), 1);

    Document().SetModified(false);
    prompts.Expect("云端项目定位已发生变化").Press("立即更新");
    // The fixture's Open would clear the notices, and the notice is checked next.
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    EXPECT_THAT(record.notices, Contains("定位更新成功"));
    EXPECT_THAT(GarageAt(), IsAt(25000, -5000));
    EXPECT_FALSE(IsOutdated());
    Screenshot(MainWindow(), "linked-garage");

    ASSERT_TRUE(Document().Undo());
    EXPECT_THAT(GarageAt(), IsAt(20000, -6000));
    // Undo takes back the placement and the coordinates held by the document, so the cloud counts
    // as newer again.
    EXPECT_TRUE(IsOutdated());
}

TEST_F(Coordinates, ALinkIsPlacedFromItsLatestCoordinateIntoTheOneThatTheDocumentHolds)
{
    Open(demo::Pipes);
    // 17 significant digits carry a double through text without loss.
    const QString quarterTurn = QString::number(M_PI / 2, 'g', 17);
    Admin({"move-building", demo::Basement, "--east", "10000", "--north", "0", "--angle", quarterTurn});
    Admin({"move-building", demo::Building1, "--east", "4000", "--angle", quarterTurn});

    Link(demo::Garage);
    // The garage already uses its new place, while the host still uses its old one. The quarter
    // turn takes (1000, 0) to (0, 1000), and the shift of 10000 east gives (10000, 1000).
    EXPECT_THAT(GarageAt({1000, 0, 0}), IsAt(10000, 1000));

    EXPECT_EQ(page.Send("updatesubitemcoordinate"), "");
    // Now the host's move counts too. Relative to the host at 4000 east the point is (6000, 1000),
    // and turning back by a quarter gives (1000, -6000).
    EXPECT_THAT(GarageAt({1000, 0, 0}), IsAt(1000, -6000));
    EXPECT_THAT(CoordinateNames(), ElementsAre("1#楼"));
    // A link's place follows from the coordinates, so it cannot be moved by hand.
    EXPECT_FALSE(Links::GetLinkDocumentElementByDatasetId(&Document(), demo::Garage.toStdWString())->Move({1, 0, 0}));
}

TEST_F(Coordinates, ALinkWhoseCoordinateCannotBeReadStaysWhereItIs)
{
    Open(demo::Pipes);
    Link(demo::Garage);
    // Gives the update something to apply; without a pending change, an unmoved link would prove
    // nothing.
    Admin({"move-building", demo::Building1, "--east", "4000"});

    // These are separate reads on the way to a link's place. Failing any one of them must leave
    // the whole document as it was.
    for (const char* operation : {"GetProjectItemConfig", "GetDatasetBuildingIds", "GetLatestBuildingItems"}) {
        rox::Faults::FailOperation(operation, rox::ErrorCode::Server(), 1);
        ExpectNoChange(UpdateCoordinates, "定位更新失败");
    }

    rox::admin::PutConfig(demo::Basement, ConfigType::Coordinate, "[]");
    ExpectNoChange(UpdateCoordinates, "定位更新失败");
    const tund::Matrix4d fallback = Links::CalculateLinkedDatasetToHostDatasetLatestTransformMat(
        Project().get(), &Document(), demo::Garage.toStdWString());
    // Without a readable coordinate the transform is the identity, so the point stays at 7, 8.
    EXPECT_THAT(tund::Vector3dUtils::TransformPoint({7, 8, 0}, fallback), IsAt(7, 8));
}

TEST_F(Coordinates, ALinkThatTheCloudHasLostDoesNotHoldUpThoseAfterIt)
{
    Open(demo::Pipes);
    // Linked before the garage, so that the lost link precedes the one that still has to be
    // placed.
    Link(demo::Ducts);
    Link(demo::Garage);
    rox::admin::RemoveWorkUnit(demo::Ducts);
    Admin({"move-building", demo::Basement, "--east", "0"});

    EXPECT_TRUE(IsOutdated());
    EXPECT_EQ(NoticeOf(UpdateCoordinates), "定位更新成功");
    // Only the east value was changed, so north stays at -6000. The lost link gives a warning, yet
    // the update as a whole succeeds.
    EXPECT_THAT(GarageAt(), IsAt(0, -6000));
    EXPECT_THAT(record.warnings, Contains("获取工作单元信息失败!"));
}

TEST_F(Coordinates, TheSiteFollowsEveryChangeOfABuilding)
{
    Open(demo::SitePlan);
    const QStringList changes[] = {
        {"rename-building", demo::Building1, "A座"},      {"remove-grid", demo::Building1, "B"},
        {"move-building", demo::Basement, "--east", "1"}, {"remove-building", demo::Building2},
        {"add-building", demo::Project, "3#楼"},
    };
    for (const QStringList& change : changes) {
        SCOPED_TRACE(change.first().toStdString());
        // Also proves that the previous round's update caught up completely, so the next
        // difference comes from this change alone.
        ASSERT_FALSE(IsOutdated());
        Admin(change);
        prompts.Expect("当前定位配置非最新，请更新后再次上传").Press("确定");
        ExpectNoChange(UploadCoordinates, "");
        EXPECT_EQ(NoticeOf(UpdateCoordinates), "定位更新成功");
    }

    // The renamed building keeps its place in the list, the removed one is gone and the added one
    // comes last. The mapping has an item for each of the four, the site's own included.
    EXPECT_THAT(CoordinateNames(), ElementsAre("总图", "A座", "地库", "3#楼"));
    EXPECT_EQ(vesk::CollaborationProjectMapping::Get(&Document())->GetCoordinateItems().size(), 4u);
    Document().SetModified(false);
    EXPECT_EQ(NoticeOf(UploadCoordinates), "定位上传成功");
    // With no other edit pending, the upload leaves the document unmodified, unlike in the first
    // test, where a move was unsaved.
    EXPECT_FALSE(Document().IsModified());
    EXPECT_THAT(record.warnings, IsEmpty());
}

TEST_F(Coordinates, AFailedUploadIsNotAnnounced)
{
    Open(demo::SitePlan);
    Edit([] { Coordinate(L"2#楼").Move({1, 0, 0}); });

    rox::Faults::FailOperation("UpdateProjectItemConfig", rox::ErrorCode::Server(), 1);
    ExpectNoChange(UploadCoordinates, "");
    // Here the local step fails instead of the cloud's. Neither case may show a notice or change
    // the document.
    tund::IUserTransaction::FailCommitsNamed(L"更新定位配置");
    ExpectNoChange(UploadCoordinates, "");
}

TEST_F(Coordinates, ACloudThatCannotBeAskedClaimsNothing)
{
    Open(demo::SitePlan);
    Edit([] { Coordinate(L"2#楼").Move({1, 0, 0}); });
    // Together with the local move this makes both questions true as long as the cloud answers, so
    // the two false results below come from the fault.
    Admin({"move-building", demo::Basement, "--east", "1"});

    rox::Faults::FailOperation("GetLatestProjectItemConfig");
    EXPECT_FALSE(IsOutdated());
    EXPECT_FALSE(IsUnpublished());
}

TEST_F(Coordinates, AWorkUnitWhoseBuildingIsGoneStartsAfreshInAnother)
{
    Open(demo::Garage);
    Edit([] {
        auto* configs = vesk::ICollaborationProjectConfigs::GetFW(&Document());
        ASSERT_TRUE(configs->LoadBuilding(Project().get(), demo::Building1.toStdWString()));
    });

    // Starts with a value other than the expected one, so NotInitialized must have been set by the
    // call.
    auto status = vesk::ProjectConfigVersionStatus::UpToDate;
    EXPECT_TRUE(vesk::ProjectConfigUtils::GetLevelConfigVersionStatus(&Document(), Project().get(), status));
    EXPECT_EQ(status, vesk::ProjectConfigVersionStatus::NotInitialized);
    EXPECT_EQ(NoticeOf(UpdateCoordinates), "定位更新成功");
    EXPECT_THAT(CoordinateNames(), ElementsAre("1#楼"));
}

} // namespace
} // namespace config
