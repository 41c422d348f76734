#pragma once

#include <support/AddinTest.h>

#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>

/// What has to hold whatever has gone wrong.
namespace journeys {

/// The store is whole, and so is each version of the work unit but for the first `skipped`. Gives their number.
inline size_t ExpectEveryVersionOpens(const QString& datasetId, size_t skipped = 0)
{
    EXPECT_EQ(rox::admin::CheckIntegrity(), "ok");
    const std::vector<rox::admin::Version> versions = rox::admin::GetVersions(datasetId);
    for (size_t index = skipped; index < versions.size(); ++index)
        EXPECT_TRUE(tund::IDocument::FromBytes(versions[index].bytes)) << "Version " << versions[index].version;
    return versions.size();
}

inline void ExpectNoLockWithoutDocument(const QString& datasetId)
{
    for (const tund::IDocument* document : tund::IDocumentManager::Get()->GetAllDocuments()) {
        const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        if (dataset && dataset->GetId() == datasetId.toStdWString())
            return;
    }
    EXPECT_EQ(rox::admin::HolderOf(datasetId), "") << "The work unit is locked, and no document has it open";
}

/// A new work unit of the first building, empty or with these bytes as its published version.
inline QString AddWorkUnit(const QByteArray& bytes = {})
{
    static int count = 0;
    const QString id = rox::admin::AddWorkUnit({{},
                                                QString("单元%1").arg(++count),
                                                support::demo::MepTeam,
                                                support::demo::Designer1,
                                                support::demo::Building1});
    if (!bytes.isEmpty()) {
        rox::admin::Version version;
        version.bytes = bytes;
        version.publish = true;
        rox::admin::PutVersion(id, version);
    }
    return id;
}

/// A kill between the write of a content and the commit of its row leaves a file that nothing names. The
/// check names it, and the cleanup that follows a deletion removes it once no writer holds it.
inline void CleanUpAfterAKill()
{
    rox::admin::RemoveWorkUnit(AddWorkUnit());
}

inline QJsonObject LinkArguments(const QString& datasetId, int version)
{
    return {{"datasetid", datasetId}, {"version", version}, {"linkedtypename", "参照"}, {"datacodes", QJsonArray()}};
}

} // namespace journeys
