#include "StoreFixture.h"

#include <support/SmallDisk.h>
#include <support/Wait.h>

#include <os/Paths.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProject.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IOwedWork.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <iostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace rox;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr wchar_t Levels[] = L"副本的标高";

QString JournalPath()
{
    return os::HomeDirectory() + "/owed-work.db";
}

QString StorePath()
{
    return QDir(os::StoreDirectory()).absolutePath();
}

/// The rows that a statement gives, each as the texts of its columns, through a connection of the test's
/// own to a database file; none when there is no such file.
std::vector<QStringList> Rows(const QString& file, const QString& statement, const QVariantList& values = {})
{
    std::vector<QStringList> rows;
    if (!QFile::exists(file))
        return rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "test-own");
        database.setDatabaseName(file);
        database.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
        EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
        QSqlQuery query(database);
        query.exec("PRAGMA foreign_keys = ON"); // As every application of the home writes it.
        EXPECT_TRUE(query.prepare(statement)) << query.lastError().text().toStdString();
        for (const QVariant& value : values)
            query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < query.record().count(); ++column)
                row << query.value(column).toString();
            rows.push_back(row);
        }
    }
    QSqlDatabase::removeDatabase("test-own");
    return rows;
}

std::vector<QStringList> Journal(const QString& statement, const QVariantList& values = {})
{
    return Rows(JournalPath(), statement, values);
}

std::vector<QStringList> Store(const QString& statement, const QVariantList& values = {})
{
    return Rows(os::StoreDirectory() + "/store.db", statement, values);
}

/// The first column of the first row, or "" when there is none.
QString First(const std::vector<QStringList>& rows)
{
    return rows.empty() || rows.front().isEmpty() ? QString() : rows.front().front();
}

/// Works that are owed: not those handed over, whose last change is on its way to the store.
int OwedWorks()
{
    return First(Journal("SELECT COUNT(*) FROM works WHERE state <> 3")).toInt();
}

QString UserIdOf(const QString& account)
{
    return admin::GetUser(account).id;
}

/// A work in the journal as another application, or a forger, would write it: given up, with one step.
struct Forged
{
    QString kind;
    QString key;
    QString project;
    QString dataset;
    QString building;
    int type = 0;
    bool isEarlier = false;
};

/// An empty text, never a NULL.
QString Text(const QString& text)
{
    return text.isNull() ? QString("") : text;
}

void Forge(const Forged& step, const QString& account = "designer1")
{
    IOwedWork::Get()->GetOwed(); // The journal is there, as the client makes it.
    // The works that made one's own things have ended: the store holds what they handed over.
    Journal("DELETE FROM works WHERE state = 3");
    const QString work = "forged-" + step.kind + '-' + step.key;
    Journal("INSERT INTO works (id, store, user_id, account, name, instance, state, made) "
            "VALUES (?, ?, ?, ?, '伪造的', '', 2, 0)",
            {work, StorePath(), UserIdOf(account), account});
    Journal("INSERT INTO steps (key, work, position, kind, project, dataset, building, type, earlier) "
            "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)",
            {step.key, work, step.kind, Text(step.project), Text(step.dataset), Text(step.building), step.type,
             int(step.isEarlier)});
}

/// What the client told of owed work that ended with something left, or of a journal put aside.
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

/// A call that reaches the store and makes nothing, which sends nothing that is owed.
void AnyCall()
{
    ICollaborationProjectManager::Get()->GetProjects();
}

/// Sending takes a slice of the window's time at once and the rest in later turns of its event loop: runs
/// them until the condition holds.
template <class Condition>
[[nodiscard]] bool SentSoThat(Condition condition)
{
    return support::WaitFor(condition);
}

/// Another application of the same home and store: this test's program run again, in which the test takes
/// the role that it is given, speaking through lines that begin with '>'.
class Other
{
public:
    static bool IsOne() { return qEnvironmentVariableIsSet("OTHER_HOME"); }
    static QString Role() { return qEnvironmentVariable("OTHER_ROLE"); }
    static QString Argument() { return qEnvironmentVariable("OTHER_ARGUMENT"); }

    /// In the other application: the home and the store of the test that started it.
    static void Join()
    {
        qputenv("VESK_STORE", qgetenv("OTHER_STORE"));
        qputenv("VESK_HOME", qgetenv("OTHER_HOME"));
    }

    static void Say(int number) { std::cout << "\n>" << number << std::endl; }

    /// Until the test lets it go on.
    static void AwaitWord() { std::cin.get(); }

    explicit Other(const QString& role, const QString& argument = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("OTHER_STORE", qEnvironmentVariable("VESK_STORE"));
        environment.insert("OTHER_HOME", qEnvironmentVariable("VESK_HOME"));
        environment.insert("OTHER_ROLE", role);
        environment.insert("OTHER_ARGUMENT", argument);
        environment.insert("TMPDIR", support::Sandbox::Path(""));
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    }
    ~Other()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished())
            m_process.kill();
    }

    /// -1 when it has no more to say.
    int Hear()
    {
        while (m_process.canReadLine() || m_process.waitForReadyRead()) {
            if (const QByteArray line = m_process.canReadLine() ? m_process.readLine() : ""; line.startsWith('>'))
                return line.mid(1).trimmed().toInt();
        }
        return -1;
    }

    void GoOn()
    {
        m_process.write("\n");
        m_process.waitForBytesWritten();
    }

    /// Its test passed.
    bool Ends()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished() && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

/// A save-as in the journal of owed work: a work unit of a building of its own, held here, tied to the
/// building, and the level set that it sent there.
class OwedWork : public StoreFixture
{
protected:
    void SetUp() override
    {
        if (!Other::IsOne())
            return StoreFixture::SetUp();
        Other::Join();
        ASSERT_TRUE(LogIn(L"designer1"));
    }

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

    bool HasCopy() const { return HasUnit(copy); }

    static bool HasUnit(const QString& id)
    {
        const std::vector<DatasetDescription> units = admin::GetWorkUnits(QString::fromStdWString(Project));
        return std::any_of(units.begin(), units.end(),
                           [&](const DatasetDescription& unit) { return unit.id == id.toStdString(); });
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
        EXPECT_EQ(OwedWorks(), 0);
    }
}

// A set is named by the key that the client gave it: the same levels sent anew after a take-back, which
// start at version 1 again, are not the ones that the work sent.
TEST_F(OwedWork, LevelsSentAnewWithTheSameContentAreNotTakenBack)
{
    MakeCopy();
    Faults::FailOperation("TakeBackSet", ErrorCode::Http(HttpError::Unavailable), 1);
    EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, SizeIs(4));

    admin::RemoveConfig(building, ConfigType::LevelSet);
    ItemError refusal;
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building.toStdWString(), ConfigType::LevelSet, Levels));
    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_FALSE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
}

// Written before the work: the work unit, the permission, the tie and the set are each in the journal
// before they are asked for, under a key that the store keeps in what it made.
TEST_F(OwedWork, EachThingIsInTheJournalAsItIsMade)
{
    MakeCopy();
    const auto works = Journal("SELECT state FROM works");
    ASSERT_THAT(works, SizeIs(1));
    EXPECT_EQ(works[0].value(0), "1");
    const auto steps = Journal("SELECT kind, key FROM steps ORDER BY position");
    QStringList kinds;
    for (const QStringList& step : steps)
        kinds << step.value(0);
    EXPECT_THAT(kinds, ElementsAre("removeWorkUnit", "giveBackPermission", "unbind", "takeBackSet"));
    ASSERT_THAT(steps, SizeIs(4));
    EXPECT_EQ(First(Store("SELECT id FROM datasets WHERE made_key = ?", {steps[0][1]})), copy);
    EXPECT_EQ(First(Store("SELECT dataset FROM permissions WHERE grant_token = ?", {steps[1][1]})), copy);
    EXPECT_EQ(
        First(Store("SELECT building FROM dataset_buildings WHERE token = ? AND dataset = ?", {steps[2][1], copy})),
        building);
    EXPECT_EQ(First(Store("SELECT type FROM items WHERE made_key = ? AND building = ?", {steps[3][1], building})),
              QString::number(int(ConfigType::LevelSet)));
    EXPECT_EQ(QFileInfo(JournalPath()).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    const QFileInfo instances(os::HomeDirectory() + "/instances");
    EXPECT_EQ(instances.permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup),
              QFile::Permissions());

    // Finished, it is handed over: owed no more, and out of the journal once the store holds the copy's version.
    IOwedWork::Get()->Finish();
    EXPECT_EQ(OwedWorks(), 0);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    admin::PutVersion(copy, {{"副本的内容"}, 0, "designer1"});
    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_TRUE(SentSoThat([] { return Journal("SELECT key FROM steps").empty(); }));
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
}

// On a home whose disk is full the work does not start, and the caller has the home's reason; once there is
// room, the next one does.
TEST_F(OwedWork, AFullHomeKeepsTheWorkFromStartingWithItsReason)
{
    support::SmallDisk disk(os::HomeDirectory(), 8 << 20);
    ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();
    ASSERT_TRUE(disk.Fill());
    ErrorCode error;
    EXPECT_FALSE(IOwedWork::Get()->Begin(L"副本", error));
    EXPECT_EQ(error.GetErrorMessage(), L"磁盘空间不足");
    EXPECT_FALSE(IOwedWork::Get()->IsOpen());

    disk.Empty();
    EXPECT_TRUE(IOwedWork::Get()->Begin(L"副本", error)) << error.GetErrorMessage();
    EXPECT_EQ(OwedWorks(), 1);
}

// A journal that comes up to the size that the process may write tells that limit, not a fault of the disk.
TEST_F(OwedWork, AJournalAtTheFileSizeLimitTellsTheLimit)
{
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty()); // The journal is there, as the client makes it.
    ErrorCode error;
    {
        const support::FileSizeLimit limit(QFileInfo(JournalPath()).size() + 4096);
        EXPECT_FALSE(IOwedWork::Get()->Begin(L"副本", error));
    }
    EXPECT_THAT(QString::fromStdWString(error.GetErrorMessage()).toStdString(),
                testing::HasSubstr("文件超过了允许的大小"));
    EXPECT_FALSE(IOwedWork::Get()->IsOpen());
    EXPECT_TRUE(IOwedWork::Get()->Begin(L"副本", error)) << error.GetErrorMessage();
}

// Out of reach, or refused for a reason that passes, the steps wait in the home: not for the next call,
// which owes nothing to them, but for the store to be reachable again and for the timer that backs off.
TEST_F(OwedWork, WhatCannotBeSentNowGoesOnceTheStoreCanBeReachedAndThenOnATimer)
{
    MakeCopy();
    Faults::SetNetworkDown(true);
    EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, ElementsAre(OwedKind::TakeBackSet, OwedKind::Unbind,
                                                             OwedKind::GiveBackPermission, OwedKind::RemoveWorkUnit));
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));
    EXPECT_FALSE(QFile::permissions(JournalPath()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(admin::HolderOf(copy), "designer1");

    Faults::FailOperation("RemoveWorkUnit", ErrorCode::Http(HttpError::Unavailable), 1);
    Faults::SetNetworkDown(false);
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 0);
    EXPECT_EQ(admin::HolderOf(copy), "");
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));

    AnyCall();
    EXPECT_TRUE(HasCopy());

    EXPECT_TRUE(support::WaitFor([&] { return !HasCopy(); }));
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_EQ(OwedWorks(), 0);
}

// A give-up that could not reach the store goes again on the timer, with no login or network change between.
TEST_F(OwedWork, AGiveUpThatCouldNotReachTheStoreGoesAgainOnTheTimer)
{
    MakeCopy();
    Faults::FailOperation("TakeBackSet", ErrorCode::Network(), 1);
    EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, SizeIs(4));
    EXPECT_TRUE(HasCopy());

    EXPECT_TRUE(support::WaitFor([&] { return !HasCopy(); }));
    EXPECT_EQ(LevelsVersion(), 0);
    EXPECT_EQ(OwedWorks(), 0);
}

// A colleague who holds the empty copy, or a right that was lost, only delays the removal; a colleague's
// version in the copy ends it, and the person is told once, ever.
TEST_F(OwedWork, AStepRefusedForAReasonThatPassesStaysOwed)
{
    Told told;
    MakeCopy();
    Faults::SetNetworkDown(true);
    IOwedWork::Get()->GiveUp();
    admin::SetHolder(copy, "designer2");
    admin::RemoveMember("demo-project", "designer1");
    Faults::SetNetworkDown(false);
    admin::SetMember("demo-project", "designer1");
    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_TRUE(HasCopy());
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));

    admin::SetHolder(copy, "");
    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_FALSE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 0);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_THAT(told.Texts(), IsEmpty());

    // Saved into by the colleague meanwhile: it stays, rightly, and the person hears why, once.
    MakeCopy();
    Faults::SetNetworkDown(true);
    IOwedWork::Get()->GiveUp();
    admin::PutVersion(copy, {{"他的内容"}, 0, "designer2"});
    Faults::SetNetworkDown(false);
    ASSERT_TRUE(LogIn(L"designer1"));
    Faults::Clear();
    Faults::SetNetworkDown(true);
    Faults::SetNetworkDown(false);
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
// it stays whole, whoever added to it, the caller learns so, and nothing is kept to try again.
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
        {"an operator added a font", [](const QString& id) { admin::PutFont(id, "仿宋", "字体"); }, true},
        {"an operator added a component",
         [](const QString& id) {
             admin::PutComponent(id, {L"component-1", L"", 0, L"门", L"建筑", "{}"});
         },
         true},
        {"an operator sent settings", [](const QString& id) { admin::PutSettings(id, "{}"); }, true},
        {"an operator added a building",
         [](const QString& id) {
             admin::AddBuilding(id, {{}, "3#楼"});
         },
         true},
        {"an operator added a group",
         [](const QString& id) {
             admin::AddTeam(id, {{}, "土建"});
         },
         true},
    };
    for (const auto& [what, change, stays] : cases) {
        SCOPED_TRACE(what);
        const QString id = MadeProject();
        Faults::SetNetworkDown(true);
        EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, ElementsAre(OwedKind::RemoveTeam, OwedKind::RemoveProject));
        change(id);
        Faults::SetNetworkDown(false);
        ASSERT_TRUE(LogIn(L"designer1"));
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
    EXPECT_THAT(Journal("SELECT dataset FROM steps WHERE kind = 'giveBackPermission'"), ElementsAre(QStringList{Unit}));
    EXPECT_EQ(admin::HolderOf(Unit), "designer1");

    Faults::SetNetworkDown(false);
    EXPECT_EQ(admin::HolderOf(Unit), "");
    EXPECT_EQ(OwedWorks(), 0);
}

// Another account's give-back is never sent by this one, with or without a session.
TEST_F(OwedWork, AnotherAccountsStepIsNotSentAsThisOne)
{
    admin::SetHolder(QString(Unit), "designer2");
    const QString grant = First(Store("SELECT grant_token FROM permissions WHERE dataset = ?", {Unit}));
    Forge({"giveBackPermission", grant, "demo-project", Unit}, "designer2");
    ASSERT_TRUE(LogIn(L"designer1"));
    IUserAuthorization::Get()->Logout();
    Faults::Clear();
    EXPECT_EQ(admin::HolderOf(Unit), "designer2");
    EXPECT_EQ(OwedWorks(), 1);
}

// Quiet: calls that reach the store send nothing that is owed, and leave the journal as it is.
TEST_F(OwedWork, CallsLeaveWhatIsOwedAndTheJournalAsTheyAre)
{
    MakeCopy();
    Faults::FailOperation("TakeBackSet", ErrorCode::Http(HttpError::Unavailable));
    EXPECT_THAT(IOwedWork::Get()->GiveUp().kept, SizeIs(4));
    const auto stamps = [] {
        QList<qint64> stamps;
        for (const char* suffix : {"", "-wal"}) {
            struct stat status = {};
            EXPECT_EQ(::stat(QFile::encodeName(JournalPath() + suffix), &status), 0);
            stamps << qint64(status.st_ino) << status.st_size << status.st_mtim.tv_sec << status.st_mtim.tv_nsec;
        }
        return stamps;
    };
    const QList<qint64> before = stamps();
    for (int call = 0; call < 5; ++call)
        AnyCall();
    EXPECT_EQ(stamps(), before);
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), ElementsAre(L"副本"));
}

// A journal that is no journal of ours is put aside beside it and told once; it is never followed through
// a link nor read at length, and the next work writes a journal of its own.
TEST_F(OwedWork, AJournalThatCannotBeReadIsPutAsideAndToldOnce)
{
    const QString outside = QDir(os::HomeDirectory()).absoluteFilePath("../outside.txt");
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const struct
    {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"damaged", [&] { writeFile(JournalPath(), QByteArray("SQLite format 3").append(8192, 'x')); }},
        {"a symbolic link",
         [&] {
             writeFile(outside, "not the journal");
             ASSERT_TRUE(QFile(outside).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
             ASSERT_TRUE(QFile::link(outside, JournalPath()));
         }},
        {"another program's database",
         [] {
             {
                 QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "foreign");
                 database.setDatabaseName(JournalPath());
                 ASSERT_TRUE(database.open());
                 ASSERT_TRUE(QSqlQuery(database).exec("CREATE TABLE notes (text TEXT)"));
             }
             QSqlDatabase::removeDatabase("foreign");
         }},
        {"too large",
         [] {
             // Sparse: it takes no room on the disk.
             QFile file(JournalPath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(qint64(65) << 20));
         }},
    };
    for (const auto& [what, write] : cases) {
        SCOPED_TRACE(what);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(JournalPath() + suffix);
        write();
        Told told;
        IOwedWork::Get()->GetOwed();
        IOwedWork::Get()->GetOwed();
        ASSERT_TRUE(LogIn(L"designer1"));
        EXPECT_THAT(told.Texts(), SizeIs(1));
        EXPECT_TRUE(told.Texts().value(0).startsWith("|未能读取待撤销操作的记录"))
            << told.Texts().value(0).toStdString();
        EXPECT_THAT(QDir(os::HomeDirectory()).entryList({"owed-work.db.set-aside-*"}), testing::Not(IsEmpty()));

        // The next work writes a journal of its own, whatever was there.
        MakeCopy();
        EXPECT_FALSE(QFileInfo(JournalPath()).isSymLink());
        EXPECT_EQ(OwedWorks(), 1);
        IOwedWork::Get()->Finish();
        EXPECT_THAT(told.Texts(), SizeIs(1));
        for (const QString& aside : QDir(os::HomeDirectory()).entryList({"owed-work.db.set-aside-*"}))
            QFile::remove(os::HomeDirectory() + '/' + aside);
    }
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "not the journal");
    EXPECT_TRUE(target.permissions() & QFile::ReadOther);
}

// A journal that two applications of the home share: what another one took out is never sent again, nor
// written back.
TEST_F(OwedWork, WhatAnotherApplicationTookOutIsNeitherSentNorWrittenBack)
{
    MakeCopy();
    Faults::SetNetworkDown(true);
    IOwedWork::Get()->GiveUp();
    Journal("DELETE FROM works");

    Faults::SetNetworkDown(false);
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_EQ(OwedWorks(), 0);
    EXPECT_THAT(Journal("SELECT key FROM steps"), IsEmpty());
    admin::SetHolder(copy, "");
}

/// The records of the two earlier versions, each with one work that removes a work unit by its id: that
/// of the last version in the order in which its steps were made, the one before in the order in which
/// they were to be done.
void WriteEarlierRecords(const QString& lastUnit, const QString& unitBefore)
{
    const auto work = [](const QString& name, const QString& unit) {
        return QJsonObject{
            {"id", "old-" + unit},
            {"store", StorePath()},
            {"userId", UserIdOf("designer1")},
            {"account", "designer1"},
            {"name", name},
            {"instance", "gone-instance"},
            {"inProgress", false},
            {"steps",
             QJsonArray{QJsonObject{
                 {"id", "s-" + unit}, {"kind", "removeWorkUnit"}, {"project", "demo-project"}, {"dataset", unit}}}}};
    };
    const std::pair<QString, QJsonObject> records[] = {
        {"/owed-work.json", {{"format", 1}, {"work", QJsonArray{work("上一版的", lastUnit)}}}},
        {"/given-up.json", {{"work", QJsonArray{work("更早的", unitBefore)}}}},
    };
    for (const auto& [name, record] : records) {
        QFile file(os::HomeDirectory() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(record).toJson());
    }
}

bool EarlierRecordsAreGone()
{
    return !QFile::exists(os::HomeDirectory() + "/owed-work.json") &&
           !QFile::exists(os::HomeDirectory() + "/given-up.json");
}

// The records of earlier versions are carried over at the start, and then go.
TEST_F(OwedWork, EarlierVersionsRecordsAreCarriedOverOnce)
{
    const QString last = admin::AddWorkUnit({{}, "上一版的", "team-mep", "designer1", {}});
    const QString before = admin::AddWorkUnit({{}, "更早的", "team-mep", "designer1", {}});
    WriteEarlierRecords(last, before);
    IApplication::Get()->Start();
    EXPECT_TRUE(EarlierRecordsAreGone());
    EXPECT_TRUE(SentSoThat([&] { return !HasUnit(last) && !HasUnit(before); }));
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
    EXPECT_EQ(OwedWorks(), 0);
}

// Two applications that start at once carry each earlier work over once: it is owed once, and goes once.
TEST_F(OwedWork, TwoApplicationsStartingAtOnceCarryEarlierRecordsOverOnce)
{
    if (Other::IsOne()) {
        Other::Say(0);
        Other::AwaitWord();
        IApplication::Get()->Start();
        return Other::Say(1);
    }
    const QString last = admin::AddWorkUnit({{}, "上一版的", "team-mep", "designer1", {}});
    const QString before = admin::AddWorkUnit({{}, "更早的", "team-mep", "designer1", {}});
    // Kept, so that what the two carried over stays to be counted.
    admin::SetHolder(last, "designer2");
    admin::SetHolder(before, "designer2");
    WriteEarlierRecords(last, before);

    Other first("start");
    Other second("start");
    ASSERT_EQ(first.Hear(), 0);
    ASSERT_EQ(second.Hear(), 0);
    first.GoOn();
    second.GoOn();
    EXPECT_EQ(first.Hear(), 1);
    EXPECT_EQ(second.Hear(), 1);
    EXPECT_TRUE(first.Ends());
    EXPECT_TRUE(second.Ends());

    EXPECT_TRUE(EarlierRecordsAreGone());
    EXPECT_EQ(OwedWorks(), 2);
    EXPECT_THAT(Journal("SELECT dataset FROM steps ORDER BY dataset"),
                testing::UnorderedElementsAre(QStringList{last}, QStringList{before}));
    EXPECT_THAT(IOwedWork::Get()->GetOwed(), testing::UnorderedElementsAre(L"上一版的", L"更早的"));

    admin::SetHolder(last, "");
    admin::SetHolder(before, "");
    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_TRUE(SentSoThat([&] { return !HasUnit(last) && !HasUnit(before); }));
    EXPECT_EQ(OwedWorks(), 0);
}

/// The number that the store gives to the next thing that it puts in its order.
qint64 NextStoreNumber()
{
    return First(Store("SELECT seq FROM sqlite_sequence WHERE name = 'store_order'")).toLongLong() + 1;
}

// A set whose making transaction rolled back left its step naming nothing: the store's number that the set
// had taken comes again, and what takes it is not given up with the work, nor is the person told of it.
TEST_F(OwedWork, ASetWhoseMakingRolledBackTakesNothingThatGotItsNumber)
{
    project = ICollaborationProject::Load(Project);
    ASSERT_TRUE(project);
    const QString other = admin::AddBuilding("demo-project", {{}, "旁边的楼"});
    const struct
    {
        const char* what;
        std::function<void()> takeNumber;
        std::function<bool()> stays;
    } cases[] = {
        {"the person's own levels in another building, sent outside the work",
         [&] {
             // Outside the work, as another window's call would be.
             std::thread([&] {
                 ItemError refusal;
                 EXPECT_TRUE(project->CreateProjectItemConfig(refusal, other.toStdWString(), ConfigType::LevelSet,
                                                              L"我的标高"));
             }).join();
         },
         [&] { return admin::GetConfig(other, ConfigType::LevelSet).has_value(); }},
        {"an operator's new building",
         [&] {
             building = admin::AddBuilding("demo-project", {{}, "后加的楼"});
         },
         [&] {
             return admin::GetConfig(building, ConfigType::Building) &&
                    admin::GetConfig(building, ConfigType::Coordinate);
         }},
    };
    for (const auto& [what, takeNumber, stays] : cases) {
        SCOPED_TRACE(what);
        Told told;
        const QString own = admin::AddBuilding("demo-project", {{}, "新楼"});
        ErrorCode error;
        ASSERT_TRUE(IOwedWork::Get()->Begin(L"副本", error));
        const qint64 number = NextStoreNumber();
        EXPECT_THROW(admin::Atomically([&] {
                         ItemError refusal;
                         EXPECT_TRUE(project->CreateProjectItemConfig(refusal, own.toStdWString(), ConfigType::LevelSet,
                                                                      Levels));
                         throw admin::Error("cut short after the set was made");
                     }),
                     admin::Error);
        ASSERT_FALSE(admin::GetConfig(own, ConfigType::LevelSet));
        takeNumber();
        ASSERT_EQ(First(Store("SELECT COUNT(*) FROM items WHERE serial = ?", {number})), "1");

        const GivenUp given = IOwedWork::Get()->GiveUp();
        EXPECT_THAT(given.kept, IsEmpty());
        EXPECT_THAT(given.dropped, IsEmpty());
        EXPECT_TRUE(stays());
        EXPECT_THAT(told.Texts(), IsEmpty());
        EXPECT_EQ(OwedWorks(), 0);
    }
}

// Steps that name what others made, written into the journal by hand, take nothing: a step names its thing
// by its key, of its kind, in its building and project, and made by its account.
TEST_F(OwedWork, ForgedStepsTakeNothingOfOthers)
{
    project = ICollaborationProject::Load(Project);
    ASSERT_TRUE(project);
    ErrorCode error;
    // The person's own levels in a building, and a project of their own, each made by a finished work.
    building = admin::AddBuilding("demo-project", {{}, "新楼"});
    const QString beside = admin::AddBuilding("demo-project", {{}, "旁边的楼"});
    ASSERT_TRUE(IOwedWork::Get()->Begin(L"标高", error));
    ItemError refusal;
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building.toStdWString(), ConfigType::LevelSet, Levels));
    IOwedWork::Get()->Finish();
    const QString levels = First(
        Store("SELECT made_key FROM items WHERE building = ? AND type = ?", {building, int(ConfigType::LevelSet)}));
    const QString own = MadeProject();
    IOwedWork::Get()->Finish();
    const QString ownBuilding = QString::fromStdWString(admin::GetBuildings(own).at(1).id);
    const QString ownKey = First(Store("SELECT made_key FROM projects WHERE id = ?", {own}));

    // A colleague's copy tied to the building, and a colleague's empty group, each made by a finished work.
    ASSERT_TRUE(LogIn(L"designer2"));
    ASSERT_TRUE(IOwedWork::Get()->Begin(L"他的副本", error));
    const QString theirs = QString::fromStdString(
        project->CreateDataset(L"他的副本", L"team-mep", L"机电", IUserAuthorization::Get()->GetUserId(), error).id);
    ASSERT_FALSE(theirs.isEmpty());
    ASSERT_TRUE(project->AssociateDatasetBuilding(theirs.toStdWString(), building.toStdWString()));
    ASSERT_TRUE(ICollaborationTeamManager::Get()->CreateTeam(L"他的分组", Project));
    IOwedWork::Get()->Finish();
    const QString tie = First(Store("SELECT token FROM dataset_buildings WHERE dataset = ?", {theirs}));
    const auto team = Store("SELECT id, made_key FROM teams WHERE name = '他的分组'");
    ASSERT_THAT(team, SizeIs(1));
    ASSERT_TRUE(LogIn(L"designer1"));
    const QString mine = admin::AddWorkUnit({{}, "我的", "team-mep", "designer1", {}});

    const auto hasTie = [&] { return admin::GetBuildingsOf(theirs).contains(building); };
    const auto hasTeam = [&] {
        const auto teams = admin::GetTeams("demo-project");
        return std::any_of(teams.begin(), teams.end(), [&](const admin::Team& each) { return each.id == team[0][0]; });
    };
    const auto hasLevels = [&] { return admin::GetConfig(building, ConfigType::LevelSet).has_value(); };
    const int levelSet = int(ConfigType::LevelSet);
    const struct
    {
        const char* what;
        Forged step;
        std::function<bool()> stays;
    } cases[] = {
        {"a set of another building", {"takeBackSet", levels, "demo-project", {}, beside, levelSet}, hasLevels},
        {"a set of another kind",
         {"takeBackSet", levels, "demo-project", {}, building, int(ConfigType::GridSet)},
         hasLevels},
        {"a set of another project", {"takeBackSet", levels, own, {}, building, levelSet}, hasLevels},
        {"a building's coordinate",
         {"takeBackSet", ownKey, own, {}, ownBuilding, int(ConfigType::Coordinate)},
         [&] { return admin::GetConfig(ownBuilding, ConfigType::Coordinate).has_value(); }},
        {"a colleague's tie, named with one's own work unit", {"unbind", tie, "demo-project", mine, building}, hasTie},
        {"a colleague's tie", {"unbind", tie, "demo-project", theirs, building}, hasTie},
        {"a colleague's empty group", {"removeTeam", team[0][1], "demo-project"}, hasTeam},
        {"a colleague's empty group, named by an earlier version",
         {"removeTeam", team[0][0], "demo-project", {}, {}, 0, true},
         hasTeam},
    };
    for (const auto& [what, step, stays] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(stays());
        Forge(step);
        ASSERT_TRUE(LogIn(L"designer1"));
        EXPECT_TRUE(stays());
        EXPECT_EQ(OwedWorks(), 0);
    }
    EXPECT_TRUE(HasProject(own));
}

// A give-back owed at the close is written although another application of the home holds the journal for
// a while: the close waits for it, and the next start gives the permission back.
TEST_F(OwedWork, AReleaseOwedAtTheCloseIsWrittenWhileAnotherApplicationWritesTheJournal)
{
    if (Other::IsOne()) {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "holder");
        database.setDatabaseName(JournalPath());
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec("BEGIN IMMEDIATE"));
        Other::Say(0);
        constexpr unsigned long HeldMs = 1000; // Longer than a call may wait, shorter than the close.
        QThread::msleep(HeldMs);
        ASSERT_TRUE(query.exec("COMMIT"));
        return Other::Say(1);
    }
    ASSERT_EQ(TakePermission(), EDatasetPermission::Editable);
    IOwedWork::Get()->GetOwed(); // The journal is there, for the other application to hold.
    Told told;
    Faults::SetNetworkDown(true);
    Other holder("hold");
    ASSERT_EQ(holder.Hear(), 0);
    EXPECT_FALSE(IApplication::Get()->Close());
    EXPECT_EQ(holder.Hear(), 1);
    EXPECT_TRUE(holder.Ends());
    EXPECT_THAT(Journal("SELECT dataset FROM steps WHERE kind = 'giveBackPermission'"), ElementsAre(QStringList{Unit}));
    EXPECT_THAT(told.Texts(), IsEmpty());

    Faults::SetNetworkDown(false);
    IApplication::Get()->Start();
    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_EQ(admin::HolderOf(Unit), "");
}

// Three applications of one home that give up their permissions at once, out of reach of the store, each
// write their give-back; all go once the store can be reached.
TEST_F(OwedWork, ThreeApplicationsGivingUpAtOnceAllRecordTheirReleases)
{
    if (Other::IsOne()) {
        const std::string unit = Other::Argument().toStdString();
        ASSERT_EQ(TakePermission(unit), EDatasetPermission::Editable);
        Other::Say(0);
        Other::AwaitWord();
        Faults::SetNetworkDown(true);
        EXPECT_FALSE(IDatasetPermission::ReleaseDatasetPermission(unit, error));
        return Other::Say(1);
    }
    QStringList units;
    for (const char* name : {"甲", "乙", "丙"})
        units << admin::AddWorkUnit({{}, name, "team-mep", "designer1", "building-1"});
    std::vector<std::unique_ptr<Other>> others;
    for (const QString& unit : units)
        others.push_back(std::make_unique<Other>("release", unit));
    for (const auto& other : others)
        ASSERT_EQ(other->Hear(), 0);
    for (const auto& other : others)
        other->GoOn();
    for (const auto& other : others) {
        EXPECT_EQ(other->Hear(), 1);
        EXPECT_TRUE(other->Ends());
    }
    for (const QString& unit : units)
        EXPECT_EQ(admin::HolderOf(unit), "designer1");
    EXPECT_THAT(Journal("SELECT dataset FROM steps WHERE kind = 'giveBackPermission' ORDER BY dataset"), SizeIs(3));

    ASSERT_TRUE(LogIn(L"designer1"));
    EXPECT_TRUE(SentSoThat([&] {
        return std::all_of(units.begin(), units.end(),
                           [](const QString& unit) { return admin::HolderOf(unit).isEmpty(); });
    }));
    EXPECT_EQ(OwedWorks(), 0);
}

// The journal holds no more than one pass sends: with a thousand works owed, the next is refused with its
// reason, and nothing of it is written.
TEST_F(OwedWork, AThousandOwedWorksKeepTheNextFromStarting)
{
    IOwedWork::Get()->GetOwed();
    Journal("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO works (id, store, user_id, account, name, instance, state, made) "
            "SELECT 'owed-' || i, ?, ?, 'designer1', '旧的', '', 2, i FROM n",
            {StorePath(), UserIdOf("designer1")});
    ErrorCode error;
    EXPECT_FALSE(IOwedWork::Get()->Begin(L"副本", error));
    EXPECT_EQ(error.GetErrorMessage(), L"尚有1000项操作等待撤销，须等连接恢复、撤销完成后才能开始新的操作");
    EXPECT_FALSE(IOwedWork::Get()->IsOpen());
    EXPECT_EQ(OwedWorks(), 1000);
    EXPECT_THAT(Journal("SELECT id FROM works WHERE name = '副本'"), IsEmpty());
}

// A work given up before it changed anything in the store owes nothing, in reach of the store or not.
TEST_F(OwedWork, AWorkGivenUpBeforeItsFirstChangeLeavesNothingOwed)
{
    for (const bool isDown : {false, true}) {
        SCOPED_TRACE(isDown ? "out of reach" : "in reach");
        Faults::SetNetworkDown(isDown);
        ErrorCode error;
        ASSERT_TRUE(IOwedWork::Get()->Begin(L"副本", error));
        const GivenUp given = IOwedWork::Get()->GiveUp();
        EXPECT_THAT(given.kept, IsEmpty());
        EXPECT_THAT(IOwedWork::Get()->GetOwed(), IsEmpty());
        EXPECT_EQ(OwedWorks(), 0);
    }
}

// Without a mark that other applications of the home can see, no work starts: it could be given up by
// them while it runs. The home's folder of marks is never a file, nor a way out of the home.
TEST_F(OwedWork, AFolderOfMarksThatIsNoFolderOfTheHomesKeepsWorkFromStarting)
{
    const QString instances = os::HomeDirectory() + "/instances";
    const QString outside = QDir(os::HomeDirectory()).absoluteFilePath("../elsewhere");
    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a file",
         [&] {
             QFile file(instances);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("a file");
         }},
        {"a link to a folder outside the home",
         [&] {
             ASSERT_TRUE(QDir().mkpath(outside));
             ASSERT_TRUE(QFile::link(outside, instances));
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        QFile::remove(instances);
        QDir(instances).removeRecursively();
        make();
        const QByteArray before = ReadFile(instances);
        ErrorCode error;
        EXPECT_FALSE(IOwedWork::Get()->Begin(L"副本", error));
        EXPECT_TRUE(QString::fromStdWString(error.GetErrorMessage()).startsWith("无法标记本应用程序："))
            << error.GetErrorMessage();
        EXPECT_FALSE(IOwedWork::Get()->IsOpen());
        EXPECT_EQ(OwedWorks(), 0);
        EXPECT_EQ(ReadFile(instances), before);
    }
    EXPECT_THAT(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), IsEmpty());
}

} // namespace
