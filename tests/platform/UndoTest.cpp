#include "StoreFixture.h"

#include <os/Paths.h>
#include <rox/ICollaborationProject.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IUndoManager.h>

#include <QFile>

using namespace rox;
using Kind = UndoStep::Kind;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr wchar_t Levels[] = L"副本的标高";

/// What a save-as that was given up left: a work unit of a building of its own, held here, and the level
/// set that it sent to that building.
class Undo : public StoreFixture
{
protected:
    void MakeCopy()
    {
        project = ICollaborationProject::Load(Project);
        ASSERT_TRUE(project);
        building = admin::AddBuilding("demo-project", {{}, "新楼"});
        const DatasetDescription record =
            project->CreateDataset(L"副本", L"team-mep", L"机电", IUserAuthorization::Get()->GetUserId(), error);
        copy = QString::fromStdString(record.id);
        ASSERT_FALSE(copy.isEmpty());
        ASSERT_TRUE(project->AssociateDatasetBuilding(copy.toStdWString(), building.toStdWString()));
        ASSERT_EQ(TakePermission(record.id), EDatasetPermission::Editable);
        ItemError refusal;
        ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building.toStdWString(), ConfigType::LevelSet, Levels));
    }

    std::vector<Kind> UndoTheCopy() const
    {
        const std::wstring id = copy.toStdWString();
        return IUndoManager::Get()->Undo(
            L"副本", {{Kind::GiveBackPermission, Project, id},
                      {Kind::RemoveWorkUnit, Project, id},
                      {Kind::TakeBackSet, Project, {}, building.toStdWString(), ConfigType::LevelSet, 1, Levels}});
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

/// What a colleague did after the copy was given up.
struct Meanwhile
{
    const char* what;
    std::function<void(const QString& copy, const QString& building)> change;
    bool copyStays;
    int levelsVersion; ///< 0 when the building has none left.
};

// Nothing that a colleague may rely on is undone: the store's refusals are for good, and nothing is kept.
TEST_F(Undo, TakesBackOnlyWhatNobodyCanHaveReliedOn)
{
    const Meanwhile cases[] = {
        {"nothing", [](const QString&, const QString&) {}, false, 0},
        {"a colleague saved the copy",
         [](const QString& copy, const QString&) {
             admin::PutVersion(copy, {{"他的内容"}, 0, "designer2"});
         },
         true, 1},
        {"a colleague edits the copy", [](const QString& copy, const QString&) { admin::SetHolder(copy, "designer2"); },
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
        EXPECT_THAT(UndoTheCopy(), IsEmpty());
        EXPECT_EQ(HasCopy(), meanwhile.copyStays);
        EXPECT_EQ(LevelsVersion(), meanwhile.levelsVersion);
        EXPECT_NE(admin::HolderOf(copy), "designer1");
        EXPECT_THAT(IUndoManager::Get()->GetOwed(), IsEmpty());
    }

    // Levels sent anew by the same person are not the ones that the undo was for.
    MakeCopy();
    ItemError refusal;
    admin::RemoveConfig(building, ConfigType::LevelSet);
    ASSERT_TRUE(project->CreateProjectItemConfig(refusal, building.toStdWString(), ConfigType::LevelSet, L"新的"));
    EXPECT_THAT(UndoTheCopy(), IsEmpty());
    EXPECT_FALSE(HasCopy());
    EXPECT_EQ(admin::GetConfig(building, ConfigType::LevelSet).value().content, L"新的");
}

// Out of reach, or refused for a reason that passes, the steps wait in the home for the next call.
TEST_F(Undo, WhatCannotBeSentNowGoesWithTheNextCallThatReachesTheStore)
{
    MakeCopy();
    const QString owed = os::HomeDirectory() + "/given-up.json";
    Faults::SetNetworkDown(true);
    EXPECT_THAT(UndoTheCopy(), ElementsAre(Kind::GiveBackPermission, Kind::RemoveWorkUnit, Kind::TakeBackSet));
    EXPECT_THAT(IUndoManager::Get()->GetOwed(), ElementsAre(L"副本"));
    EXPECT_TRUE(QFile::exists(owed));
    EXPECT_FALSE(QFile::permissions(owed) & (QFile::ReadGroup | QFile::ReadOther));
    Faults::SetNetworkDown(false);
    EXPECT_TRUE(HasCopy());
    EXPECT_EQ(admin::HolderOf(copy), "designer1");

    Faults::FailOperation("TakeBackSet", ErrorCode::Http(HttpError::Unavailable), 1);
    ICollaborationProjectManager::Get()->GetProjects();
    EXPECT_FALSE(HasCopy());
    EXPECT_EQ(LevelsVersion(), 1);
    EXPECT_THAT(IUndoManager::Get()->GetOwed(), ElementsAre(L"副本"));

    ICollaborationProjectManager::Get()->GetProjects();
    EXPECT_EQ(LevelsVersion(), 0);
    EXPECT_THAT(IUndoManager::Get()->GetOwed(), IsEmpty());
    EXPECT_FALSE(QFile::exists(owed));
}

/// A project as a save-new makes it: the user's own, with its buildings and a group, before its work unit.
QString MadeProject()
{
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

/// What became of a project that a save-new gave up, before its removal was sent.
struct ProjectMeanwhile
{
    const char* what;
    std::function<QString()> make;
    bool stays;
};

// A project goes with its groups and buildings only as the save-new left it: once it holds a work unit, or
// belongs to somebody else, it stays whole, and nothing is kept to try again.
TEST_F(Undo, RemovesAProjectOnlyAsTheSaveNewLeftIt)
{
    const ProjectMeanwhile cases[] = {
        {"as it was left", MadeProject, false},
        {"a colleague added a work unit",
         [] {
             const QString id = MadeProject();
             admin::SetMember(id, "designer2");
             admin::AddWorkUnit({{}, "他的", admin::GetTeams(id).at(0).id, "designer2"});
             return id;
         },
         true},
        {"somebody else's",
         [] {
             const QString id = admin::AddProject({{}, "他的项目", "designer2"});
             admin::SetMember(id, "designer1");
             admin::AddTeam(id, {{}, "他的分组"});
             return id;
         },
         true},
    };
    for (const ProjectMeanwhile& meanwhile : cases) {
        SCOPED_TRACE(meanwhile.what);
        const QString id = meanwhile.make();
        const std::size_t teams = admin::GetTeams(id).size();
        const std::size_t buildings = admin::GetBuildings(id).size();
        ASSERT_TRUE(HasProject(id));
        EXPECT_THAT(IUndoManager::Get()->Undo(L"新建项目", {{Kind::RemoveProject, id.toStdWString()}}), IsEmpty());
        EXPECT_EQ(HasProject(id), meanwhile.stays);
        EXPECT_EQ(admin::GetTeams(id).size(), meanwhile.stays ? teams : 0);
        EXPECT_EQ(admin::GetBuildings(id).size(), meanwhile.stays ? buildings : 0);
        EXPECT_THAT(IUndoManager::Get()->GetOwed(), IsEmpty());
    }
}

// A session that ends while a step waits for the store's lock ends the step too: it is kept, and goes after
// the next login.
TEST_F(Undo, AStepWhoseSessionEndsOnItsWayIsKeptForTheNextLogin)
{
    QString made;
    const struct
    {
        const char* what;
        std::function<std::vector<UndoStep>()> steps;
        std::function<bool()> isDone;
    } cases[] = {
        {"a work unit",
         [&] {
             MakeCopy();
             return std::vector<UndoStep>{{Kind::GiveBackPermission, Project, copy.toStdWString()},
                                          {Kind::RemoveWorkUnit, Project, copy.toStdWString()}};
         },
         [&] { return !HasCopy(); }},
        {"a set",
         [&] {
             MakeCopy();
             return std::vector<UndoStep>{
                 {Kind::TakeBackSet, Project, {}, building.toStdWString(), ConfigType::LevelSet, 1, Levels}};
         },
         [&] { return LevelsVersion() == 0; }},
        {"a project",
         [&] {
             made = MadeProject();
             return std::vector<UndoStep>{{Kind::RemoveProject, made.toStdWString()}};
         },
         [&] { return !HasProject(made); }},
    };
    for (const auto& [what, steps, isDone] : cases) {
        SCOPED_TRACE(what);
        const std::vector<UndoStep> undo = steps();
        Faults::AfterSessionCheck([] { admin::ExpireSessions(); });
        EXPECT_THAT(IUndoManager::Get()->Undo(L"放弃的", undo), ElementsAre(undo.back().kind));
        EXPECT_FALSE(isDone());
        ASSERT_TRUE(LogIn(L"designer1"));
        EXPECT_TRUE(isDone());
        EXPECT_THAT(IUndoManager::Get()->GetOwed(), IsEmpty());
    }
}

} // namespace
