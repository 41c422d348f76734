/*
 * Covers how a project's components and specialty settings get into an open document. The
 * component tests open a work unit, renew a pump and a valve in the project, run either the full
 * sync or an update for given ids, and compare the family versions in the document. The settings
 * tests send page messages and read the values back. Undo names, notifications and warnings show
 * how each change was reported.
 */
#include "FilesTest.h"

#include <tund/DebugMode.h>
#include <tund/HostEvents.h>
#include <tund/IFamily.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>
#include <vesk/VeskFilePathSettings.h>

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace support;
using namespace testing;

namespace {

constexpr wchar_t Sync[] = L"ROXSyncComponentsCmd";

class Components : public FilesTest
{
protected:
    // The document is opened before the components are renewed, so it still holds version 1 of
    // both while the project has version 2. Clearing the record last drops whatever opening
    // reported.
    void OpenAndRenewPumpAndValve()
    {
        OpenPipes();
        rox::admin::PutComponent(demo::Project, {L"57", L"1001", 0, L"水泵", L"Equipment", "{}"});
        rox::admin::PutComponent(demo::Project, {L"58", L"1002", 0, L"阀门", L"Valve", "{}"});
        record.Clear();
    }

    /// Of the pump, the valve and the elbow.
    static std::vector<int> Versions()
    {
        // All three families must be in the open document, as each result is dereferenced
        // directly. The elbow is never renewed and serves as the control that stays at 1.
        std::vector<int> versions;
        for (const wchar_t* name : {L"水泵", L"阀门", L"弯头"})
            versions.push_back(FindByName<tund::IFamily>(Document(), name)->GetComponent().version);
        return versions;
    }
};

TEST_F(Components, AreSyncedInOneUndoStep)
{
    OpenAndRenewPumpAndValve();
    Run(Sync);
    EXPECT_THAT(Versions(), ElementsAre(2, 2, 1));
    Run(Sync);
    EXPECT_EQ(record.notifications, QStringList({"成功更新2个构件！", "无构件需要更新！"}));

    // One undo takes both families back, and it also shows that the second sync, which found
    // nothing to do, added no step of its own.
    ASSERT_TRUE(Document().Undo());
    EXPECT_THAT(Versions(), ElementsAre(1, 1, 1));
}

// As a later product's database may be: its statements name their columns, so it still takes the rows.
TEST_F(Components, AreSyncedIntoADatabaseWhoseTablesGainedAColumn)
{
    OpenAndRenewPumpAndValve();
    {
        // The handle must be gone before removeDatabase is called, since Qt can't release a
        // connection that is still in use; the inner block ends its life in time.
        QSqlDatabase later = QSqlDatabase::addDatabase("QSQLITE", "later");
        later.setDatabaseName(
            QString::fromStdWString(VeskFilePathSettings::GetProjectProductDBFilePath(demo::Project.toStdWString())));
        ASSERT_TRUE(later.open());
        for (const QString table : {"Component", "ComponentId", "WantedVersion"})
            ASSERT_TRUE(QSqlQuery(later).exec("ALTER TABLE " + table + " ADD COLUMN later TEXT"))
                << table.toStdString();
    }
    QSqlDatabase::removeDatabase("later");

    Run(Sync);
    EXPECT_THAT(Versions(), ElementsAre(2, 2, 1));
    EXPECT_EQ(record.notifications, QStringList({"成功更新2个构件！"}));
}

TEST_F(Components, StayWhenTheSyncFailsOrIsSwitchedOff)
{
    OpenAndRenewPumpAndValve();
    rox::Faults::FailOperation("GetComponents");
    Run(Sync);
    // Without this the next run could fail for the injected fault, and the test wouldn't show what
    // the debug mode does.
    rox::Faults::Clear();

    tund::DebugModeManager::Singleton().SetDebugMode(tund::DEBUG_MODE_NotUseROXProjectComponents.name, true);
    EXPECT_FALSE(IsOffered(Sync));
    // The command is run although it isn't offered, so the switch has to hold inside it as well.
    Run(Sync);
    EXPECT_EQ(record.notifications, QStringList({"构件更新失败！", "无构件需要更新！"}));
    EXPECT_THAT(Versions(), ElementsAre(1, 1, 1));
}

TEST_F(Components, AnUpdateRaisesOnlyTheNamedFamilyAndNeverLowersOne)
{
    OpenAndRenewPumpAndValve();
    // Only 58 is raised, from 1 to 2. The id that contains SQL must be handled as plain text, and
    // neither it nor 59 changes a version checked here.
    Run(L"ROXUpdateComponentsCmd", {{L"58", 2}, {L"59", 7}, {L"'; DROP TABLE Component; --", 2}});
    EXPECT_THAT(Versions(), ElementsAre(1, 2, 1));
    // Asking for 1 when the family is at 2 leaves it at 2.
    Run(L"ROXUpdateComponentsCmd", {{L"58", 1}});
    EXPECT_THAT(Versions(), ElementsAre(1, 2, 1));
    EXPECT_THAT(record.notifications, IsEmpty());
    EXPECT_EQ(Document().GetUndoNames().back(), L"更新项目构件事务组");
}

TEST_F(Components, AnUpdateLooksUpACategoryOnceForAllItsFamilies)
{
    OpenAndRenewPumpAndValve();
    auto* valve = FindByName<tund::IFamily>(Document(), L"阀门");
    // Moves the valve into the pump's category, so that two families to be updated share one.
    valve->SetComponent({valve->GetComponent().id, valve->GetComponent().version, L"Equipment"});
    const vesk::IVeskCategoryInfoUtils& categories = *vesk::VeskCategoryInfoUtilsHandler::Get()->GetUtils();
    const int before = categories.GetLookupCount();

    Run(L"ROXUpdateComponentsCmd", {{L"57", 2}, {L"58", 2}});
    EXPECT_THAT(Versions(), ElementsAre(2, 2, 1));
    // The counter runs on across calls, hence the difference: two families, one lookup.
    EXPECT_EQ(categories.GetLookupCount() - before, 1);
}

using Settings = FilesTest;

TEST_F(Settings, AreLoadedIntoAWorkUnitWhoseSystemTypesInUseStay)
{
    OpenPipes();
    // The project now defines a single system type. The three others expected below come from the
    // work unit, where they are in use and mustn't be dropped.
    rox::admin::PutSettings(demo::Project,
                            R"({"systemTypes": {"中水": "#00aa00"}, "settingLists": {"管径": ["DN200"]}})");
    EXPECT_EQ(page.Send("updatemajorsetting"), "");
    const auto values = vesk::SpecialtySettings::Read(&Document());
    EXPECT_THAT(values.lists.at(L"管径"), ElementsAre(L"DN200"));
    EXPECT_THAT(values.filterSystemTypes, UnorderedElementsAre(L"中水", L"给水", L"排水", L"消防"));
    EXPECT_EQ(Document().GetUndoNames().back(), L"加载专业配置");

    int refreshes = 0;
    // Ends the connection when the test returns. It is declared after the counter and so destroyed
    // before it, which keeps the lambda from writing to a dead variable.
    const QObject receiver;
    QObject::connect(tund::HostEvents::Get(), &tund::HostEvents::refreshRequested, &receiver, [&] { ++refreshes; });
    EXPECT_EQ(page.Send("updateprojectsetting"), "");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(Settings, AreNotForLocalDocuments)
{
    Run(L"joNewProjectCmd");
    // The two messages refuse differently: this one replies with an empty text and leaves a
    // warning, the other replies with an error status.
    EXPECT_EQ(page.Send("updatemajorsetting"), "");
    EXPECT_THAT(record.warnings, Contains("只支持从数据集打开的文档"));
    EXPECT_EQ(StatusOf(page.Send("updateprojectsetting")), "error");
    EXPECT_FALSE(Document().IsModified());
}

} // namespace
