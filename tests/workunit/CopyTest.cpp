#include "WorkUnitTest.h"

#include <host/Application.h>
#include <os/DiskSpace.h>
#include <os/Paths.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/IOwedWork.h>
#include <support/SmallDisk.h>
#include <tund/IDocumentManager.h>
#include <tund/LogManager.h>
#include <vesk/ICollaborationProjectConfigs.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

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

    /// 2#楼 takes a copy of 管道 from that application as if no earlier copy had been.
    static void ExpectTheBuildingTakesTheNextCopy(Colleague& application)
    {
        const QJsonObject fields{{"nameEdit", "管道副本"}, {"buildingList", "2#楼"}};
        application.Ask({{"answer", QJsonObject{{"title", "工作单元另存为"}, {"fields", fields}, {"button", "确定"}}}});
        application.Run("veskDatasetSaveAsCommand");
        application.Ask({{"wait", "jobs"}});
        EXPECT_THAT(application.Events("notice"), Contains(Holding("工作单元已复制")));
        EXPECT_EQ(VersionCount(IdOf("管道副本")), 1u);
    }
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

/// Once a call of each operation has come, in this order, the next call finds a level set in the building,
/// as when a colleague's copy into it got there first.
void PutLevelsAfter(const std::vector<std::string>& operations)
{
    struct Watch
    {
        std::vector<std::string> left;
        int before = 0;
        std::function<void()> step;
    };
    auto watch = std::make_shared<Watch>(Watch{operations, rox::Faults::GetCallCount(operations.front()), {}});
    watch->step = [state = watch] {
        if (rox::Faults::GetCallCount(state->left.front()) > state->before) {
            state->left.erase(state->left.begin());
            if (state->left.empty()) {
                rox::admin::PutConfig(demo::Building2, rox::ConfigType::LevelSet, "{}");
                return;
            }
            state->before = rox::Faults::GetCallCount(state->left.front());
        }
        rox::Faults::AtCall(1, state->step);
    };
    rox::Faults::AtCall(1, watch->step);
}

/// The looks at the building's sets that a copy makes after its work unit is made and before it sends
/// its level set: the last one is where it finds none.
int LooksBeforeTheLevelsAreSent(const std::function<void()>& copy)
{
    const int created = rox::Faults::GetCallCount("CreateDataset");
    const int sent = rox::Faults::GetCallCount("CreateProjectItemConfig");
    auto atCreate = std::make_shared<int>(0);
    auto looks = std::make_shared<int>(0);
    auto watch = std::make_shared<std::function<void()>>();
    *watch = [=] {
        const int latest = rox::Faults::GetCallCount("GetLatestProjectItemConfig");
        if (rox::Faults::GetCallCount("CreateDataset") == created)
            *atCreate = latest;
        if (rox::Faults::GetCallCount("CreateProjectItemConfig") > sent)
            *looks = latest - *atCreate;
        else
            rox::Faults::AtCall(1, *watch);
    };
    rox::Faults::AtCall(1, *watch);
    copy();
    return *looks;
}

// A colleague's copy into the same building came between the look at the building and the upload of the
// sets: the store's refusal was told as a fault of the program, or as the network's with 重试.
TEST_F(CopyWorkUnit, ACopyThatLosesTheBuildingToAnotherAtTheSameMomentIsToldSo)
{
    rox::admin::AddBuilding(demo::Project, {{}, "3#楼"});
    Open(demo::Pipes);
    const int looks = LooksBeforeTheLevelsAreSent([&] { CopyAs("管道A", "3#楼"); });
    ASSERT_GT(looks, 0);
    // Before the copy reads the building, and after its last look, just as it sends its levels.
    std::vector<std::string> lastLook = {"CreateDataset"};
    lastLook.insert(lastLook.end(), std::size_t(looks), "GetLatestProjectItemConfig");
    for (const auto& moment : {std::vector<std::string>{"CreateDataset"}, lastLook}) {
        SCOPED_TRACE(moment.size());
        record.Clear();
        rox::admin::RemoveConfig(demo::Building2, rox::ConfigType::LevelSet);
        PutLevelsAfter(moment);
        prompts.Expect("确认提示").Showing("新的子项中已有轴网或者标高。").Press("确定");
        CopyAs("管道B");

        EXPECT_TRUE(prompts.AllCame());
        EXPECT_FALSE(WasAnnounced());
        EXPECT_EQ(IdOf("管道B"), "");
        EXPECT_EQ(ConfigVersion(rox::ConfigType::LevelSet), 1);
        EXPECT_EQ(ConfigVersion(rox::ConfigType::GridSet), 0);
    }
}

// The local file was named after the whole name, which the file system took for too long.
TEST_F(CopyWorkUnit, ALongNameIsKeptWhileItsLocalFileIsShortenedAndStaysApart)
{
    const QString names[] = {QString(300, QChar(0x7ba1)), QString(86, QChar(0x7ba1)), QString(256, 'a'),
                             QString(299, QChar(0x7ba1)) + "道"};
    Open(demo::Pipes);
    for (const QString& name : names) {
        SCOPED_TRACE(name.size());
        record.Clear();
        rox::admin::RemoveConfig(demo::Building2, rox::ConfigType::LevelSet);
        rox::admin::RemoveConfig(demo::Building2, rox::ConfigType::GridSet);
        CopyAs(name);
        EXPECT_TRUE(WasAnnounced());
    }

    for (const QString& name : names)
        EXPECT_TRUE(WaitFor([&] { return VersionCount(IdOf(name)) == 1u; })) << name.size();
    const QStringList copies = LocalCopies();
    EXPECT_THAT(copies, SizeIs(4));
    for (const QString& copy : copies)
        EXPECT_LE(QFile::encodeName(copy).size(), 255) << copy.toStdString();
}

TEST_F(CopyWorkUnit, ALocalFileOnAReadOnlyDiskIsToldWithItsReason)
{
    Open(demo::Pipes);
    SmallDisk logs(QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder()), 8 << 20);
    ASSERT_TRUE(logs.MakeReadOnly()) << logs.Failure().toStdString();

    prompts.Expect("另存失败").Showing("磁盘是只读的").Press("确定");
    CopyAs("管道B");
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_FALSE(WasAnnounced());
    EXPECT_EQ(IdOf("管道B"), "");
}

// It said "文件不是有效的模型文档" and left an empty 管道B.zuv, so that the next try wrote 管道B(2).zuv.
TEST_F(CopyWorkUnit, ALocalFileOnAFullDiskIsToldWithItsReasonAndLeavesNothing)
{
    Open(demo::Pipes);
    const QString folder = QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder());
    SmallDisk logs(folder, 8 << 20);
    ASSERT_TRUE(logs.Fill()) << logs.Failure().toStdString();
    os::OverrideFreeDiskSpace(SmallDisk::UsualRoom); // Looked at before the disk filled.

    prompts.Expect("另存失败").Showing("无法写入文件" + folder + "/管道B.zuv：磁盘空间不足").Press("确定");
    CopyAs("管道B");
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_FALSE(WasAnnounced());
    EXPECT_EQ(IdOf("管道B"), "");
    EXPECT_THAT(LocalCopies(), IsEmpty());

    os::OverrideFreeDiskSpace(std::nullopt);
    logs.Empty();
    CopyAs("管道B");
    EXPECT_TRUE(WasAnnounced());
    EXPECT_THAT(LocalCopies(), ElementsAre("管道B.zuv"));
}

// The copy's folder in the cache was not made: "无法创建文件…：路径中的文件夹不存在".
TEST_F(CopyWorkUnit, ACopyOntoAReadOnlyCacheSaysThatItsFolderCannotBeMade)
{
    Open(demo::Pipes);
    SmallDisk cache(os::HomeDirectory() + "/cache", 8 << 20);
    ASSERT_TRUE(cache.MakeReadOnly()) << cache.Failure().toStdString();

    prompts.Expect("另存失败")
        .Showing("无法创建文件夹" + os::HomeDirectory() + "/cache/")
        .Showing("：磁盘是只读的")
        .Press("确定");
    CopyAs("管道B");
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_FALSE(WasAnnounced());
    EXPECT_TRUE(WaitFor([] { return IdOf("管道B").isEmpty(); }));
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

// How the network is when the person gives the copy up, and what reaches the store again afterwards.
enum class Road {
    BackAtTheBox,
    BackAtTheBoxAfterARetry,
    BackWithTheNetwork,
    BackForTheNextLogin, ///< The session ended meanwhile.
    BackWithTheNetworkAfterARetry,
};

struct GivenUp
{
    const char* name;
    Road road;
};

class CopyGivenUp : public CopyWorkUnit, public testing::WithParamInterface<GivenUp>
{
protected:
    static Road TheRoad() { return GetParam().road; }

    static constexpr char Name[] = "管道副本";

    /// Cuts the network at that call of a save-as, and gives the copy up at its box. True when the cut
    /// came before the copy was announced.
    bool GiveUpCutAt(int call)
    {
        std::atomic<bool> cut = false;
        rox::Faults::AtCall(call, [&] {
            cut = true;
            rox::Faults::SetNetworkDown(true);
        });
        prompts.Expect("工作单元另存为").IfItComes().Do([](QWidget& window) {
            window.findChild<QLineEdit*>()->setText(Name);
            window.findChild<QComboBox*>()->setCurrentText("2#楼");
            EXPECT_TRUE(Press(window, "确定"));
        });
        if (TheRoad() == Road::BackAtTheBoxAfterARetry || TheRoad() == Road::BackWithTheNetworkAfterARetry)
            prompts.Expect("另存失败").IfItComes().Press("重试");
        prompts.Expect("另存失败").IfItComes().Do([](QWidget& box) {
            if (TheRoad() == Road::BackAtTheBox || TheRoad() == Road::BackAtTheBoxAfterARetry)
                rox::Faults::SetNetworkDown(false);
            EXPECT_TRUE(Press(box, "确定"));
        });
        Copy();
        prompts.Verify();
        return cut && !WasAnnounced();
    }

    bool WasToldOfTheRemoval() const
    {
        const QStringList told = record.notices.filter("“管道副本”将在连接恢复后删除");
        EXPECT_LE(told.size(), 1) << "Told more than once";
        return !told.isEmpty();
    }

    static bool BuildingHasSets()
    {
        return rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet) ||
               rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet);
    }

    /// Nothing of the copy: no work unit, so no permission on it, no set in its building, nothing owed.
    static void ExpectNothingLeft()
    {
        EXPECT_EQ(IdOf(Name), "");
        EXPECT_FALSE(BuildingHasSets());
        EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
    }
};

// A cut at any call of the save-as: what the copy left goes at once when the network is back at the box,
// and otherwise once it comes back, which for an ended session is not before the login.
TEST_P(CopyGivenUp, LeavesNothingOnceTheStoreCanBeReached)
{
    Open(demo::Pipes);
    int made = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE(testing::Message() << "The network went at call " << call);
        record.Clear();
        // A try that made a work unit tries to remove it before its box.
        const int removals = rox::Faults::GetCallCount("DeleteDataset");
        const bool gaveUp = GiveUpCutAt(call);
        const bool wasMade = rox::Faults::GetCallCount("DeleteDataset") > removals;
        if (gaveUp && TheRoad() != Road::BackAtTheBox && TheRoad() != Road::BackAtTheBoxAfterARetry) {
            EXPECT_EQ(IdOf(Name).isEmpty(), !wasMade);
            EXPECT_EQ(WasToldOfTheRemoval(), wasMade);
            EXPECT_EQ(rox::IOwedWork::Get()->GetOwed().size(), size_t(wasMade));
        }
        if (TheRoad() == Road::BackForTheNextLogin)
            rox::Faults::ExpireSession();
        rox::Faults::Clear();
        if (!gaveUp)
            break;

        made += wasMade;
        if (TheRoad() == Road::BackAtTheBox) {
            EXPECT_FALSE(WasToldOfTheRemoval());
        }
        if (TheRoad() == Road::BackForTheNextLogin) {
            rox::ICollaborationProjectManager::Get()->GetProjects();
            EXPECT_EQ(IdOf(Name).isEmpty(), !wasMade);
            LogIn();
        }
        EXPECT_TRUE(WaitFor([] { return IdOf(Name).isEmpty() && rox::IOwedWork::Get()->GetOwed().empty(); }));
        ExpectNothingLeft();
    }
    EXPECT_GE(made, 15) << "Too few cuts came after the work unit was made";

    // Never refused for what a given-up copy sent: the next save-as into the building is whole.
    EXPECT_TRUE(WasAnnounced());
    EXPECT_TRUE(WaitForJobs());
    const auto units = rox::admin::GetWorkUnits(demo::Project);
    EXPECT_EQ(std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit.name == L"管道副本"; }), 1);
}

INSTANTIATE_TEST_SUITE_P(CopyWorkUnit, CopyGivenUp,
                         testing::Values(GivenUp{"BackAtTheBox", Road::BackAtTheBox},
                                         GivenUp{"BackAtTheBoxAfterARetry", Road::BackAtTheBoxAfterARetry},
                                         GivenUp{"BackWithTheNetwork", Road::BackWithTheNetwork},
                                         GivenUp{"BackForTheNextLogin", Road::BackForTheNextLogin},
                                         GivenUp{"BackWithTheNetworkAfterARetry", Road::BackWithTheNetworkAfterARetry}),
                         [](const auto& info) { return std::string(info.param.name); });

class CopyOutOfReach : public CopyWorkUnit
{
protected:
    static void CutTheNetworkOnceTheGridsWentUp()
    {
        const int before = rox::Faults::GetCallCount("CreateProjectItemConfig");
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [=] {
            if (rox::Faults::GetCallCount("CreateProjectItemConfig") - before >= 2)
                rox::Faults::SetNetworkDown(true);
            else
                rox::Faults::AtCall(1, *watch);
        };
        rox::Faults::AtCall(1, *watch);
    }

    /// The network goes once the copy's grids went up, and stays away while the copy is given up.
    void GiveUpWithTheStoreOutOfReach()
    {
        Open(demo::Pipes);
        CutTheNetworkOnceTheGridsWentUp();
        prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
        CopyAs("管道副本");

        copy = IdOf("管道副本");
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_FALSE(record.notices.filter("“管道副本”将在连接恢复后删除").isEmpty());
    }

    /// A colleague, made a member, opens the empty copy and takes its permission from the application that gave
    /// it up.
    void TakeTheCopyOver(Colleague& colleague) const
    {
        rox::admin::SetMember(demo::Project, demo::Designer2);
        colleague.Answer("重复打开提醒", "解除编辑状态");
        colleague.Answer("解除编辑状态提醒", "解除编辑");
        ASSERT_EQ(colleague.Open(copy), replies::Ok);
    }

    QString copy;
};

// Given up while the store is out of reach, and the application quit before it came back, so that not even
// the permission could be given back: the next start in that home takes all of it back.
TEST_F(CopyOutOfReach, AGivenUpCopyThatOutlivedItsApplicationGoesAtTheNextStart)
{
    GiveUpWithTheStoreOutOfReach();
    prompts.Expect("关闭软件提示").Showing("未能通知服务器解除编辑状态").Press("确定");
    application.reset();
    EXPECT_EQ(rox::admin::HolderOf(copy), demo::Designer1);
    EXPECT_TRUE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));

    Colleague restarted(demo::Designer1, "home");
    restarted.Open(demo::Ducts);
    EXPECT_EQ(IdOf("管道副本"), "");
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));

    ExpectTheBuildingTakesTheNextCopy(restarted);
}

// What a running application gave up is any application's of the home to take back: another one that reaches
// the store takes it all back, and the one that gave it up, once its network is back, neither sends it again
// nor tells of it.
TEST_F(CopyOutOfReach, AnotherApplicationOfTheHomeTakesBackWhatARunningOneGaveUp)
{
    GiveUpWithTheStoreOutOfReach();
    Colleague beside(demo::Designer1, "home");
    beside.Open(demo::Ducts);
    EXPECT_TRUE(WaitFor([&] { return IdOf("管道副本").isEmpty(); }));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));
    EXPECT_THAT(OwedIn(os::HomeDirectory()), IsEmpty());

    record.Clear();
    const int removals = rox::Faults::GetCallCount("TakeBackSet");
    rox::Faults::SetNetworkDown(false);
    rox::ICollaborationProjectManager::Get()->GetProjects();
    EXPECT_EQ(rox::Faults::GetCallCount("TakeBackSet"), removals);
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_THAT(record.notices.filter("管道副本"), IsEmpty());
    EXPECT_THAT(beside.Events("notice").filter("管道副本"), IsEmpty());
}

// The permission of the empty work unit that the copy was to overwrite was not given back at the quit, and the
// next start, seeing it held by another application, left it and the sets for good.
TEST_F(CopyOutOfReach, AGivenUpOverwriteThatOutlivedItsApplicationGoesAtTheNextStart)
{
    const QString existing =
        rox::admin::AddWorkUnit({{}, "X单元", demo::MepTeam, demo::Designer2, demo::Building2, "机电", {}, {}});
    Open(demo::Pipes);
    CutTheNetworkOnceTheGridsWentUp();
    prompts.Expect("同名的工作单元将被覆盖").Press("确定");
    prompts.Expect("设备网络异常，工作单元另存失败。").Press("确定");
    CopyAs("X单元");
    EXPECT_THAT(record.notices, Contains("“X单元”上传的标高和轴网将在连接恢复后撤回"));
    prompts.Expect("关闭软件提示").Showing("未能通知服务器解除编辑状态").Press("确定");
    application.reset();
    EXPECT_EQ(rox::admin::HolderOf(existing), demo::Designer1);

    Colleague restarted(demo::Designer1, "home");
    restarted.Open(demo::Ducts);
    EXPECT_EQ(rox::admin::HolderOf(existing), "");
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));
    EXPECT_EQ(IdOf("X单元"), existing);
}

// Killed while 另存失败 is up: the record held the copy before it made anything, so the next start of the
// application in that home takes back its work unit, permission and sets, and the building takes the next copy.
TEST_F(CopyWorkUnit, ACopyWhoseApplicationIsKilledAtTheBoxGoesAtTheNextStart)
{
    Colleague killed(demo::Designer1, "killed");
    ASSERT_EQ(killed.Open(demo::Pipes), replies::Ok);
    const QString atTheBox = Sandbox::Path("at-the-box");
    ASSERT_TRUE(QDir().mkpath(atTheBox));
    // The grids are cut once the levels went up; the box then waits for a second application forever.
    killed.Ask({{"cut", "CreateProjectItemConfig"}, {"passing", 1}});
    const QJsonObject fields{{"nameEdit", "管道副本"}, {"buildingList", "2#楼"}};
    killed.Ask({{"answer", QJsonObject{{"title", "工作单元另存为"}, {"fields", fields}, {"button", "确定"}}}});
    killed.Ask({{"answer", QJsonObject{{"title", "另存失败"},
                                       {"button", "确定"},
                                       {"together", QJsonObject{{"folder", atTheBox}, {"count", 2}}}}}});
    killed.Post({{"command", "veskDatasetSaveAsCommand"}});
    ASSERT_TRUE(WaitFor([&] { return !QDir(atTheBox).entryList(QDir::Files).isEmpty(); }));
    killed.Kill();
    const QString copy = IdOf("管道副本");
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(rox::admin::HolderOf(copy), demo::Designer1);
    EXPECT_TRUE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));

    killed.Open(demo::Ducts);
    EXPECT_EQ(IdOf("管道副本"), "");
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));
    // Undone whole, it is owed no more.
    EXPECT_TRUE(WaitFor([&] { return OwedIn(killed.Home()).isEmpty(); })) << "Still in the journal";
    ExpectTheBuildingTakesTheNextCopy(killed);
}

/// The home lies on a small disk of its own from before the start, the journal of owed work with it.
class CopyOnASmallHome : public CopyWorkUnit
{
protected:
    SmallDisk home{os::HomeDirectory(), 32 << 20};
};

/// How the end of a copy can fail to be written in its home's journal: another application holds the journal
/// in a write transaction past what the end waits for, or the home is full.
struct UnwrittenEnd
{
    const char* name;
    std::function<void(SmallDisk& home, QSqlDatabase& other)> keep;
    std::function<void(SmallDisk& home, QSqlDatabase& other)> letGo;
};

// The end of a finished copy could not be written, and its application was killed: the next start took the
// copy for one cut short and took back its work unit and sets, or, with its version stored, told falsely that
// it could not all be undone. The store holds its end: the copy keeps its levels and grids, and nobody is told.
TEST_F(CopyWorkUnit, ACopyWhoseEndCouldNotBeWrittenStaysAfterItsApplicationIsKilled)
{
    const UnwrittenEnd ends[] = {
        {"the home full", [](SmallDisk& home, QSqlDatabase&) { ASSERT_TRUE(home.Fill()); },
         [](SmallDisk& home, QSqlDatabase&) { home.Empty(); }},
        {"the journal held elsewhere",
         [](SmallDisk&, QSqlDatabase& other) { ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE")); },
         [](SmallDisk&, QSqlDatabase& other) { QSqlQuery(other).exec("ROLLBACK"); }},
    };
    for (const UnwrittenEnd& end : ends) {
        SCOPED_TRACE(end.name);
        rox::admin::RemoveConfig(demo::Building2, rox::ConfigType::LevelSet);
        rox::admin::RemoveConfig(demo::Building2, rox::ConfigType::GridSet);
        rox::admin::SetHolder(demo::Pipes, {}); // Held still by the application killed in the row before.
        const QString folder = Sandbox::Path(QString("killed-%1").arg(&end - ends));
        // The cache and the logs have room of their own: only the journal lacks it.
        SmallDisk home(folder, 32 << 20);
        SmallDisk cache(folder + "/cache", 32 << 20);
        SmallDisk logs(folder + "/logs", 32 << 20);
        ASSERT_TRUE(home.Failure().isEmpty() && cache.Failure().isEmpty() && logs.Failure().isEmpty())
            << home.Failure().toStdString();
        Colleague killed(demo::Designer1, folder.section('/', -1));
        ASSERT_EQ(killed.Open(demo::Pipes), replies::Ok);
        const QString name = QString("管道副本%1").arg(&end - ends);
        const QJsonObject fields{{"nameEdit", name}, {"buildingList", "2#楼"}};
        killed.Ask({{"answer", QJsonObject{{"title", "工作单元另存为"}, {"fields", fields}, {"button", "确定"}}}});
        // Once the grids went up, the copy has made all that it makes: what is left is its save and its end.
        const QString paused = folder + ".paused";
        killed.Ask({{"pauseAfter", "CreateProjectItemConfig"}, {"passing", 1}, {"mark", paused}});
        killed.Post({{"command", "veskDatasetSaveAsCommand"}});
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(paused); }));

        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(folder + "/owed-work.db");
        ASSERT_TRUE(other.open());
        end.keep(home, other);
        QFile::remove(paused);
        killed.Hear();
        EXPECT_THAT(killed.Events("notice"), Contains(Holding("工作单元已复制")));
        killed.Ask({{"wait", "jobs"}});
        end.letGo(home, other);
        other.close();
        other = {};
        QSqlDatabase::removeDatabase("other");
        EXPECT_THAT(OwedIn(folder), Contains(name)) << "Its end was written after all";
        killed.Kill();

        const QString copy = IdOf(name);
        ASSERT_EQ(VersionCount(copy), 1u);
        killed.Open(demo::Ducts);
        EXPECT_TRUE(WaitFor([&] { return OwedIn(folder).isEmpty(); }));
        killed.Ask({{"wait", "jobs"}});
        EXPECT_EQ(IdOf(name), copy);
        EXPECT_THAT(rox::admin::GetBuildingsOf(copy), ElementsAre(demo::Building2));
        EXPECT_TRUE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
        EXPECT_TRUE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));
        EXPECT_THAT(killed.Events("notice").filter("未能全部撤销"), IsEmpty());
        killed.Quit();
    }
}

// When the journal cannot be written, the copy does not start, and the person is told the home's reason.
TEST_F(CopyOnASmallHome, ACopyThatTheRecordCannotHoldDoesNotStart)
{
    ASSERT_TRUE(home.Failure().isEmpty()) << home.Failure().toStdString();
    Open(demo::Pipes);
    const int made = rox::Faults::GetCallCount("CreateDataset");
    ASSERT_TRUE(home.Fill());
    prompts.Expect("磁盘空间不足，工作单元另存失败。").Close();
    CopyAs("管道副本");
    home.Empty();
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_EQ(rox::Faults::GetCallCount("CreateDataset"), made) << "The copy started without its record";
    EXPECT_EQ(IdOf("管道副本"), "");
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
}

// A home on a read-only disk keeps the copy from starting too, and the person reads that reason.
TEST_F(CopyWorkUnit, ACopyWhoseRecordIsOnAReadOnlyDiskDoesNotStart)
{
    Open(demo::Pipes);
    const int made = rox::Faults::GetCallCount("CreateDataset");
    SmallDisk home(os::HomeDirectory(), 8 << 20);
    ASSERT_TRUE(home.MakeReadOnly()) << home.Failure().toStdString();
    prompts.Expect("另存失败").Showing("无法标记本应用程序").Showing("磁盘是只读的").Press("确定");
    CopyAs("管道副本");
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_EQ(rox::Faults::GetCallCount("CreateDataset"), made) << "The copy started without its record";
    EXPECT_EQ(IdOf("管道副本"), "");
}

// A colleague who opened the empty copy only delays its removal: it goes once they close it, and what a
// colleague saved into it stays, and the person hears why.
TEST_F(CopyOutOfReach, AColleagueHoldingTheCopyOnlyDelaysItsRemoval)
{
    GiveUpWithTheStoreOutOfReach();
    Colleague colleague;
    TakeTheCopyOver(colleague);
    EXPECT_EQ(rox::admin::HolderOf(copy), demo::Designer2);

    const int triedOutOfReach = rox::Faults::GetCallCount("TakeBackSet");
    rox::Faults::SetNetworkDown(false);
    EXPECT_TRUE(WaitFor([&] { return rox::Faults::GetCallCount("TakeBackSet") > triedOutOfReach; }));
    EXPECT_EQ(IdOf("管道副本"), copy);
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), ElementsAre(L"管道副本"));

    // What is owed is not sent again with each call, which it would only slow down, but at a login.
    const int tries = rox::Faults::GetCallCount("TakeBackSet");
    rox::ICollaborationProjectManager::Get()->GetProjects();
    page.Send("getworkunit");
    EXPECT_EQ(rox::Faults::GetCallCount("TakeBackSet"), tries);
    LogIn();
    EXPECT_TRUE(WaitFor([&] { return rox::Faults::GetCallCount("TakeBackSet") > tries; }));
    EXPECT_EQ(IdOf("管道副本"), copy);

    // Nothing tells this application that the colleague has gone: it tries again on its timer.
    colleague.Quit();
    EXPECT_TRUE(WaitFor([&] { return IdOf("管道副本").isEmpty(); }));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));
    EXPECT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet));
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
}

TEST_F(CopyOutOfReach, ACopyThatAColleagueSavedIntoStaysAndThePersonIsTold)
{
    GiveUpWithTheStoreOutOfReach();
    Colleague colleague;
    TakeTheCopyOver(colleague);
    colleague.AddComponent("他的管段");
    colleague.Save();
    colleague.Quit();

    rox::Faults::SetNetworkDown(false);
    record.Clear();
    rox::ICollaborationProjectManager::Get()->GetProjects();
    rox::ICollaborationProjectManager::Get()->GetProjects();
    EXPECT_EQ(IdOf("管道副本"), copy);
    EXPECT_TRUE(WaitFor([&] { return !record.notices.filter("“管道副本”未能全部撤销").isEmpty(); }));
    EXPECT_EQ(record.notices.filter("“管道副本”未能全部撤销").size(), 1);
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
}

// The colleague took the empty copy over just as the sets had been taken back, before its tie: the tie went all
// the same, and the colleague's version landed in a work unit of no building. The tie is theirs while they edit,
// and once they saved, the person hears once that the copy could not all be undone.
TEST_F(CopyOutOfReach, ACopyTakenOverWhileItIsUndoneKeepsItsBuilding)
{
    GiveUpWithTheStoreOutOfReach();
    Colleague colleague;
    rox::admin::SetMember(demo::Project, demo::Designer2);
    colleague.Answer("重复打开提醒", "解除编辑状态");
    colleague.Answer("解除编辑状态提醒", "解除编辑");

    // At the first call once both sets are gone, which is the one that unbinds the copy.
    QString opened;
    auto watch = std::make_shared<std::function<void()>>();
    *watch = [&, watch = std::weak_ptr(watch)] {
        const bool setsGone = !rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet) &&
                              !rox::admin::GetConfig(demo::Building2, rox::ConfigType::GridSet);
        if (setsGone && QThread::currentThread() == qApp->thread())
            opened = colleague.Open(copy);
        else if (const auto again = watch.lock())
            rox::Faults::AtCall(1, *again);
    };
    rox::Faults::AtCall(1, *watch);
    rox::Faults::SetNetworkDown(false);
    rox::ICollaborationProjectManager::Get()->GetProjects();
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    ASSERT_EQ(opened, replies::Ok);
    EXPECT_EQ(rox::admin::HolderOf(copy), demo::Designer2);
    EXPECT_THAT(rox::admin::GetBuildingsOf(copy), ElementsAre(demo::Building2));

    colleague.AddComponent("他的管段");
    colleague.Save();
    record.Clear();
    LogIn();
    EXPECT_TRUE(WaitFor([&] { return !record.notices.filter("“管道副本”未能全部撤销").isEmpty(); }));
    EXPECT_EQ(record.notices.filter("“管道副本”未能全部撤销").size(), 1);
    EXPECT_THAT(rox::IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_EQ(IdOf("管道副本"), copy);
    EXPECT_THAT(rox::admin::GetBuildingsOf(copy), ElementsAre(demo::Building2));
    ASSERT_EQ(VersionCount(copy), 1u);
    EXPECT_TRUE(FindByName(*CloudDocument(copy), L"他的管段"));
}

// Two applications of one home: what the one that gave the copy up has done is neither written back nor done
// again by the other, which loaded it at its start, once the person has sent the same levels anew.
TEST_F(CopyOutOfReach, AnotherApplicationOfTheHomeNeverSendsWhatWasDoneAgain)
{
    GiveUpWithTheStoreOutOfReach();
    const std::wstring levels = rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet).value().content;
    Colleague beside(demo::Designer1, "home");
    beside.Open(demo::Ducts);
    rox::Faults::SetNetworkDown(false);
    rox::ICollaborationProjectManager::Get()->GetProjects();
    EXPECT_EQ(IdOf("管道副本"), "");
    ASSERT_FALSE(rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet));

    // A building's versions start at 1 again.
    rox::ItemError refusal;
    ASSERT_TRUE(
        rox::ICollaborationProject::Load(demo::Project.toStdWString())
            ->CreateProjectItemConfig(refusal, demo::Building2.toStdWString(), rox::ConfigType::LevelSet, levels));
    beside.Open(demo::Ducts);
    EXPECT_THAT(OwedIn(Sandbox::Path("home")), Not(Contains("管道副本"))) << "Written back";
    application.reset();
    beside.Open(demo::Ducts);
    const auto still = rox::admin::GetConfig(demo::Building2, rox::ConfigType::LevelSet);
    ASSERT_TRUE(still) << "The levels sent anew were taken back";
    EXPECT_EQ(still->version, 1);
}

} // namespace
} // namespace workunit
