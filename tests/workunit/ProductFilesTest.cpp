/*
 * Tests the product data of a project on the local disk and its way into documents: the database
 * that maps public component ids to local ones, the default files copied beside it, and the
 * families and settings that a work unit brings. The working project and dataset are set on one
 * shared instance, so a test sets them before it asks for the current paths. Families turns a
 * document into a map from name to id, which the tests compare before and after an update.
 */
#include "WorkUnitTest.h"

#include "Link/VeskCollaborationDatasetUtil.h"

#include <tund/FileSystem.h>
#include <tund/IDocumentManager.h>
#include <tund/LogManager.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/Component.h>
#include <vesk/ComponentHttpUtils.h>
#include <vesk/IVeskDataset.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskFilePathSettings.h>

#include <QDir>

namespace workunit {
namespace {

namespace Paths = VeskFilePathSettings;
using Ids = std::map<std::wstring, std::int64_t>;

class ProductFiles : public WorkUnitTest
{
protected:
    // Opens a fresh document in which each family carries the given id. The update later works on
    // this document, as it is the one opened last.
    static void OpenWithFamilies(const Ids& families)
    {
        tund::IDocument* document = tund::IDocumentManager::Get()->OpenDocument(tund::IDocument::Create());
        for (const auto& [name, id] : families)
            document->CreateElement<tund::IFamily>(name, tund::IFamily::Component{id, 1, L"Equipment"});
    }

    // Keyed by name, so two families of one name would show as one. The default argument is
    // evaluated at each call and so reads the document that is open then.
    static Ids Families(const tund::IDocument& document = Document())
    {
        Ids ids;
        for (const tund::IFamily* family : tund::IFamily::GetAllFamilies(&document))
            ids[family->GetName()] = family->GetComponent().id;
        return ids;
    }

    static void UpdateFamilyIds() { Run(L"veskUpdateTemplateFamilyIdCmd"); }
    static vesk::CollaborationProjectSettingForPS& Working()
    {
        return *vesk::CollaborationProjectSettingForPS::Instance();
    }
};

TEST_F(ProductFiles, TemplateFamiliesGetLocalIdsOrGoInOneUndoStep)
{
    // One family for each outcome: 1001 is a public id with the local id 57, 2002 has no local id
    // and is deleted, 59 is already local, and -1 is left alone.
    const Ids original = {{L"Pump", 1001}, {L"Valve", 2002}, {L"Bend", 59}, {L"Sketch", -1}};
    OpenWithFamilies(original);
    UpdateFamilyIds();
    // The second run meets local ids only. It must change nothing and add no undo step, which the
    // single name in the undo list below confirms.
    UpdateFamilyIds();

    EXPECT_EQ(Families(), (Ids{{L"Pump", 57}, {L"Bend", 59}, {L"Sketch", -1}}));
    const QString log = tund::FileUtility::Load(tund::LogManager::Get()->GetLogPath()).value();
    EXPECT_THAT(log, Holding("UpdateFamily:Pump  publicId=1001 ProjectId=57"));
    EXPECT_THAT(log, Holding("DeleteFamily:Valve  publicId=2002"));
    ASSERT_THAT(Document().GetUndoNames(), ElementsAre(L"更新样板文件中族项目ID"));
    // One undo has to restore both the rewritten id of Pump and the deleted Valve.
    Document().Undo();
    EXPECT_EQ(Families(), original);
}

TEST_F(ProductFiles, AMissingOrDamagedDatabaseChangesNoFamily)
{
    OpenWithFamilies({{L"Pump", 1001}});
    const std::wstring database = Paths::GetCurrentProductDBFilePath();
    ASSERT_TRUE(tund::FileUtility::Save(database, "no database"));
    UpdateFamilyIds();

    // The default goes too, or it could stand in for the missing database.
    ASSERT_TRUE(tund::FileSystem::RemoveFile(database) &&
                tund::FileSystem::RemoveFile(Paths::DefaultProductDBFilePath()));
    UpdateFamilyIds();

    EXPECT_EQ(Families(), (Ids{{L"Pump", 1001}}));
    EXPECT_THAT(record.warnings, SizeIs(2));
    // Looking for the database must not leave a new file in its place.
    EXPECT_FALSE(tund::FileInfo(database).IsFile());
}

TEST_F(ProductFiles, AnEarlierDatabaseHasNoSayInTheNextUpdate)
{
    Working().SetWorkingProjectId(L"first");
    ComponentHttpUtils::WriteComponentsToSql(Paths::GetCurrentProductDBFilePath(),
                                             {{L"70", {{L"70", L"2001", 1, {}, {}, {}}}}});
    OpenWithFamilies({{L"Fan", 2001}});
    UpdateFamilyIds();
    EXPECT_EQ(Families(), (Ids{{L"Fan", 70}}));

    // The same public id 2001 now leads to 80 instead of 70. Anything remembered from the first
    // database would show here as a Fan with 70.
    Working().SetWorkingProjectId(L"second");
    ComponentHttpUtils::WriteComponentsToSql(Paths::GetCurrentProductDBFilePath(),
                                             {{L"80", {{L"80", L"2001", 1, {}, {}, {}}}}});
    // A new document is needed, as the Fan of the first one already has its local id.
    OpenWithFamilies({{L"Fan", 2001}});
    UpdateFamilyIds();
    EXPECT_EQ(Families(), (Ids{{L"Fan", 80}}));
}

TEST_F(ProductFiles, TheDefaultsAreCopiedIntoTheWorkUnitsOwnFolders)
{
    // Taken literally, these ids would lead out of the project's folder.
    Working().SetWorkingProjectId(L"../project");
    Working().SetWorkingDatasetId(L"..");
    ASSERT_TRUE(vesk::CollaborationDatasetUtil::LoadCollaborationProjectComponentAndSetting());

    for (const std::wstring& path :
         {Paths::GetCurrentProductFolderPath() + L"/57_1.json", Paths::GetCurrentProduct2DFolderPath() + L"/57_1.svg",
          Paths::GetCurrentProductDBFilePath(), Paths::GetCurrentDatasetFilePath()}) {
        EXPECT_TRUE(tund::FileInfo(path).IsFile());
        // cleanPath resolves each ".." first; a plain prefix test would also accept a path that
        // starts in the folder and then climbs out of it.
        EXPECT_TRUE(QDir::cleanPath(QString::fromStdWString(path))
                        .startsWith(QString::fromStdWString(tund::FileSystem::GetLocalAppDataDirPath(L"VESK"))));
    }
    EXPECT_EQ(Working().GetComponentIdAndPublicIdMap().at(L"57"), L"1001");
    EXPECT_EQ(vesk::VeskDocument::Get()->CurrentDataset()->GetSettings()["fittings"].toObject()["弯头"].toString(),
              "59");
}

TEST_F(ProductFiles, AWorkUnitLoadsTheFamiliesThatADocumentLacks)
{
    Open(demo::Pipes);
    const auto other = tund::IDocument::Create();
    other->CreateElement<tund::IFamily>(L"水泵", tund::IFamily::Component{5, 1, {}});
    EXPECT_TRUE(vesk::CollaborationDatasetUtil::LoadCollaborationFamilys(
        other.get(), tund::IDatasetManager::Get()->GetDataset(&Document())));

    // The result is the work unit's families plus the one that was there before, which keeps its
    // id 5.
    Ids expected = Families();
    expected[L"水泵"] = 5;
    EXPECT_EQ(Families(*other), expected);
}

TEST_F(ProductFiles, NewSettingsReplaceTheSystemTypesButForThoseInUse)
{
    OpenAndEdit();
    // This puts 消防 in use. The save carries it to the cloud, so the document opened again further
    // down still uses it.
    FindByName(Document(), Edit)->SetParameter(vesk::SystemTypeParameter, L"消防");
    page.Save();
    ASSERT_TRUE(WaitForJobs());

    rox::admin::PutSettings(demo::Project, R"({"systemTypes": {"燃气": "#ffff00"}})");
    Open(demo::Pipes);
    const vesk::SpecialtySettings::Values settings = vesk::SpecialtySettings::Read(&Document());
    EXPECT_EQ(settings.systemTypes.at(L"燃气"), (tund::Color{255, 255, 0}));
    // The new settings do not name 消防, yet it stays with its colour because a component uses it,
    // while the unused 送风 goes. The lists, which the new settings do not mention either, stay as
    // well.
    EXPECT_EQ(settings.systemTypes.at(L"消防"), (tund::Color{0xe5, 0x39, 0x35}));
    EXPECT_EQ(settings.systemTypes.count(L"送风"), 0u);
    EXPECT_THAT(settings.lists.at(L"管道材质"), Contains(L"PPR"));
}

} // namespace
} // namespace workunit
