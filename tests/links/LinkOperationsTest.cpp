/*
 * Links work units into an opened document by message or by a direct call of Util, then checks
 * where the linked objects are drawn, what the document holds and what the user is told.
 * LinkTest::SetUp opens the document, and the helpers Proxy, ShapeOf and Contents read its state
 * back. Expected dialogs are queued in prompts and faults in rox::Faults before the call that
 * meets them, so these lines cannot change places. A last test runs the quick start command and
 * looks for the product files on disk.
 */
#include "LinkTest.h"

#include "Link/VeskCollaborationDatasetUtil.h"

#include <tund/FileSystem.h>
#include <tund/IDocumentManager.h>
#include <tund/IProgressReporter.h>
#include <tund/ISelection.h>
#include <vesk/VeskFilePathSettings.h>

#include <QProcess>

using namespace support;
using namespace testing;
using Util = vesk::CollaborationDatasetUtil;

namespace {

/// Notes what the host's bar would show.
class ProgressLog : public tund::IProgressReporter
{
public:
    // The list is held by reference and must outlive the reporter, which is why the test declares
    // it before it sets the factory.
    explicit ProgressLog(QStringList& log)
        : m_log(log)
    {}

    // The text is logged together with the next value, so a text that no value follows leaves no
    // entry.
    void SetText(const std::wstring& text) override { m_text = QString::fromStdWString(text); }
    void SetValue(int percent) override { m_log << m_text + QString::number(percent); }
    void Finish() override { m_log << "finished"; }

private:
    QStringList& m_log;
    QString m_text;
};

class LinkOperations : public LinkTest
{
protected:
    static tund::ILinkDocumentElement* Link(const QString& datasetId, const std::vector<std::wstring>& codes,
                                            int version = 1)
    {
        return Util::LinkDataset(&Document(), datasetId.toStdWString(), L"名称", version, codes, true);
    }

    // Turns the lowest corner of the column's target, given in its own document, about the z axis
    // by an angle in radians, then adds the origin. The result must equal the first point drawn.
    // The column must be linked already, as the proxy is dereferenced at once.
    static bool IsColumnAt(const tund::Vector3d& origin, double angle)
    {
        const tund::Vector3d corner = Proxy(L"地库柱")->GetTargetElement()->GetBoundingBox().min;
        const tund::Vector3d turned{corner.x * cos(angle) - corner.y * sin(angle),
                                    corner.x * sin(angle) + corner.y * cos(angle), corner.z};
        return tund::Vector3dUtils::IsEqual(ShapeOf(L"地库柱").points.front(), origin + turned);
    }

    // 15 degrees in radians.
    static constexpr double BasementAngle = M_PI / 12;
};

} // namespace

TEST_F(LinkOperations, ALinkOfAnotherBuildingLiesAtItsTruePlaceAndOnlyTheCoordinateMovesIt)
{
    ASSERT_EQ(LinkFiltered(demo::Garage), replies::Ok);
    EXPECT_TRUE(IsColumnAt({20000, -6000, 0}, BasementAngle));

    // Taken after the link, so that the two refused moves and the delete command may add neither
    // an undo step nor a change of elements.
    const QStringList before = Contents();
    EXPECT_FALSE(LinkTo(demo::Garage)->Move({1, 0, 0}));
    EXPECT_FALSE(Proxy(L"地库柱")->Move({1, 0, 0}));
    tund::ISelection::Get()->Set({LinkTo(demo::Garage)->GetElementId()});
    Run(L"hostDeleteCmd");
    EXPECT_EQ(Contents(), before);

    // East goes from 20000 to 500 and the angle from 15 degrees to 1 radian. North is not given
    // and so keeps its -6000.
    ASSERT_EQ(QProcess::execute(Sandbox::Program("vesk-admin"),
                                {"move-building", demo::Basement, "--east", "500", "--angle", "1"}),
              0);
    Run(L"veskUpdateCoordinateCommand");
    EXPECT_TRUE(IsColumnAt({500, -6000, 0}, 1));

    // An update that fails must leave the link at the coordinate it had before.
    rox::Faults::FailOperation("GetProjectItemConfig");
    EXPECT_EQ(StatusOf(Update(demo::Garage, 1)), "error");
    EXPECT_TRUE(IsColumnAt({500, -6000, 0}, 1));
}

TEST_F(LinkOperations, TheExportedLinkLoadsTheGivenCodesAndShowsItsProgress)
{
    QStringList progress;
    tund::IProgressReporter::SetFactory([&](const std::wstring&) { return tund::MakeOwner<ProgressLog>(progress); });

    ASSERT_NE(Link(demo::Garage, {L"", L"17020100"}), nullptr);
    EXPECT_THAT(progress,
                ElementsAre("参照工作单元20", "参照工作单元50", "参照工作单元90", "参照工作单元100", "finished"));
    EXPECT_THAT(record.notices, ElementsAre("参照成功"));
    EXPECT_TRUE(IsColumnAt({20000, -6000, 0}, BasementAngle));
    EXPECT_EQ(Proxy(L"地库南墙"), nullptr);
    EXPECT_FALSE(LinkTo(demo::Garage)->GetStatus().CanBeDeleted());

    // Linking the same work unit again with wider codes brings the south wall in, but must not put
    // a second set of elements beside the first.
    ASSERT_NE(Link(demo::Garage, {L"17020100", L"all"}), nullptr);
    EXPECT_NE(Proxy(L"地库南墙"), nullptr);
    EXPECT_THAT(Contents().filter(QRegularExpression("LinkDocument|DatasetFilter|LinkCoordinateMapping")), SizeIs(3));

    EXPECT_TRUE(Util::DeleteDataset(&Document(), demo::Garage.toStdWString()));
    EXPECT_THAT(Contents().filter(QRegularExpression("LinkDocument|Proxy")), IsEmpty());
    // Nothing is linked any more, so a repeated delete reports false.
    EXPECT_FALSE(Util::DeleteDataset(&Document(), demo::Garage.toStdWString()));
}

TEST_F(LinkOperations, TheExportedLinkSaysWhyItFailedAndLeavesNothingBehind)
{
    PublishChanged(demo::Pipes, [](tund::IDocument& document) {
        tund::ILinkDocumentElement::Create(&document,
                                           tund::ILinkDocumentType::Create(&document, L"other", 1)->GetElementId());
    });
    const QStringList before = Contents();

    prompts.Expect("参照警告").Showing("参照文件中存在参照嵌套，目前暂不加载嵌套部分").Press("确定");
    EXPECT_EQ(Link(demo::Pipes, {L"30020100"}, 2), nullptr);

    // The retry fails as well, so the same box comes twice. Confirming the second one ends the
    // attempts, and a last box names the work unit.
    rox::Faults::FailOperation("LoadVersion", rox::ErrorCode::Network());
    prompts.Expect("参照失败").Press("重试");
    prompts.Expect("参照失败").Press("确定");
    prompts.Expect("参照模型unit-pipes失败").Press("确定");
    EXPECT_EQ(Link(demo::Pipes, {L"30020100"}), nullptr);

    EXPECT_EQ(Contents(), before);
    EXPECT_THAT(record.notices, IsEmpty());
}

TEST_F(LinkOperations, QuickStartLeavesTheProductFilesInTheNewWorkUnitsFolders)
{
    using namespace VeskFilePathSettings;
    // Read while the first work unit is still open, to be compared with the path after the quick
    // start.
    const std::wstring ofTheDucts = GetCurrentDatasetFilePath();
    tund::IDocumentManager::Get()->CloseAllDocuments();

    Run(L"QuickStartCollaborationProjectCommand");

    EXPECT_NE(GetCurrentDatasetFilePath(), ofTheDucts);
    for (const std::wstring& path :
         {GetCurrentDatasetFilePath(), GetCurrentProductDBFilePath(), GetCurrentProductFolderPath() + L"/57_1.json",
          GetCurrentProduct2DFolderPath() + L"/57_1.svg"})
        EXPECT_TRUE(tund::FileInfo(path).IsFile()) << path;
}
