/*
 * Checks how a work unit gets its building and how later changes to that building reach the
 * document. Each test scripts the expected dialogs first, then opens a work unit or runs a
 * command, since the handlers run while the dialog is up. Rows reads a dialog's list through
 * RowAt, so picker and manager are compared as plain text. ConfigTest supplies opening, running
 * and the comparison of document state.
 */
#include "ConfigTest.h"

#include <Dialog/ProjectConfig/VeskCollaborationBuildingRow.h>

#include <zelt/WorkBench.h>

#include <QListWidget>
#include <QTest>

namespace config {
namespace {

using Row = vesk::CollaborationBuildingRow;

constexpr wchar_t Manage[] = L"veskManageBuildingCommand";
constexpr wchar_t Update[] = L"veskUpdateBuildingCommand";

Row* RowAt(QWidget& window, int index)
{
    // An index past the end gives null, because item() has nothing there and the cast passes null
    // on. Rows relies on this to stop.
    auto* list = window.findChild<QListWidget*>();
    return qobject_cast<Row*>(list->itemWidget(list->item(index)));
}

/// From the top; the checked one has a star.
QStringList Rows(QWidget& window)
{
    QStringList rows;
    for (int index = 0; const Row* row = RowAt(window, index); ++index)
        rows.append(QString::fromStdWString(row->GetName()) + (row->IsChecked() ? "*" : ""));
    return rows;
}

using Buildings = ConfigTest;

TEST_F(Buildings, ANewWorkUnitGetsTheBuildingThatIsPicked)
{
    // Cancelling comes first: the work unit must stay without a building, so that the second
    // opening asks again.
    prompts.Expect("选择子项").Showing("一旦选择不予修改").Press("取消");
    EXPECT_EQ(page.Open(demo::NeverOpened), replies::Cancel);
    EXPECT_THAT(rox::admin::GetBuildingsOf(demo::NeverOpened), IsEmpty());

    prompts.Expect("选择子项").Do([](QWidget& window) {
        EXPECT_THAT(Rows(window), ElementsAre("地库*", "2#楼", "1#楼", "总图"));
        QTest::mouseClick(RowAt(window, 2), Qt::LeftButton);
        // The second click on the same row must not clear the choice. Row 2 is 1#楼, which is the
        // building expected below.
        QTest::mouseClick(RowAt(window, 2), Qt::LeftButton);
        EXPECT_TRUE(Press(window, "确定"));
    });
    Open(demo::NeverOpened);
    EXPECT_THAT(rox::admin::GetBuildingsOf(demo::NeverOpened), ElementsAre(demo::Building1));
    EXPECT_THAT(NamesOf(yel::IGridNew::GetGrids(&Document())), ElementsAre("1", "2", "3", "A", "B"));
    EXPECT_THAT(NamesOf(yel::LevelUtils::GetLevels(&Document())), ElementsAre("1F", "2F", "1F结构", "2F结构"));
}

TEST_F(Buildings, OnlyAHolderOfTheRightSeesTheSite)
{
    // With this membership the row 总图, present in the test above, is missing from the list.
    rox::admin::SetMember(demo::Project, demo::Designer1);
    zelt::WorkBench::get()->setTheme(zelt::ETheme::Dark);
    prompts.Expect("选择子项").Do([](QWidget& window) {
        EXPECT_THAT(Rows(window), ElementsAre("地库*", "2#楼", "1#楼"));
        Screenshot(window, "buildings-dark");
        // Closing the window counts as cancelling, as the reply below shows.
        window.close();
    });
    EXPECT_EQ(page.Open(demo::NeverOpened), replies::Cancel);
}

TEST_F(Buildings, ARenameIsShownAppliedAndListed)
{
    Open(demo::Pipes);
    Admin({"rename-building", demo::Building1, "A座"});

    // A refused rename stays pending, so the next run has to ask the same question again.
    prompts.Expect("子项\"1#楼\"改为\"A座\"。").Press("取消");
    ExpectNoChange(Update, "");
    prompts.Expect("子项\"1#楼\"改为\"A座\"。").Press("确认更新");
    Run(Update);
    EXPECT_EQ(Configs().GetBuildingConfig()->GetName(), L"A座");
    EXPECT_EQ(Document().GetUndoNames().back(), L"更新子项");
    prompts.Expect("子项数据已经是最新版本").Press("确定");
    ExpectNoChange(Update, "");

    prompts.Expect("子项管理").Do([](QWidget& window) {
        // The manager does not move the star: a click on 地库 leaves the work unit's own building
        // checked.
        QTest::mouseClick(RowAt(window, 0), Qt::LeftButton);
        EXPECT_THAT(Rows(window), ElementsAre("地库", "2#楼", "A座*", "总图"));
        EXPECT_TRUE(Press(window, "确定"));
    });
    ExpectNoChange(Manage, "");
}

TEST_F(Buildings, EachFailureOfTheUpdateIsTold)
{
    Open(demo::Pipes);
    const auto expectFailure = [&](const QString& text) {
        prompts.Expect(text).Showing("更新详情").Press("确定");
        ExpectNoChange(Update, "");
    };

    rox::Faults::FailOperation("GetLatestProjectItemConfig", rox::ErrorCode::Server(), 1);
    expectFailure("获取最新子项失败");

    rox::admin::PutConfig(demo::Building1, ConfigType::Building, "?");
    expectFailure("子项数据解析失败");

    // This text can be parsed, so the question appears and the failure comes only after
    // confirmation. With type 1 below, the commit is what fails.
    rox::admin::PutConfig(demo::Building1, ConfigType::Building, R"({"name": "A座", "type": 7})");
    prompts.Expect("改为").Press("确认更新");
    expectFailure("子项数据更新失败");

    rox::admin::PutConfig(demo::Building1, ConfigType::Building, R"({"name": "A座", "type": 1})");
    tund::IUserTransaction::FailCommitsNamed(L"更新子项");
    prompts.Expect("改为").Press("确认更新");
    expectFailure("子项数据更新失败");
}

TEST_F(Buildings, TheCommandsAreOfferedOnlyForAWorkUnit)
{
    // UploadCoordinates is left out because a work unit such as demo::Pipes does not get it, only
    // the site plan does in CoordinateTest.cpp.
    const auto commands = {Manage, Update, UpdateLevels, UpdateGrids, UpdateCoordinates, UploadLevels, UploadGrids};
    EXPECT_TRUE(std::none_of(commands.begin(), commands.end(), IsOffered));
    Open(demo::Pipes);
    EXPECT_TRUE(std::all_of(commands.begin(), commands.end(), IsOffered));
}

} // namespace
} // namespace config
