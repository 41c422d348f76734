#include "WorkUnitTest.h"

#include <tund/IDocumentManager.h>
#include <tund/LogManager.h>
#include <vesk/ICollaborationProjectConfigs.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace workunit {
namespace {

class CopyWorkUnit : public WorkUnitTest
{
protected:
    static void Copy() { Run(L"veskDatasetSaveAsCommand"); }

    void CopyAs(const QString& name, const QString& building = "2#楼")
    {
        prompts.Expect("工作单元另存为").Do([=](QWidget& window) {
            window.findChild<QLineEdit*>()->setText(name);
            window.findChild<QComboBox*>()->setCurrentText(building);
            EXPECT_TRUE(Press(window, "确定"));
        });
        Copy();
    }

    static QString IdOf(const QString& name)
    {
        for (const rox::DatasetDescription& unit : rox::admin::GetWorkUnits(demo::Project)) {
            if (unit.name == name.toStdWString())
                return QString::fromStdString(unit.id);
        }
        return {};
    }

    static QStringList LocalCopies()
    {
        return QDir(QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder()))
            .entryList({"*.zuv"}, QDir::Files | QDir::Hidden);
    }

    bool WasAnnounced() const { return !record.notices.filter("工作单元已复制").isEmpty(); }
};

TEST_F(CopyWorkUnit, IntoAnotherBuildingOnlyOnce)
{
    OpenAndEdit();
    const QByteArray source = Document().ToBytes();
    page.pushes.clear();
    ASSERT_TRUE(IsOffered(L"veskDatasetSaveAsCommand"));
    CopyAs("管道B");

    const QString copy = IdOf("管道B");
    EXPECT_TRUE(WasAnnounced());
    ASSERT_TRUE(CloudHasEdit(copy));
    EXPECT_THAT(rox::admin::GetBuildingsOf(copy), ElementsAre(demo::Building2));
    EXPECT_THAT(LocalCopies(), ElementsAre("管道B.zuv"));
    EXPECT_THAT(page.Pushed("workunitclosed"), IsEmpty());
    EXPECT_EQ(Document().ToBytes(), source);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(VersionCount(), 1u);
    EXPECT_TRUE(WaitFor([&] { return rox::admin::HolderOf(copy).isEmpty(); }));

    prompts.Expect("新的子项中已有轴网或者标高。").Press("确定");
    CopyAs("管道C");
    EXPECT_EQ(IdOf("管道C"), "");

    const std::vector<std::wstring> levels = LevelNames(Document());
    prompts.Expect("切换工作单元提示").Press("直接切换");
    Open(copy);
    EXPECT_EQ(LevelNames(Document()), levels);
    EXPECT_EQ(vesk::ICollaborationProjectConfigs::Get(&Document())->GetHostBuildingId(),
              demo::Building2.toStdWString());
}

TEST_F(CopyWorkUnit, TheDialogOffersTheOtherBuildingsAndClosesOnAnInputError)
{
    Open(demo::Pipes);
    prompts.Expect("工作单元另存为").Do([](QWidget& window) {
        const auto* buildings = window.findChild<QComboBox*>();
        EXPECT_EQ(buildings->count(), 2);
        EXPECT_EQ(buildings->currentText(), "2#楼");
        EXPECT_EQ(window.findChild<QLineEdit*>()->text(), "管道");
        EXPECT_TRUE(Press(window, "取消"));
    });
    Copy();

    for (const char* blank : {"", "   ", "\t\u3000"}) {
        prompts.Expect("另存的工作单元名称不能为空").Press("知道了");
        CopyAs(blank);
    }

    // Buildings that cannot be read are no building left unchosen.
    rox::Faults::FailOperation("GetLatestBuildingItems", rox::ErrorCode::Server(), 1);
    prompts.Expect("连接服务器时出现问题，工作单元另存失败。").Press("确定");
    Copy();
    rox::Faults::FailOperation("GetLatestBuildingItems", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("重试");
    prompts.Expect("工作单元另存为").Do([](QWidget& window) {
        EXPECT_EQ(window.findChild<QComboBox*>()->count(), 2);
        EXPECT_TRUE(Press(window, "取消"));
    });
    Copy();

    rox::admin::RemoveBuilding(demo::Building2);
    rox::admin::RemoveBuilding(demo::Basement);
    prompts.Expect("未选择子项").Press("知道了");
    CopyAs("管道B");

    EXPECT_EQ(IdOf("管道B"), "");
    EXPECT_THAT(LocalCopies(), IsEmpty());
}

TEST_F(CopyWorkUnit, OverwritesASameNameOneOnlyWhenAgreedAndNobodyEditsIt)
{
    const QString existing =
        rox::admin::AddWorkUnit({{}, "旧管道", demo::MepTeam, demo::Designer2, demo::Building2, "机电", {}, {}});
    OpenAndEdit();

    prompts.Expect("同名的工作单元将被覆盖").Press("取消");
    CopyAs("旧管道");

    rox::admin::SetHolder(existing, demo::Designer2);
    prompts.Expect("同名的工作单元将被覆盖").Press("确定");
    prompts.Expect("另存失败").Showing("同名的工作单元正在被他人编辑").Press("确定");
    CopyAs("旧管道");
    EXPECT_FALSE(WasAnnounced());
    EXPECT_EQ(VersionCount(existing), 0u);
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));

    rox::admin::SetHolder(existing, {});
    prompts.Expect("同名的工作单元将被覆盖").Press("确定");
    CopyAs("旧管道");
    EXPECT_TRUE(CloudHasEdit(existing));
}

TEST_F(CopyWorkUnit, GivesUpWhenThePermissionCannotBeAskedFor)
{
    const QString existing =
        rox::admin::AddWorkUnit({{}, "旧管道", demo::MepTeam, demo::Designer2, demo::Building2, "机电", {}, {}});
    Open(demo::Pipes);

    rox::Faults::FailOperation("GetDatasetPermission", rox::ErrorCode::Server(), 1);
    prompts.Expect("同名的工作单元将被覆盖").Press("确定");
    prompts.Expect("连接服务器时出现问题，工作单元另存失败。").Press("确定");
    CopyAs("旧管道");

    EXPECT_EQ(VersionCount(existing), 0u);
    EXPECT_THAT(LocalCopies(), IsEmpty());
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
}

TEST_F(CopyWorkUnit, AFailedSaveIsReportedAndLeavesNeitherDocumentNorLock)
{
    Open(demo::Pipes);
    rox::Faults::FailOperation("Upload", rox::ErrorCode(rox::errors::WriteCache));
    prompts.Expect("另存失败").Close();
    CopyAs("管道B");

    EXPECT_FALSE(WasAnnounced());
    EXPECT_THAT(tund::IDocumentManager::Get()->GetAllDocuments(), SizeIs(1));
    EXPECT_EQ(IdOf("管道B"), "");
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), demo::Designer1);
}

// The network goes at the very call: before the copy's work unit exists, and after.
TEST_F(CopyWorkUnit, ACutNetworkIsToldAndLeavesNothingHalfMade)
{
    Open(demo::Pipes);
    for (const char* operation : {"GetSpecialtyTypes", "CreateDataset", "AssociateDatasetBuilding",
                                  "LoadEditingDataset", "CreateProjectItemConfig"}) {
        record.Clear();
        rox::Faults::FailOperation(operation, rox::ErrorCode::Network(), 1);
        prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
        CopyAs("管道B");

        EXPECT_FALSE(WasAnnounced()) << operation;
        EXPECT_EQ(IdOf("管道B"), "") << operation;
        EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet)) << operation;
        EXPECT_THAT(tund::IDocumentManager::Get()->GetAllDocuments(), SizeIs(1)) << operation;
    }

    rox::Faults::FailOperation("CreateProjectItemConfig", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("重试");
    CopyAs("管道B");
    EXPECT_TRUE(WasAnnounced());
    ASSERT_EQ(VersionCount(IdOf("管道B")), 1u);
    EXPECT_TRUE(FindByName(*CloudDocument(IdOf("管道B")), L"给水泵"));
}

// The store is out of reach also for the removal of the first try's work unit: the second try takes that
// one up, and removes it when it fails too.
TEST_F(CopyWorkUnit, AWorkUnitThatCannotBeRemovedIsTakenUpByTheRetry)
{
    Open(demo::Pipes);
    rox::Faults::FailOperation("AssociateDatasetBuilding", rox::ErrorCode::Network(), 2);
    rox::Faults::FailOperation("DeleteDataset", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("重试");
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
    CopyAs("管道B");
    EXPECT_EQ(IdOf("管道B"), "");

    rox::Faults::FailOperation("AssociateDatasetBuilding", rox::ErrorCode::Network(), 1);
    rox::Faults::FailOperation("DeleteDataset", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("重试");
    CopyAs("管道B");
    const auto units = rox::admin::GetWorkUnits(demo::Project);
    EXPECT_EQ(std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit.name == L"管道B"; }), 1);
    EXPECT_TRUE(WasAnnounced());
    EXPECT_EQ(VersionCount(IdOf("管道B")), 1u);
}

// The network goes at the first call of the operation after that many sets went up.
void CutTheNetworkAfter(int sets, const char* operation)
{
    const int before = rox::Faults::GetCallCount("CreateProjectItemConfig");
    auto watch = std::make_shared<std::function<void()>>();
    *watch = [=] {
        if (rox::Faults::GetCallCount("CreateProjectItemConfig") - before >= sets)
            rox::Faults::FailOperation(operation, rox::ErrorCode::Network(), 1);
        else
            rox::Faults::AtCall(1, *watch);
    };
    rox::Faults::AtCall(1, *watch);
}

void CutTheNetworkAtTheGrids()
{
    CutTheNetworkAfter(1, "CreateProjectItemConfig");
}

int ConfigVersion(rox::ConfigType type)
{
    const auto config = rox::admin::GetConfig(demo::Building2, type);
    return config ? config->version : 0;
}

struct CutAfterSets
{
    const char* name;
    int sets;
    const char* operation;
};

class CopyCutAfterSets : public CopyWorkUnit, public testing::WithParamInterface<CutAfterSets>
{};

// The try that is asked for again takes up the sets that the one before sent, also one whose version it
// could not read, and sends none again: the copy ends as one that never failed.
TEST_P(CopyCutAfterSets, ARetryCarriesOnFromTheSetsThatWentUp)
{
    Open(demo::Pipes);
    const std::vector<std::wstring> levels = LevelNames(Document());
    CutTheNetworkAfter(GetParam().sets, GetParam().operation);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("重试");
    CopyAs("管道B");

    const QString copy = IdOf("管道B");
    EXPECT_TRUE(WasAnnounced());
    const auto units = rox::admin::GetWorkUnits(demo::Project);
    EXPECT_EQ(std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit.name == L"管道B"; }), 1);
    EXPECT_THAT(rox::admin::GetBuildingsOf(copy), ElementsAre(demo::Building2));
    ASSERT_EQ(VersionCount(copy), 1u);
    EXPECT_TRUE(FindByName(*CloudDocument(copy), L"给水泵"));
    EXPECT_EQ(ConfigVersion(rox::ConfigType::LevelSet), 1);
    EXPECT_EQ(ConfigVersion(rox::ConfigType::GridSet), 1);

    // In step with its building: it opens without an update to offer, with the levels of its source.
    Open(copy);
    EXPECT_EQ(LevelNames(Document()), levels);
    const auto* configs = vesk::ICollaborationProjectConfigs::Get(&Document());
    EXPECT_EQ(configs->GetHostBuildingId(), demo::Building2.toStdWString());
    ASSERT_TRUE(configs->GetLevelConfigSet() && configs->GetGridConfigSet());
    EXPECT_EQ(configs->GetLevelConfigSet()->GetVersion(), 1);
    EXPECT_EQ(configs->GetGridConfigSet()->GetVersion(), 1);
}

INSTANTIATE_TEST_SUITE_P(CopyWorkUnit, CopyCutAfterSets,
                         testing::Values(CutAfterSets{"AtTheLevelsVersion", 1, "GetLatestProjectItemConfig"},
                                         CutAfterSets{"AtTheGrids", 1, "CreateProjectItemConfig"},
                                         CutAfterSets{"AtTheGridsVersion", 2, "GetLatestProjectItemConfig"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty work unit of the name that the copy was to overwrite has no version that could rely on the
// sets that went up, so they go with the copy that is given up.
TEST_F(CopyWorkUnit, TheSetsOfAGivenUpOverwriteOfAnEmptyWorkUnitGoWithIt)
{
    const QString existing =
        rox::admin::AddWorkUnit({{}, "X单元", demo::MepTeam, demo::Designer2, demo::Building2, "机电", {}, {}});
    Open(demo::Pipes);
    const struct
    {
        int sets;
        const char* operation;
    } cuts[] = {{1, "CreateProjectItemConfig"}, {2, "GetLatestProjectItemConfig"}};
    for (const auto& [sets, operation] : cuts) {
        CutTheNetworkAfter(sets, operation);
        prompts.Expect("同名的工作单元将被覆盖").Press("确定");
        prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
        CopyAs("X单元");

        EXPECT_EQ(ConfigVersion(rox::ConfigType::LevelSet), 0) << operation;
        EXPECT_EQ(ConfigVersion(rox::ConfigType::GridSet), 0) << operation;
        EXPECT_EQ(VersionCount(existing), 0u) << operation;
        EXPECT_EQ(rox::admin::HolderOf(existing), "") << operation;
    }
}

// Levels that only the given-up copy knew of go with it. Levels that somebody changed meanwhile are
// theirs: the retry refuses the building for them, and they stay.
TEST_F(CopyWorkUnit, TheLevelsOfACopyThatIsGivenUpGoWithItUnlessChangedMeanwhile)
{
    Open(demo::Pipes);
    CutTheNetworkAtTheGrids();
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
    CopyAs("管道B");
    EXPECT_EQ(IdOf("管道B"), "");
    EXPECT_EQ(ConfigVersion(rox::ConfigType::LevelSet), 0);
    EXPECT_EQ(ConfigVersion(rox::ConfigType::GridSet), 0);

    CutTheNetworkAtTheGrids();
    prompts.Expect("设备网络异常，工作单元另存失败。").Do([](QWidget& box) {
        const auto sent = rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet).value();
        rox::admin::PutConfig(demo::Building2, rox::ConfigType::LevelSet, QString::fromStdWString(sent.content));
        EXPECT_TRUE(Press(box, "重试"));
    });
    prompts.Expect("新的子项中已有轴网或者标高。").Press("确定");
    CopyAs("管道B");
    EXPECT_EQ(IdOf("管道B"), "");
    EXPECT_EQ(ConfigVersion(rox::ConfigType::LevelSet), 2);
    EXPECT_EQ(ConfigVersion(rox::ConfigType::GridSet), 0);
}

TEST_F(CopyWorkUnit, ABuildingRemovedMeanwhileIsToldInTheStoresWords)
{
    Open(demo::Pipes);
    prompts.Expect("工作单元另存为").Do([](QWidget& window) {
        window.findChild<QLineEdit*>()->setText("管道B");
        rox::admin::RemoveBuilding(demo::Building2);
        EXPECT_TRUE(Press(window, "确定"));
    });
    prompts.Expect("另存失败").Showing("子项不存在").Press("确定");
    Copy();

    EXPECT_FALSE(WasAnnounced());
    EXPECT_EQ(IdOf("管道B"), "");
}

TEST_F(CopyWorkUnit, AProjectThatCannotBeFoundIsTold)
{
    Open(demo::Pipes);
    rox::Faults::FailOperation("GetProjectOfDataset", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("重试");
    CopyAs("管道B");
    EXPECT_TRUE(WasAnnounced());
}

TEST_F(CopyWorkUnit, NoNameLeadsOutOfTheLogsFolderOrOverwritesAFile)
{
    rox::admin::AddBuilding(demo::Project, {{}, "3#楼"});
    Open(demo::Pipes);
    CopyAs("../x\\y");
    CopyAs(".._x_y", "3#楼");

    EXPECT_THAT(LocalCopies(), testing::UnorderedElementsAre(".._x_y.zuv", ".._x_y(2).zuv"));
    EXPECT_EQ(VersionCount(IdOf("../x\\y")), 1u);
}

TEST_F(CopyWorkUnit, AMemberAccountIsJudgedByItsPresentRight)
{
    Open(demo::Pipes);
    Close();
    LogIn(demo::Designer2);
    rox::admin::SetHolder(demo::Pipes, demo::Admin);
    prompts.Expect("重复打开提醒").Press("只读打开");
    ASSERT_EQ(page.Open(demo::Pipes), replies::ReadOnly);

    prompts.Expect("普通账号无法另存工作单元，请使用管理员账号。").Press("确定");
    Copy();

    rox::admin::SetMember(demo::Project, demo::Designer2, {"CollaborationSetting"});
    rox::Faults::FailOperation("GetUserRights", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
    Copy();
    CopyAs("管道B");
    EXPECT_EQ(VersionCount(IdOf("管道B")), 1u);
}

} // namespace
} // namespace workunit
