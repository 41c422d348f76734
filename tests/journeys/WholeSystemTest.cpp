/*
 * Checks that span the whole add-in: that its commands can be reached, that the icon paths in its
 * sources resolve, and that a recorded session can be replayed on another project. The first two
 * compare the running application with fixed lists or with the source tree. The replay test first
 * produces its own journal through the page's requests.
 */
#include <support/AddinTest.h>

#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskModule.h"

#include <host/Application.h>
#include <host/Window/MainWindow.h>
#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <tund/ILinkDocument.h>
#include <tund/JournalUtils.h>
#include <vesk/VeskRoxUtils.h>
#include <zelt/Icon.h>

#include <QDirIterator>

using namespace support;
using namespace testing;

namespace {

/// Publishes the work unit's latest content, or an empty one, with one more component.
int PublishWith(const QString& datasetId, const std::wstring& component)
{
    // The new version builds on the last one, so earlier components stay in it. With no version
    // yet, it starts from an empty document. The number returned is that of the version just
    // stored, which the replay test counts with.
    const auto versions = rox::admin::GetVersions(datasetId);
    const auto document =
        versions.empty() ? tund::IDocument::Create() : tund::IDocument::FromBytes(versions.back().bytes);
    AddComponent(*document, component);
    rox::admin::Version version;
    version.bytes = document->ToBytes();
    version.publish = true;
    return rox::admin::PutVersion(datasetId, version);
}

/// What the pattern's first group finds in the source files below a folder of the repository.
QSet<QString> FindInSources(const QString& folder, const QStringList& files, const QString& pattern)
{
    QSet<QString> found;
    for (QDirIterator entry(Sandbox::Source(folder), files, QDir::Files, QDirIterator::Subdirectories);
         entry.hasNext();) {
        QFile file(entry.next());
        file.open(QIODevice::ReadOnly);
        for (auto match = QRegularExpression(pattern).globalMatch(file.readAll()); match.hasNext();)
            found.insert(match.next().captured(1));
    }
    return found;
}

using WholeSystem = AddinTest;

} // namespace

TEST_F(WholeSystem, EveryCommandIsInAMenuOrRunByThePageOrAnotherCommand)
{
    const std::vector<std::wstring> ids = tund::ICommandManager::Get()->GetCommandIds(vesk::ModuleName);
    // The exact count makes a command that was added or removed show up here, even if it is in a
    // menu and so never reaches the list below.
    EXPECT_EQ(ids.size(), 62u);

    QStringList inNoMenu;
    for (const std::wstring& id : ids) {
        if (!application->GetWindow().FindAction(id))
            inNoMenu.append(QString::fromStdWString(id));
    }
    // The match works both ways: a command missing from the menus must be listed here, and a
    // listed one that gains a menu entry has to be taken out.
    EXPECT_THAT(inNoMenu, UnorderedElementsAreArray(
                              {// The page
                               "openDatasetCmd", "SyncToCloudCmd", "PublishDatasetCmd", "LinkDatasetCmd",
                               "UpdateLinkedDatasetCmd", "DeleteLinkedDatasetCmd", "veskShowHideLinkedDatasetCmd",
                               "yelUploadFileCommand", "yelDownLoadFileCommand", "yelImportDwgCommand",
                               "veskCollaborationIssueShotCommand", "questionLocalizationCmd", "UpdateProjectConfigCmd",
                               "UpdateSpecialtyConfigCmd",
                               // Other commands, grips, the command line and the network switch
                               "veskSaveNewDatasetCommand", "veskUpdateTemplateFamilyIdCmd", "ROXUpdateComponentsCmd",
                               "yelMoveGridBatchAdjustmentCmd", "yelMoveLevelBatchAdjustmentCmd",
                               "openDatasetWithLogin", "NetworkIndicatorCommand"}));
}

TEST_F(WholeSystem, EveryIconThatTheCodeNamesResolves)
{
    QSet<QString> paths;
    // The negative lookahead skips a literal followed by a plus sign, as in ":/images/a" + name,
    // because that is only the start of a path. The other delimiters admit url(...) and the text
    // of XML elements.
    for (const char* folder : {"Interaction", "platform", "apps"})
        paths += FindInSources(folder, {"*.cpp", "*.h", "*.ui", "*.qss"},
                               R"re(["(>](:/?[Ii]mages?/[\w/.-]*\w)[")<](?! *\+))re");
    // Without this, a pattern or folder that no longer matched anything would leave the loop empty
    // and the test green.
    ASSERT_THAT(paths, Not(IsEmpty()));
    for (const QString& path : paths)
        EXPECT_FALSE(zelt::Icon(path.toStdWString()).get(16).isNull()) << path.toStdString();
}

TEST_F(WholeSystem, AJournalOfOpenLinkAndUpdateReplaysAgainstAFreshProject)
{
    const int newer = PublishWith(demo::Ducts, L"新风管");
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    ASSERT_EQ(page.Send("linkworkunit", {{"datasetid", demo::Ducts},
                                         {"version", newer - 1},
                                         {"linkedtypename", "风管"},
                                         {"datacodes", QJsonArray{"all"}}}),
              replies::Ok);
    ASSERT_EQ(page.Send("updatelinkedworkunit", {{"datasetid", demo::Ducts}, {"version", newer}}), replies::Ok);
    tund::IDocumentManager::Get()->CloseAllDocuments();

    const QString project = rox::admin::AddProject({{}, "回放", demo::Designer1});
    const QString team = rox::admin::AddTeam(project, {{}, "机电"});
    const QString building = rox::admin::AddBuilding(project, {{}, "1#楼"});
    // The names repeat those of the recorded units, while the ids are new, so the replay has to
    // find its units by name within the project set below.
    const QString pipes = rox::admin::AddWorkUnit({{}, "管道", team, demo::Designer1, building});
    const QString ducts = rox::admin::AddWorkUnit({{}, "风管", team, demo::Designer1, building});
    // The journal asks for versions newer - 1 and newer, so the fresh unit needs as many. If newer
    // is 2, the calls return 1 and then 2, and the loop ends.
    while (PublishWith(ducts, L"回放风管") < newer) {
    }

    vesk::CollaborationJournalState::Get()->SetProjectId(project.toStdWString());
    page.pushes.clear();
    ASSERT_TRUE(tund::JournalUtils::Replay(tund::JournalUtils::GetJournalPath()));

    EXPECT_EQ(tund::IDatasetManager::Get()->GetDataset(&Document())->GetId(), pipes.toStdWString());
    const auto* link = vesk::VeskRoxUtils::GetLinkDocumentTypeByDatasetId(&Document(), ducts.toStdWString());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetDatasetVersion(), newer);
    // Only the fresh project's unit has a component of this name, so finding it proves that the
    // link was not loaded from the recorded one.
    EXPECT_TRUE(FindByName<tund::ILinkElementProxy>(Document(), L"回放风管"));
    EXPECT_THAT(page.pushes, IsEmpty());
}
