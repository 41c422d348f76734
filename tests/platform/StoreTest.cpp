/*
 * Exercises the collaboration store through the client and checks the result from outside it, by
 * way of rox::admin, the vesk-admin program, direct SQLite connections and the files on disk. The
 * Store tests begin with the filled fixture, while the plain TEST cases make or damage the store
 * themselves before the client first opens it. Faults places a hook or a failure at a chosen point
 * inside a call, which lets a test end a session or commit a row in the middle of an operation.
 * After a refusal the tests look at both the error and the stored state, since a refused call must
 * not have written anything.
 */
#include "StoreFixture.h"

#include <support/Printers.h>
#include <support/SmallDisk.h>
#include <support/Wait.h>

#include <os/FileLock.h>
#include <os/Paths.h>
#include <rox/HttpClient.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationFileManager.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IFileManager.h>

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <thread>
#include <utility>

using namespace rox;
using support::Sandbox;
using testing::HasSubstr;

namespace {

class Store : public StoreFixture
{
protected:
    /// Leaves a file of that name among the contents, as a writer that no row names would.
    static QString LeaveContentFile(const QString& name)
    {
        // The text is 15 bytes long, the size that the cleanup test below states in the row it
        // inserts for such a file; change the two together.
        QFile file(os::StoreDirectory() + "/content/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("named by no row") > 0);
        return name;
    }

    // Both references are bound while the fixture is constructed, thus before SetUp fills the
    // store and logs in.
    IUserAuthorization& session = *IUserAuthorization::Get();
    ICollaborationProjectManager& projects = *ICollaborationProjectManager::Get();
};

// Gives 0 for an error without an HTTP part, so a comparison with a real code fails instead of
// reading through a null pointer.
int HttpCodeOf(const ErrorCode& error)
{
    return error.GetHttpError() ? error.GetHttpError()->GetHttpCode() : 0;
}

int RunAdmin(const QStringList& arguments, QString* said = nullptr, const QByteArray& input = {})
{
    QProcess admin;
    admin.start(Sandbox::Program("vesk-admin"), arguments);
    admin.write(input);
    // Closing the channel ends the input, so a command that reads a password does not wait for
    // more.
    admin.closeWriteChannel();
    admin.waitForFinished();
    if (said)
        *said = admin.readAllStandardOutput() + admin.readAllStandardError();
    // A program that a signal ended gives -1, which differs from the exit codes 0, 1 and 2 that
    // the tests expect.
    return admin.exitStatus() == QProcess::NormalExit ? admin.exitCode() : -1;
}

TEST(StoreErrors, SurviveTheirJsonForm)
{
    ErrorCode error;
    ASSERT_TRUE(error.FromJson(ErrorCode::Refusal(403, L"不行").ToJson()));
    EXPECT_EQ(error.GetValue(), 3892314114);
    EXPECT_EQ(HttpCodeOf(error), 403);
    EXPECT_EQ(error.GetHttpError()->GetSubCode(), 40034);
    EXPECT_EQ(error.GetErrorMessage(), L"不行");

    // Code 0 reads as success and clears the refusal from above, which the last check of this test
    // depends on.
    ASSERT_TRUE(error.FromJson(R"({"code":0})"));
    // Nothing, an array, a code given as text, a fractional code, and a million opening brackets,
    // whose nesting must be turned down without exhausting the stack.
    for (const std::string& text : {std::string(), std::string("[]"), std::string(R"({"code":"1"})"),
                                    std::string(R"({"code":1.5})"), std::string(1'000'000, '[')})
        EXPECT_FALSE(error.FromJson(text));
    // The refused texts have left the success that was read before them in place.
    EXPECT_FALSE(error.IsError());
}

TEST_F(Store, SessionsExpireAndAreRevokedAndNoSecretIsStored)
{
    EXPECT_FALSE(session.Login(L"designer1", L"wrong", error));
    // The account name is a piece of SQL and has to be compared as plain text; were it pasted into
    // the query, it could match a row.
    EXPECT_FALSE(session.Login(L"' OR 1=1 --", L"vesk-demo", error));
    EXPECT_EQ(HttpCodeOf(error), 401);

    const std::wstring token = session.GetAccessToken();
    // With a write-ahead log, fresh changes lie in the -wal file until a checkpoint copies them
    // into the database, so both files are searched.
    for (const char* name : {"store/store.db", "store/store.db-wal"}) {
        EXPECT_FALSE(ReadFile(Sandbox::Path(name)).contains("vesk-demo"));
        EXPECT_FALSE(ReadFile(Sandbox::Path(name)).contains(QString::fromStdWString(token).toUtf8()));
    }

    admin::ExpireSessions("designer1");
    EXPECT_FALSE(session.RefreshToken(error));
    EXPECT_EQ(error.GetValue(), errors::SessionInvalid);
    EXPECT_FALSE(ICollaborationProject::Load(Project));
    // Only the session has ended: the client still knows whose it was.
    EXPECT_EQ(session.GetAccount(), L"designer1");

    ASSERT_TRUE(LogIn(L"designer1"));
    const std::wstring second = session.GetAccessToken();
    // The same token works before the logout and fails after it, which shows that the store has
    // revoked it and that the client did not merely forget it.
    EXPECT_TRUE(session.LoginWithToken(second, error));
    EXPECT_TRUE(session.Logout());
    EXPECT_FALSE(session.LoginWithToken(second, error));
    EXPECT_FALSE(ICollaborationProject::Load(Project));
}

// The operator ends the session, or changes the password, just after the check that a prolonged or opened session
// relies on.
TEST_F(Store, ASessionThatTheOperatorEndsAsItIsCheckedStaysEndedAndAnOldPasswordOpensNone)
{
    const struct
    {
        const char* what;
        // Refreshing works on the session that the client holds and ignores the token; the other
        // way is handed the token that was saved before.
        std::function<bool(const std::wstring& token)> adopt;
    } adoptions[] = {
        {"refreshing the token", [&](const std::wstring&) { return session.RefreshToken(error); }},
        {"starting with the saved token",
         [&](const std::wstring& token) { return session.LoginWithToken(token, error); }},
    };
    const struct
    {
        const char* what;
        QStringList arguments;
    } ends[] = {
        {"the sessions expire", {"expire-sessions"}},
        {"the password is set", {"set-password", "designer1"}},
    };
    for (const auto& [adoption, adopt] : adoptions) {
        for (const auto& end : ends) {
            SCOPED_TRACE(std::string(adoption) + ", while " + end.what);
            const std::wstring token = session.GetAccessToken();
            // The input sets the password to the one it already is, so that LogIn still works at
            // the end of the turn. A session must end even when the password stays the same.
            Faults::AfterSessionCheck([&] { EXPECT_EQ(RunAdmin(end.arguments, nullptr, "vesk-demo\n"), 0); });
            EXPECT_FALSE(adopt(token));
            EXPECT_EQ(error.GetValue(), errors::SessionInvalid);
            // Tried once more after the call in question, to see whether the store itself regards
            // the session as over and not only the call that was interrupted.
            EXPECT_FALSE(session.LoginWithToken(token, error)) << "the ended session lives on";
            ASSERT_TRUE(LogIn(L"designer1"));
        }
    }

    // This time the password really changes while the old one is being checked. The login must be
    // refused as one with wrong credentials, and the new password has to work right after.
    Faults::AfterSessionCheck([] { EXPECT_EQ(RunAdmin({"set-password", "designer1"}, nullptr, "changed\n"), 0); });
    EXPECT_FALSE(session.Login(L"designer1", L"vesk-demo", error));
    EXPECT_EQ(HttpCodeOf(error), IUserAuthorization::WrongCredentials);
    EXPECT_TRUE(session.Login(L"designer1", L"changed", error));
}

TEST_F(Store, AnotherUsersProjectIsClosedAndASampleIsReadOnly)
{
    // Loaded while designer1 is still a member. The object outlives the membership, so the update
    // further down has to be refused by the store's own check.
    const auto project = ICollaborationProject::Load(Project);
    admin::RemoveMember("demo-project", "designer1");

    ItemError itemError;
    EXPECT_TRUE(projects.GetProjects().empty());
    EXPECT_EQ(TakePermission(), EDatasetPermission::NoRight);
    EXPECT_FALSE(IDataset::Create(Unit)->LoadLatest(error));
    EXPECT_EQ(HttpCodeOf(error), 403);
    EXPECT_FALSE(IDatasetPermission::ReleaseDatasetPermissionForce(L"unit-plain", error));
    EXPECT_FALSE(project->UpdateProjectItemConfig(itemError, L"building-1", ConfigType::Coordinate, 1, L"{}"));
    EXPECT_FALSE(projects.DeleteDataset(Unit, error));
    EXPECT_FALSE(HttpClient::deleteProject(Project));

    // Nor is it reached by way of a project of one's own.
    std::wstring ownId;
    // A project of one's own gives rights in that project only: building-1 and team-mep belong to
    // the demo project and stay out of reach through it.
    const auto own = projects.CreateProject(L"我的项目", ownId);
    EXPECT_FALSE(own->UpdateProjectItemConfig(itemError, L"building-1", ConfigType::Coordinate, 1, L"{}"));
    EXPECT_TRUE(own->CreateDataset(L"x", L"team-mep", L"机电", L"user-designer1", error).id.empty());
    // Still the first version, so neither of the two refused updates has written anything.
    EXPECT_EQ(admin::GetConfig("building-1", ConfigType::Coordinate)->version, 1);

    EXPECT_EQ(TakePermission("unit-sample"), EDatasetPermission::Sample);
    EXPECT_FALSE(IDatasetPermission::IsEditTokenValid(L"unit-sample", error));
    EXPECT_FALSE(ICollaborationTeamManager::Get()->CreateTeam(L"组", L"sample-project"));
    // An id that looks like a path names no work unit and gives Unknown, as opposed to the NoRight
    // for a unit that exists but is closed to this account.
    EXPECT_EQ(TakePermission("../unknown"), EDatasetPermission::Unknown);
}

TEST_F(Store, AProjectIsCreatedWithinTheQuotaAndDeletedWithItsContent)
{
    // QDir also counts the entries "." and "..", so the number is only good for comparing before
    // with after.
    const auto contentCount = [] { return QDir(os::StoreDirectory() + "/content").count(); };
    const auto before = contentCount();
    // The id goes in and out: a chosen one is used as it stands, while tests that pass an empty
    // string get the new project's id back.
    std::wstring id = L"chosen-id";
    const auto project = projects.CreateProject(L"新项目", id);
    ASSERT_TRUE(project);
    EXPECT_EQ(admin::GetBuildings("chosen-id").size(), 4u);
    const auto team = ICollaborationTeamManager::Get()->CreateTeam(L"组", id);
    ASSERT_EQ(project->CreateDataset("own", L"单元", team->GetId(), L"机电", session.GetUserId(), error).id, "own");
    ASSERT_EQ(TakePermission("own"), EDatasetPermission::Editable);
    // Waiting on the future makes sure that version 1 is stored before the team's list is read.
    EXPECT_EQ(Save(*IDataset::Create("own"), "content").get().version, 1);
    EXPECT_EQ(team->GetDatasets().at(0).version, 1);

    admin::User user = admin::GetUser("designer1");
    // The project made above already uses up a limit of 1, so the next one is refused.
    user.projectLimit = 1;
    admin::UpdateUser(user);
    std::wstring secondId;
    EXPECT_FALSE(projects.CreateProject(L"太多", secondId));

    EXPECT_TRUE(HttpClient::deleteProject(id));
    EXPECT_TRUE(HttpClient::deleteProject(id)) << "A project that is gone already is deleted";
    EXPECT_TRUE(projects.GetDatasetDescription("own").id.empty());
    // The uploaded version was the new project's only content. With it gone the folder is back to
    // its former count, so the deletion removed the file and not just the rows.
    EXPECT_EQ(contentCount(), before);
    EXPECT_EQ(admin::CheckIntegrity(), "ok");
}

TEST_F(Store, ConfigurationsKeepEveryVersionAndRefuseStaleWrites)
{
    const auto project = ICollaborationProject::Load(Project);
    // Added before the list is read, so that listVersion already takes this building into account.
    const std::wstring building = admin::AddBuilding("demo-project", {{}, "3#楼"}).toStdWString();
    std::vector<ProjectItemConfig> buildings;
    int listVersion = 0;
    ASSERT_TRUE(project->GetLatestBuildingItems(buildings, listVersion));

    ProjectItemConfig item;
    ItemError refusal;
    // A configuration that does not exist gives false but no error; callers tell the two apart by
    // looking at the error.
    EXPECT_FALSE(project->GetLatestProjectItemConfig(building, ConfigType::LevelSet, item, error));
    EXPECT_FALSE(error.IsError());
    EXPECT_TRUE(project->CreateProjectItemConfig(refusal, building, ConfigType::LevelSet, L"one"));
    EXPECT_FALSE(project->CreateProjectItemConfig(refusal, building, ConfigType::LevelSet, L"again"));
    // Writers name the version they have read. Creating made version 1, and this update on 1 makes
    // version 2, so the next update that still names 1 is stale and is refused.
    EXPECT_TRUE(project->UpdateProjectItemConfig(refusal, building, ConfigType::LevelSet, 1, L"two"));
    EXPECT_FALSE(project->UpdateProjectItemConfig(refusal, building, ConfigType::LevelSet, 1, L"stale"));
    EXPECT_EQ(refusal.code, subcodes::ItemOutdated);
    ASSERT_TRUE(project->GetProjectItemConfig(building, ConfigType::LevelSet, 1, item));
    EXPECT_EQ(item.content, L"one");

    // The levels have not raised the list's version; a building does.
    EXPECT_TRUE(project->UpdateBuildingItem(refusal, listVersion, building, L"{}"));
    // The update just above raised the list's version by one: if it was 5, the list is now at 6
    // and a deletion that names 5 is outdated.
    EXPECT_FALSE(project->DeleteBuildingItem(refusal, listVersion, building));
    EXPECT_EQ(refusal.code, subcodes::BuildingListOutdated);
    // The version is right this time, but the fixture's work unit lies in building-1, which is
    // reason enough to refuse.
    EXPECT_FALSE(project->DeleteBuildingItem(refusal, listVersion + 1, L"building-1"));
    EXPECT_EQ(refusal.code, subcodes::BuildingInUse);
}

// What a client made and nothing can rely on yet goes again; anything else stays, checked in the store.
TEST_F(Store, AConfigurationIsTakenBackOnlyByItsAuthorWhileNothingCanRelyOnIt)
{
    const auto project = ICollaborationProject::Load(Project);
    ItemError refusal;
    int buildings = 0;
    // Gives each case a building of its own, with a counter in the name, so that what one case
    // leaves behind cannot affect the next.
    const auto newBuilding = [&] {
        return admin::AddBuilding("demo-project", {{}, QString("新楼%1").arg(++buildings)}).toStdWString();
    };
    // Reads past the client, so a wrong answer from the client cannot hide what is stored.
    const auto levelsOf = [](const std::wstring& building) {
        return admin::GetConfig(QString::fromStdWString(building), ConfigType::LevelSet);
    };

    const std::wstring own = newBuilding();
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, own, ConfigType::LevelSet, L"one"));
    EXPECT_TRUE(project->DeleteProjectItemConfig(refusal, own, ConfigType::LevelSet));
    EXPECT_FALSE(levelsOf(own));
    // Taking back what is already gone succeeds, so the call can be repeated after an answer was
    // lost.
    EXPECT_TRUE(project->DeleteProjectItemConfig(refusal, own, ConfigType::LevelSet));
    EXPECT_TRUE(project->CreateProjectItemConfig(refusal, own, ConfigType::LevelSet, L"anew"));

    struct Case
    {
        const char* what;
        std::function<void(const std::wstring&)> make;
        // A 0 means that the case is refused without the test looking at the subcode.
        int code;
    };
    const auto create = [&](const std::wstring& building) {
        // A fatal failure in here leaves only this lambda; the case that called it goes on and
        // fails at a later check.
        ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building, ConfigType::LevelSet, L"one"));
    };
    const Case cases[] = {
        {"changed since",
         [&](const std::wstring& building) {
             create(building);
             ASSERT_TRUE(project->UpdateProjectItemConfig(refusal, building, ConfigType::LevelSet, 1, L"two"));
         },
         subcodes::ItemOutdated},
        {"a work unit in the building that stored a version since",
         [&](const std::wstring& building) {
             create(building);
             admin::PutVersion(
                 admin::AddWorkUnit({{}, "单元", "team-mep", "designer1", QString::fromStdWString(building)}),
                 {{"saved"}, 0, "designer2"});
         },
         subcodes::BuildingInUse},
        {"another's",
         [&](const std::wstring& building) {
             // The author is the account that is logged in when the set is made, so designer2
             // makes it and designer1 then tries to take it back.
             ASSERT_TRUE(LogIn(L"designer2"));
             create(building);
             ASSERT_TRUE(LogIn(L"designer1"));
         },
         0},
        {"filled in",
         [](const std::wstring& building) {
             // Written by the operator's function and not through a client session, so designer1
             // is not its author.
             admin::PutConfig(QString::fromStdWString(building), ConfigType::LevelSet, "one");
         },
         0},
    };
    for (const Case& test : cases) {
        const std::wstring building = newBuilding();
        test.make(building);
        // Remembered because a refusal must leave the version as it was: 2 after "changed since",
        // for example, and not merely some configuration in place.
        const int version = levelsOf(building).value().version;
        // Preparing the case may have written into refusal, so it is emptied to keep an older code
        // from passing for this one.
        refusal = {};
        EXPECT_FALSE(project->DeleteProjectItemConfig(refusal, building, ConfigType::LevelSet)) << test.what;
        if (test.code != 0) {
            EXPECT_EQ(refusal.code, test.code) << test.what;
        }
        EXPECT_EQ(levelsOf(building).value().version, version) << test.what;
    }
    // The list of buildings is no set that can be taken back, whatever its state.
    EXPECT_FALSE(project->DeleteProjectItemConfig(refusal, newBuilding(), ConfigType::Building));

    // A coordinate is the project's, whoever wrote it first.
    std::vector<ProjectItemConfig> buildingItems;
    int listVersion = 0;
    std::wstring located;
    ASSERT_TRUE(project->GetLatestBuildingItems(buildingItems, listVersion));
    ASSERT_TRUE(project->CreateBuildingItem(refusal, located, listVersion, LR"({"name":"新楼"})"));
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, located, ConfigType::Coordinate, L"{}"));
    // Its author asks, nothing has changed and no work unit is there, so the type alone is the
    // reason for this refusal.
    EXPECT_FALSE(project->DeleteProjectItemConfig(refusal, located, ConfigType::Coordinate));
    EXPECT_EQ(refusal.message, L"只能撤回标高或轴网配置");
    EXPECT_TRUE(admin::GetConfig(QString::fromStdWString(located), ConfigType::Coordinate));
}

// A work unit of the building counts only where its document may hold the sets: it has stored a version
// since they were made, or another application holds it open.
TEST_F(Store, SetsAreTakenBackPastWorkUnitsThatCannotHaveReadThem)
{
    const auto project = ICollaborationProject::Load(Project);
    // The building and its work unit exist before either function runs; the sets are made between
    // before and after, and takenBack says whether they may go again.
    const struct
    {
        const char* what;
        std::function<void(const QString& unit)> before; ///< before the sets are made
        std::function<void(const QString& unit)> after;
        bool takenBack;
    } cases[] = {
        {"held by nobody", {}, {}, true},
        {"held by the one who takes them back",
         {},
         [](const QString& unit) { EXPECT_EQ(TakePermission(unit.toStdString()), EDatasetPermission::Editable); },
         true},
        {"with a version from before",
         [](const QString& unit) {
             admin::PutVersion(unit, {{"older"}, 0, "designer2"});
             const qint64 stored = QDateTime::currentMSecsSinceEpoch();
             // Waits until the clock has moved on by at least a millisecond. Otherwise the version
             // and the sets could carry the same time, and it would not show that the version came
             // first.
             ASSERT_TRUE(support::WaitFor([&] { return QDateTime::currentMSecsSinceEpoch() > stored; }));
         },
         {},
         true},
        {"with a version stored after",
         {},
         [](const QString& unit) {
             admin::PutVersion(unit, {{"newer"}, 0, "designer2"});
         },
         false},
        {"held by another", {}, [](const QString& unit) { admin::SetHolder(unit, "designer2"); }, false},
        {"held by another application of the same account",
         {},
         [](const QString& unit) { admin::SetHolder(unit, "designer1"); },
         false},
    };
    int count = 0;
    for (const auto& test : cases) {
        const QString building = admin::AddBuilding("demo-project", {{}, QString("楼%1").arg(++count)});
        const std::wstring buildingId = building.toStdWString();
        const QString unit = admin::AddWorkUnit({{}, "X单元", "team-mep", "designer1", building});
        if (test.before)
            test.before(unit);
        ItemError refusal;
        for (const ConfigType type : {ConfigType::LevelSet, ConfigType::GridSet})
            ASSERT_TRUE(project->CreateProjectItemConfig(refusal, buildingId, type, L"sent")) << test.what;
        if (test.after)
            test.after(unit);

        // The two sets are judged one after the other, and the removal of the first must not
        // change the answer for the second.
        for (const ConfigType type : {ConfigType::LevelSet, ConfigType::GridSet}) {
            refusal = {};
            EXPECT_EQ(project->DeleteProjectItemConfig(refusal, buildingId, type), test.takenBack) << test.what;
            EXPECT_EQ(admin::GetConfig(building, type).has_value(), !test.takenBack) << test.what;
            // The code stays 0 after a success, because refusal was emptied before the call.
            EXPECT_EQ(refusal.code, test.takenBack ? 0 : subcodes::BuildingInUse) << test.what;
        }
    }
}

// However long a write waits for the store's lock, it stores nothing once the session has ended.
TEST_F(Store, AWriteWhoseSessionEndsAfterItsCheckStoresNothing)
{
    const auto project = ICollaborationProject::Load(Project);
    const QString building = admin::AddBuilding("demo-project", {{}, "3#楼"});
    const std::wstring buildingId = building.toStdWString();
    ItemError refusal;
    // Gives the first write something to take back; the second write sends the grid set, which
    // this building does not have yet.
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, buildingId, ConfigType::LevelSet, L"sent"));
    const QString unit = admin::AddWorkUnit({{}, "X单元", "team-mep", "designer1", "building-1"});
    const size_t units = admin::GetWorkUnits("demo-project").size();
    std::wstring ownProject;
    // Needed for the last write, so that the removal is one this account may make and only the
    // ended session stands in its way.
    ASSERT_TRUE(projects.CreateProject(L"自己的项目", ownProject));

    const struct
    {
        const char* what;
        std::function<bool()> write;
        std::function<bool()> isUnchanged;
    } writes[] = {
        {"taking a set back",
         [&] { return project->DeleteProjectItemConfig(refusal, buildingId, ConfigType::LevelSet); },
         [&] { return admin::GetConfig(building, ConfigType::LevelSet).has_value(); }},
        {"sending a set",
         [&] { return project->CreateProjectItemConfig(refusal, buildingId, ConfigType::GridSet, L"x"); },
         [&] { return !admin::GetConfig(building, ConfigType::GridSet); }},
        {"binding a building", [&] { return project->AssociateDatasetBuilding(unit.toStdWString(), buildingId); },
         [&] { return admin::GetBuildingsOf(unit) == QStringList{"building-1"}; }},
        {"creating a work unit",
         [&] {
             return !project->CreateDataset(L"新单元", L"team-mep", L"机电", session.GetUserId(), error).id.empty();
         },
         [&] { return admin::GetWorkUnits("demo-project").size() == units; }},
        {"removing a work unit", [&] { return projects.DeleteDataset(unit.toStdString(), error); },
         [&] { return !projects.GetDatasetDescription(unit.toStdString()).id.empty(); }},
        {"removing a project", [&] { return HttpClient::deleteProject(ownProject); },
         [&] { return ICollaborationProject::Load(ownProject) != nullptr; }},
    };
    for (const auto& [what, write, isUnchanged] : writes) {
        // The hook strikes between the check of the session and the write, so a write that relied
        // on the earlier check alone would go through.
        Faults::AfterSessionCheck([] { admin::ExpireSessions(); });
        EXPECT_FALSE(write()) << what;
        // Some of these calls, such as deleteProject and AssociateDatasetBuilding, take no error
        // argument, so the reason is read from the application.
        EXPECT_EQ(IApplication::Get()->GetLastError().GetValue(), errors::SessionInvalid) << what;
        // Comes before isUnchanged, since some of those checks read through the client and need a
        // valid session.
        ASSERT_TRUE(LogIn(L"designer1"));
        EXPECT_TRUE(isUnchanged()) << what;
    }
}

// A permission was taken, a colleague's was moved to the ended session's account, a team was made and a work unit
// changed hands, all for a session that had ended after its check.
TEST_F(Store, APermissionTeamOrOwnerWhoseSessionEndsOrMemberGoesAfterItsCheckIsNotWritten)
{
    const QString designer2 = admin::GetUser("designer2").id;
    const size_t teams = admin::GetTeams("demo-project").size();
    // Gives an empty string if the work unit is gone, which cannot pass for the owner that was
    // noted at the start.
    const auto ownerOfUnit = [&] {
        for (const DatasetDescription& unit : admin::GetWorkUnits("demo-project")) {
            if (unit.id == Unit)
                return QString::fromStdWString(unit.ownerId);
        }
        return QString();
    };
    const QString owner = ownerOfUnit();

    const struct
    {
        const char* what;
        std::function<void()> before; ///< What the person did before, with a session that was still valid.
        std::function<bool()> write;
        std::function<bool()> isUnchanged;
    } writes[] = {
        {"taking the permission", [] {}, [] { return TakePermission() == EDatasetPermission::Editable; },
         [] { return admin::HolderOf(Unit).isEmpty(); }},
        {"taking it over from a colleague",
         [] {
             admin::SetHolder(Unit, "designer2");
             // A forced release only ends the hold of someone this client has seen, so the
             // colleague has to be met first. Without this step the call could be refused for that
             // reason and would prove nothing about the session.
             ASSERT_EQ(TakePermission(), EDatasetPermission::NotGranted);
         },
         [&] { return IDatasetPermission::ReleaseDatasetPermissionForce(L"unit-plain", error); },
         [] { return admin::HolderOf(Unit) == "designer2"; }},
        {"creating a team", [] {},
         [] { return ICollaborationTeamManager::Get()->CreateTeam(L"新分组", Project) != nullptr; },
         [&] { return admin::GetTeams("demo-project").size() == teams; }},
        {"changing the owner of a work unit", [] {},
         [&] { return HttpClient::updateDatasetOwner(Unit, designer2.toStdWString()); },
         [&] { return ownerOfUnit() == owner; }},
    };
    const struct
    {
        const char* what;
        std::function<void()> end;
        // Removing the member leaves the session valid, so that refusal has another reason and the
        // error is not compared.
        bool endsTheSession;
        std::function<void()> undo;
    } ends[] = {
        {"the sessions expire", [] { admin::ExpireSessions(); }, true, [] {}},
        {"the password is changed", [] { admin::SetPassword("designer1", "changed"); }, true,
         [] { admin::SetPassword("designer1", "vesk-demo"); }},
        {"the member is removed", [] { admin::RemoveMember("demo-project", "designer1"); }, false,
         [] { admin::SetMember("demo-project", "designer1", {"CollaborationSetting"}); }},
    };
    for (const auto& [write, before, attempt, isUnchanged] : writes) {
        for (const auto& [end, ends, endsTheSession, undo] : ends) {
            SCOPED_TRACE(std::string(write) + ", while " + end);
            before();
            // Set after before() has run; otherwise the hook would strike the preparation's own
            // call and not the write under test.
            Faults::AfterSessionCheck(ends);
            EXPECT_FALSE(attempt());
            EXPECT_TRUE(isUnchanged());
            if (endsTheSession) {
                EXPECT_EQ(IApplication::Get()->GetLastError().GetValue(), errors::SessionInvalid);
            }
            // The undo must precede LogIn, which uses the original password and would be refused
            // while "changed" is set. The holder is cleared as well, for the colleague's hold
            // would spoil the next turn.
            undo();
            admin::SetHolder(Unit, {});
            ASSERT_TRUE(LogIn(L"designer1"));
        }
    }
}

TEST_F(Store, APermissionIsOnlyTakenWhenAskedForAndAForcedReleaseEndsIt)
{
    // Asking tells that the unit could be edited, but leaves it without a holder; only
    // GetDatasetPermission takes it.
    EXPECT_EQ(IDatasetPermission::QueryDatasetPermission(Unit, error), EDatasetPermission::Editable);
    EXPECT_EQ(admin::HolderOf(Unit), "");
    EXPECT_EQ(TakePermission(), EDatasetPermission::Editable);
    EXPECT_TRUE(IDatasetPermission::IsEditTokenValid(L"unit-plain", error));

    admin::SetHolder(Unit, "designer2");
    std::string reason;
    EXPECT_FALSE(IDatasetPermission::IsEditTokenValid(L"unit-plain", error));
    // This refusal is also how the client gets to see designer2 as the holder, on which the forced
    // release below depends.
    EXPECT_EQ(IDatasetPermission::GetDatasetPermission(Unit, reason, error), EDatasetPermission::NotGranted);
    EXPECT_EQ(reason, R"({"code":40003})");
    // An ordinary release by someone who is not the holder changes nothing.
    IDatasetPermission::ReleaseDatasetPermission(Unit, error);
    EXPECT_EQ(admin::HolderOf(Unit), "designer2");

    // Only the holder that was seen is released; one who has taken it since keeps it.
    admin::SetHolder(Unit, "admin");
    EXPECT_FALSE(IDatasetPermission::ReleaseDatasetPermissionForce(L"unit-plain", error));
    EXPECT_EQ(error.GetHttpError()->GetSubCode(), subcodes::EditedElsewhere);
    EXPECT_EQ(admin::HolderOf(Unit), "admin");
    // Now the client has seen the new holder, so the same forced release succeeds and hands the
    // permission to designer1.
    EXPECT_EQ(IDatasetPermission::GetDatasetPermission(Unit, reason, error), EDatasetPermission::NotGranted);

    EXPECT_TRUE(IDatasetPermission::ReleaseDatasetPermissionForce(L"unit-plain", error));
    EXPECT_EQ(admin::HolderOf(Unit), "designer1");
    // Closing the application gives back what it still holds.
    IApplication::Get()->Close();
    EXPECT_EQ(admin::HolderOf(Unit), "");
}

TEST_F(Store, ALockedStoreOrDamagedContentGivesAnError)
{
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(os::StoreDirectory() + "/store.db");
        ASSERT_TRUE(other.open());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, and other
        // writers must wait or give up.
        ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
        std::string reason;
        EXPECT_EQ(IDatasetPermission::GetDatasetPermission(Unit, reason, error), EDatasetPermission::Unknown);
        EXPECT_EQ(HttpCodeOf(error), HttpError::Unavailable);
        EXPECT_EQ(error.GetErrorMessage(), L"协同存储正忙");
        // Closing the connection drops its open transaction and with it the lock.
        other.close();
    }
    // The request that failed must not be carried out afterwards, once the lock is free.
    EXPECT_EQ(admin::HolderOf(Unit), "");

    // Cuts the files but not their rows: "first" is recorded with 5 bytes and now has 2.
    for (const QFileInfo& content : QDir(os::StoreDirectory() + "/content").entryInfoList(QDir::Files))
        QFile::resize(content.filePath(), 2);
    EXPECT_FALSE(IDataset::Create(Unit)->LoadLatest(error));
    EXPECT_THAT(error.GetErrorMessage(), HasSubstr(L"已损坏"));
    EXPECT_NE(admin::CheckIntegrity(), "ok");
}

TEST_F(Store, TheCheckNamesEveryContentWhoseBytesAreDamaged)
{
    const QDir folder(os::StoreDirectory() + "/content");
    const QStringList contents = folder.entryList(QDir::Files, QDir::Name);
    // The first and the last are damaged, so three contents are needed to leave at least one whole
    // between them.
    ASSERT_GE(contents.size(), 3);
    const QStringList damaged = {contents.first(), contents.last()};
    for (const QString& name : damaged) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        ASSERT_TRUE(file.seek(bytes.size() / 2));
        // Inverting one byte in the middle keeps the size, so the check can find the damage only
        // by looking at the bytes.
        ASSERT_TRUE(file.putChar(char(~bytes[bytes.size() / 2])));
    }

    QString said;
    EXPECT_EQ(RunAdmin({"check"}, &said), 1);
    // Compares both ways: a damaged content must be named and a whole one must not.
    for (const QString& name : contents)
        EXPECT_EQ(said.contains(name), damaged.contains(name)) << name.toStdString();
}

TEST_F(Store, TheCheckBesideACleanupNamesTheDamagedContentAndNoneThatWentAway)
{
    QString damaged;
    for (const QFileInfo& content : QDir(os::StoreDirectory() + "/content").entryInfoList(QDir::Files)) {
        // The content "first" belongs to the work unit that is removed during the check, so the
        // damage goes to another one, which is still there at the end.
        if (damaged.isEmpty() && ReadFile(content.filePath()) != "first") {
            damaged = content.fileName();
            QFile::resize(content.filePath(), content.size() + 1);
        }
    }
    ASSERT_FALSE(damaged.isEmpty());

    // The work unit and its content go as the first content is checked.
    Faults::AtCall(1, [] { admin::RemoveWorkUnit(QString(Unit)); });
    // The removed unit's file is gone by the time the check is through, yet the exact text allows
    // for no second line about it.
    EXPECT_EQ(admin::CheckIntegrity().toStdString(), ("协同存储中的文件已损坏：" + damaged).toStdString());
    EXPECT_TRUE(admin::GetVersions(Unit).empty());
}

TEST_F(Store, FilesThatAKilledWriterLeftAreNamedByTheCheckAndCleanedUpButALiveWritersAreNot)
{
    const QDir folder(os::StoreDirectory() + "/content");
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString whole = LeaveContentFile(id);            // killed before its row was committed
    const QString part = LeaveContentFile(id + ".AbxCdq"); // killed while it wrote, where files have names at once
    const QString foreign = LeaveContentFile("notes of the operator"); // not the store's
    const QString kept = LeaveContentFile(id + ".bak");                // an operator's copy
    // The expected report has a line for each of the two leftovers and then the advice. Neither
    // the foreign file nor the .bak copy appears in it, as their names are not of the store's
    // pattern.
    const QString orphans = "协同存储中的文件无记录：" + whole + "\n协同存储中的文件无记录：" + part +
                            "\n无记录的文件可用“vesk-admin clean-up”删除";

    // A live writer whose file is in place waits for the database to commit its row.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(os::StoreDirectory() + "/store.db");
    ASSERT_TRUE(other.open());
    // Holding the write lock keeps the upload from committing its row after its file is in place,
    // and so stretches a short moment for as long as the test needs.
    ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
    const QStringList before = folder.entryList(QDir::Files);
    ASSERT_TRUE(ICollaborationFileManager::UpdateFileByJob("demo-project", L"folder-documents", L"file-notes",
                                                           WriteFile("notes.txt", "new notes")));
    // One more file than before means that the writer's content has arrived while its row still
    // waits.
    ASSERT_TRUE(support::WaitFor([&] { return folder.entryList(QDir::Files).size() > before.size(); }));
    EXPECT_EQ(admin::CheckIntegrity().toStdString(), orphans.toStdString());
    // Lets go of the lock so that the waiting writer can commit.
    other.close();

    std::vector<std::shared_ptr<IJobEntity>> jobs;
    IJobManager::Get()->GetAllJobs(jobs);
    ASSERT_TRUE(support::WaitFor([&] { return jobs.back()->GetJobState() == JobState::Finished; }));
    // The finished upload has its row by now, and the report is the same as while it was waiting:
    // a file in use was not taken for a leftover at either time.
    EXPECT_EQ(admin::CheckIntegrity().toStdString(), orphans.toStdString());
    // As the check advises.
    EXPECT_EQ(RunAdmin({"clean-up"}), 0);
    EXPECT_EQ(admin::CheckIntegrity(), "ok");
    EXPECT_EQ(admin::ReadFile("file-notes", 0), "new notes");
    EXPECT_FALSE(folder.exists(whole) || folder.exists(part));
    // The cleanup goes by the same names as the check and leaves alone what the check did not
    // report.
    EXPECT_TRUE(folder.exists(foreign) && folder.exists(kept));
}

TEST_F(Store, ACleanupHoldsAFileFromItsLookUntilItIsRemovedAndSparesOneWhoseRowCameMeanwhile)
{
    const QDir folder(os::StoreDirectory() + "/content");
    const QString written = LeaveContentFile(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".AbxCdq");
    const QString committed = LeaveContentFile(QUuid::createUuid().toString(QUuid::WithoutBraces));

    // As the cleanup holds each file, no writer's mark can be made on it; and at the first hold a writer
    // commits the row of the other content, as one that let go of it after the cleanup's look.
    QStringList held;
    bool rowCommitted = false;
    const auto commitRow = [&] {
        QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
        writer.setDatabaseName(os::StoreDirectory() + "/store.db");
        QSqlQuery insert(writer);
        // The row copies owner and time from an existing one, and its size of 15 matches the text
        // that LeaveContentFile wrote, so the content is a whole one.
        ASSERT_TRUE(writer.open() && insert.prepare("INSERT INTO contents (id, owner, size, created) "
                                                    "SELECT ?, owner, 15, created FROM contents LIMIT 1"));
        insert.addBindValue(committed);
        EXPECT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    };
    std::function<void()> atHold = [&] {
        // exchange returns the old value, false at the first hold and true from then on, so the
        // row is committed just once.
        if (!std::exchange(rowCommitted, true))
            commitRow();
        for (const QString& name : {written, committed}) {
            // A lock that cannot be had here is held by the cleanup. A file that is already
            // removed is passed over, as trying to lock it would say nothing.
            if (folder.exists(name) && !os::FileLock(folder.filePath(name)).IsHeld())
                held << name;
        }
        // A hook set by AtCall serves one call, so it sets itself again for the next file.
        Faults::AtCall(1, atHold);
    };
    Faults::AtCall(1, atHold);
    admin::CleanUpContents();
    QSqlDatabase::removeDatabase("writer");

    // The last hook is still waiting and refers to local variables of this test, so it must go
    // before they do.
    Faults::Clear();
    // The cleanup may meet the files in either order, so both sides are sorted. Each name must
    // appear exactly once, the spared one too: its row came only after the cleanup had picked it.
    held.sort();
    EXPECT_EQ(held.join(' ').toStdString(),
              QStringList({std::min(written, committed), std::max(written, committed)}).join(' ').toStdString());
    EXPECT_FALSE(folder.exists(written));
    EXPECT_TRUE(folder.exists(committed));
}

TEST_F(Store, AnAdminWriteBeyondTheFileSizeLimitFailsWithItsReasonAndEndsNothing)
{
    constexpr qint64 MiB = 1 << 20;
    // The limit lies 1 MiB above the present database, which may thus still grow a little, while
    // the font is 1 MiB larger than the limit. With a database of 1 MiB, the limit is 2 MiB and
    // the font 3 MiB.
    const qint64 limit = QFileInfo(os::StoreDirectory() + "/store.db").size() + MiB;
    const QString font = QString::fromStdWString(WriteFile("large.ttf", QByteArray(limit + MiB, 'f')));

    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // Only the soft limit is lowered, since an ordinary process cannot raise its hard limit again
    // afterwards.
    limited.rlim_cur = rlim_t(limit);
    // Only the program that is started writes meanwhile; it inherits the limit, but not this process's
    // ignoring of the signal that a write past it raises.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // An ignored signal stays ignored in a started program, so the default is put back for the
    // start. Unless the program deals with SIGXFSZ itself, the signal ends it and RunAdmin gives
    // -1, not 1.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_DFL);
    QString said;
    const int exitCode = RunAdmin({"put-font", "demo-project", font}, &said);
    // Signal handling and limit are both restored before any check runs, so that this process can
    // write its files again.
    std::signal(SIGXFSZ, signalBefore);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(exitCode, 1) << said.toStdString();
    EXPECT_THAT(said.toStdString(), HasSubstr("协同存储无法写入文件"));
    EXPECT_EQ(admin::CheckIntegrity(), "ok");
}

TEST_F(Store, AStoreFromBeforeDigestsIsUpgradedAndChecksTheSizesOfItsContents)
{
    {
        QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "old");
        old.setDatabaseName(os::StoreDirectory() + "/store.db");
        ASSERT_TRUE(old.open());
        // Takes away what later versions of the tables added. The order matters: SQLite refuses to
        // drop a column that an index uses, so items_by_serial, items_by_key and datasets_by_key
        // go before their columns.
        for (const char* statement : {"ALTER TABLE contents DROP COLUMN digest",
                                      "ALTER TABLE items DROP COLUMN author",
                                      "DROP INDEX items_by_serial",
                                      "ALTER TABLE items DROP COLUMN serial",
                                      "DROP TABLE store_order",
                                      "ALTER TABLE contents DROP COLUMN serial",
                                      "ALTER TABLE dataset_buildings DROP COLUMN token",
                                      "ALTER TABLE permissions DROP COLUMN grant_token",
                                      "DROP INDEX items_by_key",
                                      "DROP INDEX datasets_by_key",
                                      "ALTER TABLE projects DROP COLUMN made_key",
                                      "ALTER TABLE projects DROP COLUMN maker",
                                      "ALTER TABLE members DROP COLUMN made_key",
                                      "ALTER TABLE teams DROP COLUMN made_key",
                                      "ALTER TABLE teams DROP COLUMN maker",
                                      "ALTER TABLE buildings DROP COLUMN made_key",
                                      "ALTER TABLE items DROP COLUMN made_key",
                                      "ALTER TABLE components DROP COLUMN made_key",
                                      "ALTER TABLE settings DROP COLUMN made_key",
                                      "ALTER TABLE datasets DROP COLUMN made_key"})
            ASSERT_TRUE(QSqlQuery(old).exec(statement)) << statement;
        // The number in the file has to match the older tables, or the next program to open the
        // store would not see that it needs the upgrade.
        ASSERT_TRUE(QSqlQuery(old).exec("PRAGMA user_version = 1"));
    }
    QSqlDatabase::removeDatabase("old");

    QString said;
    // Another process opens the store first and has to upgrade it before it can check it; the
    // client then reads the upgraded store.
    EXPECT_EQ(RunAdmin({"check"}, &said), 0);
    EXPECT_EQ(said.trimmed(), "ok");
    EXPECT_EQ(IDataset::Create(Unit)->LoadLatest(error).value().bytes, "first");

    for (const QFileInfo& content : QDir(os::StoreDirectory() + "/content").entryInfoList(QDir::Files))
        QFile::resize(content.filePath(), content.size() + 1);
    // One byte was added to the contents, so their sizes no longer match their rows, and that must
    // be enough for the check to fail.
    EXPECT_EQ(RunAdmin({"check"}), 1);
}

TEST(StoreUpgrade, AStoreWhoseTablesGainedAColumnStillTakesItsRows)
{
    ASSERT_EQ(RunAdmin({"check"}), 0); // An empty store of this version, made by another process.
    {
        QSqlDatabase later = QSqlDatabase::addDatabase("QSQLITE", "later");
        later.setDatabaseName(os::StoreDirectory() + "/store.db");
        ASSERT_TRUE(later.open());
        QSqlQuery tables(later);
        // Lists the store's own tables and leaves out the internal ones of SQLite, which cannot be
        // altered.
        ASSERT_TRUE(tables.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        // Guards against an empty list, with which the loop below would pass without altering
        // anything.
        ASSERT_THAT(names, testing::Contains("issues"));
        // An INSERT that names no columns must give a value for each of them, so one more column
        // makes it fail. The writes from here on show that the store names its columns.
        for (const QString& name : names)
            ASSERT_TRUE(QSqlQuery(later).exec("ALTER TABLE " + name + " ADD COLUMN later TEXT")) << name.toStdString();
    }
    QSqlDatabase::removeDatabase("later");

    ASSERT_EQ(RunAdmin({"fill", Sandbox::Source("demo")}), 0);
    EXPECT_EQ(RunAdmin({"withhold", "--notice", "维护中", "--maintenance"}), 0);
    // Without options the command lifts the rule again, without which the login below would be
    // withheld.
    EXPECT_EQ(RunAdmin({"withhold"}), 0);
    ASSERT_TRUE(StoreFixture::LogIn(L"designer1"));
    admin::AddWorkUnit({StoreFixture::Unit, "文本", "team-mep", "designer1", "building-1"});
    EXPECT_EQ(StoreFixture::TakePermission(), EDatasetPermission::Editable);
    ErrorCode error;
    EXPECT_TRUE(IDataset::Create(StoreFixture::Unit)->Upload({"saved"}, error).get().succeeded);
    EXPECT_GT(admin::AddIssue({0, StoreFixture::Unit, "问题", "", "designer1", "", {}}), 0);
    QFile picture(Sandbox::Path("shot.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("picture") > 0);
    picture.close();
    EXPECT_TRUE(IFileManager::UploadFile(picture.fileName().toStdWString(), error).get().success);
    EXPECT_EQ(admin::CheckIntegrity(), "ok");
}

TEST(StoreFile, AWithholdingRuleThatCannotBeReadWithholdsTheLogin)
{
    ASSERT_EQ(RunAdmin({"fill", Sandbox::Source("demo")}), 0);
    ASSERT_EQ(RunAdmin({"withhold", "--maintenance", "--notice", "维护中"}), 0);
    qint64 offset = 0;
    {
        QSqlDatabase store = QSqlDatabase::addDatabase("QSQLITE", "store");
        store.setDatabaseName(os::StoreDirectory() + "/store.db");
        ASSERT_TRUE(store.open());
        QSqlQuery query(store);
        ASSERT_TRUE(query.exec("SELECT rootpage, (SELECT page_size FROM pragma_page_size()) FROM sqlite_master "
                               "WHERE name = 'withhold_rule'") &&
                    query.next());
        // SQLite numbers its pages from 1, so page n starts at (n - 1) times the page size: root
        // page 5 with pages of 4096 bytes begins at 16384.
        offset = (query.value(0).toLongLong() - 1) * query.value(1).toLongLong();
        const qint64 pageSize = query.value(1).toLongLong();
        // Ends the reading statement, which would otherwise stand in the way of the checkpoint on
        // the same connection.
        query.finish();
        // Moves the log into the database file and empties it. A page that still lay in the log
        // would be read from there, and the damage below would go unnoticed.
        ASSERT_TRUE(QSqlQuery(store).exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        store.close();

        QFile file(os::StoreDirectory() + "/store.db");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        // Overwrites the table's whole root page, so that the rule is unreadable while the rest of
        // the file stays as it was.
        ASSERT_EQ(file.write(QByteArray(pageSize, '\xff')), pageSize);
    }
    QSqlDatabase::removeDatabase("store");

    ErrorCode error;
    std::wstring notice;
    // A rule that cannot be read counts as one that withholds, so damage does not open the login.
    EXPECT_TRUE(IApplication::Get()->IsLoginWithheld(error));
    EXPECT_TRUE(IApplication::Get()->GetWithholdNotice(notice, error)) << "no update helps";
    EXPECT_EQ(notice, L"暂时无法登录：协同存储已损坏");
    EXPECT_EQ(error.GetErrorMessage(), L"协同存储已损坏");
}

TEST(StoreFile, AStoreOnADiskThatFillsSaysThatTheStoreIsFull)
{
    // Far larger than the room below which a disk is taken for full when SQLite fails to write: the store
    // is full because the disk is, and not because it is small.
    support::SmallDisk disk(os::StoreDirectory(), 32 << 20);
    ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();
    // Comes after the small disk is in place at the store's folder, so that the store is made on
    // it.
    Sandbox::FillStore();
    ErrorCode error;
    // The same login succeeds first, so its failure after Fill can only come from the lack of
    // room.
    EXPECT_TRUE(IUserAuthorization::Get()->Login(L"designer1", L"vesk-demo", error));

    ASSERT_TRUE(disk.Fill());
    EXPECT_FALSE(IUserAuthorization::Get()->Login(L"designer1", L"vesk-demo", error));
    EXPECT_EQ(HttpCodeOf(error), HttpError::InsufficientStorage);
    EXPECT_EQ(error.GetErrorMessage(), L"协同存储空间不足");
}

TEST(StoreFile, AForeignDatabaseGivesAnErrorAndIsLeftAlone)
{
    QDir().mkpath(os::StoreDirectory());
    QFile file(os::StoreDirectory() + "/store.db");
    // Unbuffered, so that the bytes are in the file before the client opens it, and the reading at
    // the end sees the file and not a buffer.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    // Without the header that a SQLite file starts with, these bytes are no database.
    const QByteArray foreign(8192, 'x');
    file.write(foreign);

    ErrorCode error;
    EXPECT_FALSE(IUserAuthorization::Get()->Login(L"admin", L"vesk-demo", error));
    EXPECT_EQ(error.GetErrorMessage(), L"协同存储已损坏");
    file.seek(0);
    // The client must not have replaced the foreign file by a new store or written into it.
    EXPECT_EQ(file.readAll(), foreign);
}

TEST(StoreFile, IsKeptToItsOwnerWhateverTheUmaskAlsoWhenItWasMadeBefore)
{
    constexpr int Folder = 0700;
    constexpr int File = 0600;
    // This umask would make folders 0755 and files 0644, so the stricter modes can only come from
    // the store itself. The old value is kept because the umask holds for the whole process.
    const mode_t umaskBefore = umask(022);
    const QString store = os::StoreDirectory();
    const QStringList database = {store + "/store.db", store + "/store.db-wal", store + "/store.db-shm"};
    const auto modeOf = [](const QString& path) {
        struct stat status = {};
        // The mask drops the file type and keeps the permission bits. A file that does not exist
        // gives -1 and so fails the comparison.
        return stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    const auto contents = [&] {
        QStringList paths;
        for (const QFileInfo& file : QDir(store + "/content").entryInfoList(QDir::Files, QDir::Name))
            paths << file.filePath();
        return paths;
    };
    const auto expectModes = [&](const QStringList& paths, int mode, const char* what) {
        // An empty list would pass without a single comparison.
        ASSERT_FALSE(paths.isEmpty()) << what;
        for (const QString& path : paths)
            EXPECT_EQ(modeOf(path), mode) << what << ' ' << path.toStdString();
    };

    // Made by the operators' program, and then written by the client, which keeps its -wal and -shm open.
    ASSERT_EQ(RunAdmin({"fill", Sandbox::Source("demo")}), 0);
    // The login opens a connection that stays open, and with it the -wal and -shm files, whose
    // modes are checked too.
    ASSERT_TRUE(StoreFixture::LogIn(L"designer1"));
    QFile picture(Sandbox::Path("shot.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("picture") > 0);
    picture.close();
    ErrorCode error;
    ASSERT_TRUE(IFileManager::UploadFile(picture.fileName().toStdWString(), error).get().success);
    expectModes({store, store + "/content"}, Folder, "new store");
    expectModes(database + contents(), File, "new store");

    // A store that was made before, open to all, is kept to its owner once it is opened; a content that is
    // added to it is its owner's from the start, and the older ones are out of reach behind their folder.
    // The folder of the store may hold more, and keeps its mode.
    const QStringList older = contents();
    for (const QString& folder : {store, store + "/content"})
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    for (const QString& file : database + older)
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
    std::thread([] { admin::PutFile("folder-documents", "added.txt", "added"); }).join(); // Its own connection.
    // What is left after the older paths are taken out is the content that the thread has just
    // written.
    QStringList added = contents();
    for (const QString& path : older)
        added.removeOne(path);
    expectModes({store}, 0755, "older store");
    expectModes({store + "/content"}, Folder, "older store");
    expectModes(database + added, File, "older store");
    // Their modes are left at 0644, but the content folder now has 0700, and nobody else can pass
    // through it to the files.
    expectModes(older, 0644, "older store");
    umask(umaskBefore);
}

TEST_F(Store, FaultsStrikeTheChosenCalls)
{
    // Counts the client's calls to the store from here: Load is the first and GetProjectOfDataset
    // the second. WriteLocalCopy between them is not counted, or it would take the failure.
    Faults::FailCall(2, ErrorCode::Network());
    EXPECT_TRUE(ICollaborationProject::Load(Project));
    EXPECT_TRUE(IDataset::Create(Unit)->WriteLocalCopy("needs no network", error));
    EXPECT_FALSE(projects.GetProjectOfDataset(Unit));
    EXPECT_FALSE(Faults::IsFailurePending());
    std::wstring message;
    EXPECT_EQ(IApplication::Get()->GetLastResponseError(message), HttpError::CannotConnect);

    // Chosen by name this time, so the call in between passes; of the two loads after it the first
    // fails and the second works, because the failure is used up.
    Faults::FailOperation("Load", ErrorCode::Server(), 1);
    EXPECT_TRUE(projects.GetProjectOfDataset(Unit));
    EXPECT_FALSE(ICollaborationProject::Load(Project));
    EXPECT_TRUE(ICollaborationProject::Load(Project));
    // One call failed and one succeeded, so a call that was struck is counted as well.
    EXPECT_EQ(Faults::GetCallCount("GetProjectOfDataset"), 2);
}

TEST_F(Store, TheAdminProgramChangesWhatTheClientSees)
{
    const auto run = [](const QStringList& arguments, const QByteArray& input = {}) {
        QProcess admin;
        admin.start(Sandbox::Program("vesk-admin"), arguments);
        admin.write(input);
        admin.closeWriteChannel();
        admin.waitForFinished();
        return admin.exitStatus() == QProcess::NormalExit ? admin.exitCode() : -1;
    };
    // SetUp has filled the store already, so a plain fill is refused, while --if-empty treats that
    // as nothing to do and succeeds.
    EXPECT_EQ(run({"fill", Sandbox::Source("demo")}), 1);
    EXPECT_EQ(run({"fill", "--if-empty", Sandbox::Source("demo")}), 0);
    EXPECT_EQ(run({"rename-building", "no-such-building", "A座"}), 1);
    // The new name is left out, which gives 2 for a wrong use of the command; the unknown building
    // above gives 1 for a request that could not be met.
    EXPECT_EQ(run({"rename-building", "building-1"}), 2);

    EXPECT_EQ(run({"add-user", "wang", "--name", "王工", "--storage-mib", "0"}, "vesk-demo\n"), 0);
    EXPECT_EQ(run({"set-member", "demo-project", "wang"}), 0);
    ASSERT_TRUE(LogIn(L"wang"));
    std::string reason;
    // Nobody holds the unit, and yet it is not granted to this member. The reason carries a
    // different code from the 40003 of a unit that a colleague has open, so a client can tell the
    // two apart.
    EXPECT_EQ(IDatasetPermission::GetDatasetPermission(Unit, reason, error), EDatasetPermission::NotGranted);
    EXPECT_EQ(reason, R"({"code":40030})");

    EXPECT_EQ(run({"withhold", "--minimum-version", "4.0", "--notice", "请升级"}), 0);
    std::wstring notice;
    // Version 3.9 lies below the minimum of 4.0 and is withheld. Version 4.0 equals the minimum
    // and may log in, so the bound itself is allowed.
    IApplication::Get()->SetAppVersion({3, 9});
    EXPECT_TRUE(IApplication::Get()->IsLoginWithheld(error));
    // The notice is filled in although the result is false; the damaged store above gives true,
    // where an update would not help.
    EXPECT_FALSE(IApplication::Get()->GetWithholdNotice(notice, error));
    EXPECT_EQ(notice, L"请升级");
    IApplication::Get()->SetAppVersion({4, 0});
    EXPECT_FALSE(IApplication::Get()->IsLoginWithheld(error));
}

} // namespace
