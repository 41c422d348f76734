#include "StoreFixture.h"

#include <os/Paths.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProject.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IOwedWork.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

using namespace rox;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr wchar_t Levels[] = L"副本的标高";

QString RecordPath()
{
    return os::HomeDirectory() + "/owed-work.json";
}

/// What the client told of owed work that ended with something left, or of a record put aside.
class Told
{
public:
    Told()
    {
        IOwedWork::Get()->SetEndHandler([this](const OwedWorkEnd& end) {
            m_texts << QString::fromStdWString(end.name) + "|" + QString::fromStdWString(end.reason);
        });
    }
    ~Told() { IOwedWork::Get()->SetEndHandler({}); }

    QStringList Texts()
    {
        // The client tells after the call that learnt of it.
        QCoreApplication::processEvents();
        return m_texts;
    }

private:
    QStringList m_texts;
};

/// Anything that reaches the store, after which what is owed has been sent.
void AnyCall()
{
    ICollaborationProjectManager::Get()->GetProjects();
}

/// A save-as in the record of owed work: a work unit of a building of its own, held here, tied to the
/// building, and the level set that it sent there.
class OwedWork : public StoreFixture
{
protected:
    void TearDown() override
    {
        if (IOwedWork::Get()->IsOpen())
            IOwedWork::Get()->Finish();
        StoreFixture::TearDown();
    }

    void MakeCopy()
    {
        project = ICollaborationProject::Load(Project);
        ASSERT_TRUE(project);
        building = admin::AddBuilding("demo-project", {{}, "新楼"});
        ErrorCode error;
        ASSERT_TRUE(IOwedWork::Get()->Begin(L"副本", error));
        const DatasetDescription record =
            project->CreateDataset(L"副本", L"team-mep", L"机电", IUserAuthorization::Get()->GetUserId(), error);
        copy = QString::fromStdString(record.id);
        ASSERT_FALSE(copy.isEmpty());
        ASSERT_EQ(TakePermission(record.id), EDatasetPermission::Editable);
        ASSERT_TRUE(project->AssociateDatasetBuilding(copy.toStdWString(), building.toStdWString()));
        ItemError refusal;
        ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building.toStdWString(), ConfigType::LevelSet, Levels));
    }

    bool HasCopy() const
    {
        const std::vector<DatasetDescription> units = admin::GetWorkUnits(QString::fromStdWString(Project));
        return std::any_of(units.begin(), units.end(),
                           [&](const DatasetDescription& unit) { return unit.id == copy.toStdString(); });
    }

    int LevelsVersion() const
    {
        const auto levels = admin::GetConfig(building, ConfigType::LevelSet);
        return levels ? levels->version : 0;
    }

    std::shared_ptr<ICollaborationProject> project;
    QString building;
    QString copy;
};

/// What a colleague did before the copy was given up.
struct Meanwhile
{
    const char* what;
    std::function<void(const QString& copy, const QString& building)> change;
    bool copyStays;
    int levelsVersion; ///< 0 when the building has none left.
};

// Nothing that a colleague relies on is undone: what can no longer be done is dropped, and nothing is kept.
TEST_F(OwedWork, TakesBackOnlyWhatNobodyCanHaveReliedOn)
{
    const Meanwhile cases[] = {
        {"nothing", [](const QString&, const QString&) {}, false, 0},
        {"a colleague saved the copy",
         [](const QString& copy, const QString&) {
             admin::PutVersion(copy, {{"他的内容"}, 0, "designer2"});
         },
         true, 1},
        {"a colleague changed the levels",
         [](const QString&, const QString& building) {
             admin::PutConfig(building, ConfigType::LevelSet, "改过的标高");
         },
         false, 2},
    };
    for (const Meanwhile& meanwhile : cases) {
        SCOPED_TRACE(meanwhile.what);
        MakeCopy();
        meanwhile.change(copy, building);
        const GivenUp given = IOwedWork::Get()->GiveUp();
        EXPECT_THAT(given.kept, IsEmpty());
        EXPECT_EQ(HasCopy(), meanwhile.copyStays);
        EXPECT_EQ(LevelsVersion(), meanwhile.levelsVersion);
        EXPECT_NE(admin::HolderOf(copy), "designer1");
        EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
        EXPECT_FALSE(QFile::exists(RecordPath()));
    }
}

// A set is named by its place in the store's order: the same levels sent anew after a take-back, which
// start at version 1 again, are not the ones that the work sent.
TEST_F(OwedWork, LevelsSentAnewWithTheSameContentAreNotTakenBack)
{
    MakeCopy();
    Faults::SetNetworkDown(true);
    EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, SizeIs(4));
    Faults::SetNetworkDown(false);

    admin::RemoveConfig(building, ConfigType::LevelSet);
    ItemError refusal;
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building.toStdWString(), ConfigType::LevelSet, Levels));
    AnyCall();
    EXPECT_FALSE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
}

// Written before the work: the work unit, the permission, the tie and the set are each in the record as
// soon as they are made, by what the store gave them.
TEST_F(OwedWork, EachThingIsInTheRecordAsItIsMade)
{
    MakeCopy();
    QFile file(RecordPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray works = QJsonDocument::fromJson(file.readAll())["work"].toArray();
    ASSERT_EQ(works.size(), 1);
    EXPECT_TRUE(works[0]["inProgress"].toBool());
    QStringList kinds;
    for (const QJsonValue step : works[0]["steps"].toArray())
        kinds << step["kind"].toString();
    EXPECT_THAT(kinds, ElementsAre("removeWorkUnit", "giveBackPermission", "unbind", "takeBackSet"));
    EXPECT_EQ(QFileInfo(RecordPath()).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    const QFileInfo instances(os::HomeDirectory() + "/instances");
    EXPECT_EQ(instances.permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup),
              QFile::Permissions());

    IOwedWork::Get()->Finish();
    EXPECT_FALSE(QFile::exists(RecordPath()));
    EXPECT_TRUE(HasCopy());
}

// When the record cannot be written, the work does not start, and the caller has the home's reason.
TEST_F(OwedWork, ARecordThatCannotBeWrittenKeepsTheWorkFromStarting)
{
    Faults::SetDiskFull(true);
    ErrorCode error;
    EXPECT_FALSE(IOwedWork::Get()->Begin(L"副本", error));
    EXPECT_EQ(error.GetErrorMessage(), L"磁盘空间不足");
    EXPECT_FALSE(IOwedWork::Get()->IsOpen());
    EXPECT_FALSE(QFile::exists(RecordPath()));
}

// Out of reach, or refused for a reason that passes, the steps wait in the home for the next call.
TEST_F(OwedWork, WhatCannotBeSentNowGoesWithTheNextCallThatReachesTheStore)
{
    MakeCopy();
    Faults::SetNetworkDown(true);
    EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, ElementsAre(OwedKind::TakeBackSet, OwedKind::Unbind,
                                                             OwedKind::GiveBackPermission, OwedKind::RemoveWorkUnit));
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));
    EXPECT_FALSE(QFile::permissions(RecordPath()) & (QFile::ReadGroup | QFile::ReadOther));
    Faults::SetNetworkDown(false);
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(admin::HolderOf(copy), "designer1");

    Faults::FailOperation("RemoveWorkUnit", ErrorCode::Http(HttpError::Unavailable), 1);
    AnyCall();
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 0);
    EXPECT_EQ(admin::HolderOf(copy), "");
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));

    AnyCall();
    EXPECT_FALSE(HasCopy());
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_FALSE(QFile::exists(RecordPath()));
}

// A colleague who holds the empty copy, or a right that was lost, only delays the removal; a colleague's
// version in the copy ends it, and the person is told once.
TEST_F(OwedWork, AStepRefusedForAReasonThatPassesStaysOwed)
{
    Told told;
    MakeCopy();
    Faults::SetNetworkDown(true);
    IOwedWork::Get()->GiveUp();
    Faults::SetNetworkDown(false);
    admin::SetHolder(copy, "designer2");
    admin::RemoveMember("demo-project", "designer1");
    AnyCall();
    admin::SetMember("demo-project", "designer1");
    AnyCall();
    EXPECT_TRUE(HasCopy());
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));

    admin::SetHolder(copy, "");
    AnyCall();
    EXPECT_FALSE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 0);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_THAT(told.Texts(), IsEmpty());

    // Saved into by the colleague meanwhile: it stays, rightly, and the person hears why.
    MakeCopy();
    Faults::SetNetworkDown(true);
    IOwedWork::Get()->GiveUp();
    Faults::SetNetworkDown(false);
    admin::PutVersion(copy, {{"他的内容"}, 0, "designer2"});
    AnyCall();
    AnyCall();
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_THAT(told.Texts(), SizeIs(1));
    EXPECT_TRUE(told.Texts().value(0).startsWith("副本|")) << told.Texts().value(0).toStdString();
}

/// A project as a save-new makes it: the user's own, with its buildings and a group, before its work unit.
QString MadeProject()
{
    ErrorCode error;
    EXPECT_TRUE(IOwedWork::Get()->Begin(L"新建项目", error));
    std::wstring id;
    const auto project = ICollaborationProjectManager::Get()->CreateProject(L"新建项目", id);
    EXPECT_TRUE(project && ICollaborationTeamManager::Get()->CreateTeam(L"机电", id));
    return QString::fromStdWString(id);
}

bool HasProject(const QString& id)
{
    const std::vector<admin::Project> projects = admin::GetProjects();
    return std::any_of(projects.begin(), projects.end(), [&](const admin::Project& each) { return each.id == id; });
}

// A project goes with its groups and buildings only while it holds nothing but what the save-new made; else
// it stays whole, the caller learns so, and nothing is kept to try again.
TEST_F(OwedWork, RemovesAProjectOnlyWhileItHoldsNothingButWhatTheSaveNewMade)
{
    const struct
    {
        const char* what;
        std::function<void(const QString&)> change;
        bool stays;
    } cases[] = {
        {"as it was left", [](const QString&) {}, false},
        {"a colleague was added", [](const QString& id) { admin::SetMember(id, "designer2"); }, true},
        {"a folder was added", [](const QString& id) { admin::AddFolder(id, "图纸"); }, true},
        {"a level set was sent",
         [](const QString& id) {
             admin::PutConfig(QString::fromStdWString(admin::GetBuildings(id).at(1).id), ConfigType::LevelSet, "标高");
         },
         true},
    };
    for (const auto& [what, change, stays] : cases) {
        SCOPED_TRACE(what);
        Faults::SetNetworkDown(false);
        const QString id = MadeProject();
        Faults::SetNetworkDown(true);
        EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, ElementsAre(OwedKind::RemoveTeam, OwedKind::RemoveProject));
        Faults::SetNetworkDown(false);
        change(id);
        AnyCall();
        EXPECT_EQ(HasProject(id), stays);
        EXPECT_EQ(admin::GetBuildings(id).empty(), !stays);
        EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    }

    // Given up at once, a refusal is no success to the caller.
    const QString id = MadeProject();
    admin::SetMember(id, "designer2");
    const GivenUp given = IOwedWork::Get()->GiveUp();
    EXPECT_THAT(given.dropped, ElementsAre(OwedKind::RemoveProject));
    EXPECT_TRUE(HasProject(id));
}

// A session that ends while a step waits for the store's lock ends the step too: it is kept, and goes after
// the next login.
TEST_F(OwedWork, AStepWhoseSessionEndsOnItsWayIsKeptForTheNextLogin)
{
    QString made;
    const struct
    {
        const char* what;
        std::function<void()> make;
        std::function<bool()> isDone;
    } cases[] = {
        {"a copy", [&] { MakeCopy(); }, [&] { return !HasCopy() && LevelsVersion() == 0; }},
        {"a project", [&] { made = MadeProject(); }, [&] { return !HasProject(made); }},
    };
    for (const auto& [what, make, isDone] : cases) {
        SCOPED_TRACE(what);
        make();
        Faults::AfterSessionCheck([] { admin::ExpireSessions(); });
        EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, testing::Not(IsEmpty()));
        EXPECT_FALSE(isDone());
        ASSERT_TRUE(LogIn(L"designer1"));
        EXPECT_TRUE(isDone());
        EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    }
}

// A permission given up while the store could not be told is owed in the home, not only in memory.
TEST_F(OwedWork, AReleaseThatCannotBeSentIsOwedInTheHome)
{
    ASSERT_EQ(TakePermission(), EDatasetPermission::Editable);
    Faults::SetNetworkDown(true);
    ErrorCode error;
    EXPECT_FALSE(IDatasetPermission::ReleaseDatasetPermission(Unit, error));
    Faults::SetNetworkDown(false);
    QFile file(RecordPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THAT(file.readAll().toStdString(), testing::HasSubstr("giveBackPermission"));
    file.close();
    EXPECT_EQ(admin::HolderOf(Unit), "designer1");

    AnyCall();
    EXPECT_EQ(admin::HolderOf(Unit), "");
    EXPECT_FALSE(QFile::exists(RecordPath()));
}

/// Writes a record by hand: one work of the account with the steps given.
void WriteRecord(const QString& userId, const QJsonArray& steps, const QString& instance = "gone-instance")
{
    const QJsonObject work{{"id", "by-hand"},     {"store", QDir(os::StoreDirectory()).absolutePath()},
                           {"userId", userId},    {"account", "someone"},
                           {"name", "手写的"},    {"instance", instance},
                           {"inProgress", false}, {"steps", steps}};
    QFile file(RecordPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"format", 1}, {"work", QJsonArray{work}}}).toJson());
}

QString UserIdOf(const QString& account)
{
    return admin::GetUser(account).id;
}

// Another account's give-back is never sent by this one, with or without a session.
TEST_F(OwedWork, AnotherAccountsStepIsNotSentAsThisOne)
{
    admin::SetHolder(QString(Unit), "designer2");
    WriteRecord(UserIdOf("designer2"),
                {QJsonObject{{"id", "s1"}, {"kind", "giveBackPermission"}, {"dataset", Unit}, {"token", "any"}}});
    AnyCall();
    IUserAuthorization::Get()->Logout();
    AnyCall();
    EXPECT_EQ(admin::HolderOf(Unit), "designer2");
    EXPECT_TRUE(QFile::exists(RecordPath()));
}

// Quiet: work owed for another account is read, but the record is not written again by calls that change
// nothing in it.
TEST_F(OwedWork, CallsThatChangeNothingLeaveTheRecordAsItIs)
{
    WriteRecord(UserIdOf("designer2"),
                {QJsonObject{{"id", "s1"}, {"kind", "removeWorkUnit"}, {"dataset", "nothing-of-this-name"}}});
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(RecordPath()), &before), 0);
    for (int call = 0; call < 5; ++call)
        AnyCall();
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(RecordPath()), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A record that is no record is put aside beside it, told, and never read through a link or at length.
TEST_F(OwedWork, ARecordThatCannotBeReadIsPutAsideAndTold)
{
    const QString outside = QDir(os::HomeDirectory()).absoluteFilePath("../outside.txt");
    const struct
    {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"damaged",
         [] {
             QFile file(RecordPath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{\"work\": [");
         }},
        {"a symbolic link",
         [&] {
             QFile target(outside);
             ASSERT_TRUE(target.open(QIODevice::WriteOnly));
             target.write("not the record");
             target.close();
             ASSERT_TRUE(target.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
             ASSERT_TRUE(QFile::link(outside, RecordPath()));
         }},
        {"too large",
         [] {
             QJsonArray steps;
             for (int step = 0; step < 20'000; ++step)
                 steps.append(QJsonObject{{"id", QString::number(step)},
                                          {"kind", "removeWorkUnit"},
                                          {"dataset", "unit-" + QString::number(step)}});
             WriteRecord(UserIdOf("designer1"), steps);
         }},
    };
    for (const auto& [what, write] : cases) {
        SCOPED_TRACE(what);
        Told told;
        write();
        AnyCall();
        EXPECT_THAT(told.Texts(), SizeIs(1));
        EXPECT_TRUE(told.Texts().value(0).startsWith("|未能读取待撤销操作的记录"));
        EXPECT_FALSE(QFileInfo(RecordPath()).exists());
        EXPECT_THAT(QDir(os::HomeDirectory()).entryList({"owed-work.json.set-aside-*"}), testing::Not(IsEmpty()));

        // The next work writes a record of its own, whatever was there.
        MakeCopy();
        EXPECT_FALSE(QFileInfo(RecordPath()).isSymLink());
        IOwedWork::Get()->Finish();
        for (const QString& aside : QDir(os::HomeDirectory()).entryList({"owed-work.json.set-aside-*"}))
            QFile::remove(os::HomeDirectory() + '/' + aside);
    }
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "not the record");
    EXPECT_TRUE(target.permissions() & QFile::ReadOther);
}

// A record that two applications of the home share: what another one took out is never sent again, nor
// written back.
TEST_F(OwedWork, WhatAnotherApplicationTookOutIsNeitherSentNorWrittenBack)
{
    MakeCopy();
    Faults::SetNetworkDown(true);
    IOwedWork::Get()->GiveUp();
    Faults::SetNetworkDown(false);
    QFile::remove(RecordPath());

    AnyCall();
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_FALSE(QFile::exists(RecordPath()));
    admin::SetHolder(copy, "");
}

// The record of an earlier version is carried over at the start, and then goes.
TEST_F(OwedWork, AnEarlierVersionsRecordIsCarriedOverOnce)
{
    const QString unit = admin::AddWorkUnit({{}, "旧的", "team-mep", "designer1", "building-1"});
    const QJsonObject work{{"id", "old"},
                           {"store", QDir(os::StoreDirectory()).absolutePath()},
                           {"userId", UserIdOf("designer1")},
                           {"account", "designer1"},
                           {"name", "旧的"},
                           {"steps", QJsonArray{QJsonObject{{"kind", "removeWorkUnit"}, {"dataset", unit}}}}};
    const QString earlier = os::HomeDirectory() + "/given-up.json";
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"work", QJsonArray{work}}}).toJson());
    }
    IApplication::Get()->Start();
    EXPECT_FALSE(QFile::exists(earlier));
    const auto units = admin::GetWorkUnits("demo-project");
    EXPECT_FALSE(std::any_of(units.begin(), units.end(),
                             [&](const DatasetDescription& each) { return each.id == unit.toStdString(); }));
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
}

} // namespace
