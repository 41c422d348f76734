/*
 * Moves level configs from an older JSON form, known by its "storeys" array, to the present one,
 * first in the cloud and then in the document. The cloud step turns storey heights into elevations
 * and uploads the result. The local step recognises such a result by the version before it, ties
 * its records to existing levels by name, and stores the set only if the levels agree with it.
 */
#include <vesk/ProjectConfigConvertUtils.h>

#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

#include <rox/IUserAuthorization.h>
#include <tund/GuidUtils.h>
#include <tund/IDocument.h>
#include <tund/IUserTransaction.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vesk {
namespace {

using Project = rox::ICollaborationProject;

// Text that is not JSON or lacks the key gives an undefined value, for which isArray() is false,
// so callers need no parse check of their own.
QJsonValue StoreysOf(const rox::ProjectItemConfig& item)
{
    return QJsonDocument::fromJson(QString::fromStdWString(item.content).toUtf8()).object().value("storeys");
}

std::optional<rox::ProjectItemConfig> FetchOldForm(const Project* project, const std::wstring& buildingId)
{
    rox::ProjectItemConfig item;
    if (project && project->GetLatestProjectItemConfig(buildingId, rox::ConfigType::LevelSet, item) &&
        StoreysOf(item).isArray())
        return item;
    return std::nullopt;
}

std::wstring NewId()
{
    return tund::GuidUtils::ToString(tund::GuidUtils::Generate());
}

/// Each storey starts where the one before it ends, the first at 0.
std::optional<CollaborationLevelConfigSet> ToLevelSet(const QJsonArray& storeys)
{
    CollaborationLevelConfigSet levels;
    levels.SetId(NewId());
    levels.SetModifier(rox::IUserAuthorization::Get()->GetUserName());
    double elevation = 0;
    for (const QJsonValue& storey : storeys) {
        // One storey without a text name or a numeric height discards the whole set, as later
        // elevations build on it. An empty array still gives a set, with no levels.
        if (!storey["name"].isString() || !storey["height"].isDouble())
            return std::nullopt;
        // Pushed before the height is added: heights 3000, 3300 and 3600 give elevations 0, 3000
        // and 6300, and the last height is not kept.
        levels.GetLevelConfigsFW().push_back({NewId(), storey["name"].toString().toStdWString(), elevation});
        elevation += storey["height"].toDouble();
    }
    return levels;
}

// Looks one version back: a set at version 5 counts as converted if version 4 holds the old form.
// Once version 6 is published over it, the predecessor is in the new form and the answer is false.
bool WasConverted(const Project& project, const CollaborationLevelConfigSet& levels)
{
    rox::ProjectItemConfig before;
    return levels.GetVersion() > 1 &&
           project.GetProjectItemConfig(levels.GetHostBuildingId(), rox::ConfigType::LevelSet, levels.GetVersion() - 1,
                                        before) &&
           StoreysOf(before).isArray();
}

void MatchLevelsByName(const tund::IDocument* document, CollaborationLevelConfigSet& levels)
{
    for (const yel::ILevel* level : yel::LevelUtils::GetLevels(document)) {
        for (CollaborationLevelConfig& record : levels.GetLevelConfigsFW()) {
            // If several levels share the name, the last one wins. A record without a namesake
            // gets no id here, and the comparison that follows then reports a change.
            if (record.name == level->GetName())
                record.levelId = level->GetElementId();
        }
    }
}

} // namespace

bool ProjectConfigConvertUtils::GetIsNeedConvertOldCloudConfig(const Project* project, const std::wstring& buildingId)
{
    return FetchOldForm(project, buildingId).has_value();
}

bool ProjectConfigConvertUtils::ConvertOldCloudConfigToNew(Project* project, const std::wstring& buildingId)
{
    // Also true if the latest set already reads as the new form, for instance because someone else
    // converted it first.
    return ConvertOldCloudConfigToNewForce(project, buildingId) ||
           ProjectConfigUtils::FetchLatestLevelConfigSet(project, buildingId).has_value();
}

bool ProjectConfigConvertUtils::ConvertOldCloudConfigToNewForce(Project* project, const std::wstring& buildingId)
{
    const auto old = FetchOldForm(project, buildingId);
    const auto levels = old ? ToLevelSet(StoreysOf(*old).toArray()) : std::nullopt;
    std::wstring text;
    rox::ItemError error;
    // A value in levels implies one in old, and that implies a project, so both can be
    // dereferenced here.
    return levels && WriteParseProjectConfigUtils::WriteLevelSet(*levels, text) &&
           project->UpdateProjectItemConfig(error, buildingId, rox::ConfigType::LevelSet, old->version, text);
}

bool ProjectConfigConvertUtils::ConvertOldLocalConfigToNew(tund::IDocument* document, const std::wstring& buildingId,
                                                           const Project* project, bool& converted)
{
    ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(document);
    // True means that nothing failed, not that a set was stored. The converted flag is written
    // only when a commit is tried, so the caller must initialise it.
    if (!configs || configs->GetLevelConfigSet())
        return true;
    auto levels = ProjectConfigUtils::FetchLatestLevelConfigSet(project, buildingId);
    if (!levels || !WasConverted(*project, *levels))
        return true;
    MatchLevelsByName(document, *levels);
    // Needs the ids matched just above, because records are looked up by element id. Levels that
    // differ from the set are left for the user to publish or update.
    if (ProjectConfigUtils::GetUnpublishedProjectLevelChanges(document, *levels))
        return true;

    const auto transaction = tund::IUserTransaction::Create(document, L"转换标高配置");
    configs->SetLevelConfigSet(std::move(*levels));
    converted = transaction->Commit();
    return converted;
}

} // namespace vesk
