/*
 * Asks the collaboration project for the newest stored configs of a building and sets their
 * versions against those kept in the document. The public functions pick a config type with a
 * getter or parser and pass on to two templates: GetVersionStatus compares versions without
 * parsing, FetchLatest fetches and parses. Neither changes the document. A null project is
 * tolerated: the status functions return false, the fetches give no value and the version lookups
 * NoVersion.
 */
#include <vesk/ProjectConfigUtils.h>

#include <vesk/WriteParseProjectConfigUtils.h>

#include <rox/ICollaborationProjectManager.h>
#include <tund/IDataset.h>
#include <tund/StringUtil.h>

namespace vesk {
namespace {

using Project = rox::ICollaborationProject;
using Status = ProjectConfigVersionStatus;

// The member pointer picks the local config, so one body serves all three types. A false return
// leaves status untouched, so callers must test the result before reading it.
template <class Config>
bool GetVersionStatus(const tund::IDocument* document, const Project* project, rox::ConfigType type,
                      const Config* (ICollaborationProjectConfigs::*getLocal)() const, Status& status)
{
    const ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::Get(document);
    if (!project || !configs || !configs->GetBuildingConfig())
        return false;

    rox::ProjectItemConfig latest;
    rox::ErrorCode error;
    const bool inCloud = project->GetLatestProjectItemConfig(configs->GetHostBuildingId(), type, latest, error);
    // Has to come before inCloud is used: after an error, a false answer does not mean that the
    // cloud lacks the item.
    if (error.IsError())
        return false;

    const Config* local = (configs->*getLocal)();
    // The cloud is looked at first, so with neither side present the answer is NotInCloud. With
    // version 7 in the cloud, a local 5 gives CloudNewer, while 7 or even 8 gives UpToDate.
    if (!inCloud)
        status = Status::NotInCloud;
    else if (!local)
        status = Status::NotInitialized;
    else
        status = latest.version > local->GetVersion() ? Status::CloudNewer : Status::UpToDate;
    return true;
}

template <class Config>
std::optional<Config> FetchLatest(const Project* project, const std::wstring& buildingId, rox::ConfigType type,
                                  bool (*parse)(const std::wstring&, Config&), bool* absent = nullptr)
{
    rox::ProjectItemConfig item;
    rox::ErrorCode error;
    const bool found = project && project->GetLatestProjectItemConfig(buildingId, type, item, error);
    // True only if a project was asked, found nothing and reported no error. A null project, a
    // failed request and unreadable content all give false, so the caller can tell an empty cloud
    // from a failure.
    if (absent)
        *absent = project && !found && !error.IsError();

    Config config;
    if (!found || !parse(item.content, config))
        return std::nullopt;
    // Building and version belong to the stored item, and are set after parsing so that they
    // replace whatever the parser left there.
    config.SetHostBuildingId(buildingId);
    config.SetVersion(item.version);
    return config;
}

} // namespace

std::shared_ptr<Project> ProjectConfigUtils::GetCurColloborationProject(const tund::IDocument* document)
{
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    if (!dataset)
        return nullptr;
    return rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(tund::StringUtil::ToString(dataset->GetId()));
}

bool ProjectConfigUtils::GetLevelConfigVersionStatus(const tund::IDocument* document, const Project* project,
                                                     Status& status)
{
    return GetVersionStatus(document, project, rox::ConfigType::LevelSet,
                            &ICollaborationProjectConfigs::GetLevelConfigSet, status);
}

bool ProjectConfigUtils::GetGridConfigVersionStatus(const tund::IDocument* document, const Project* project,
                                                    Status& status)
{
    return GetVersionStatus(document, project, rox::ConfigType::GridSet,
                            &ICollaborationProjectConfigs::GetGridConfigSet, status);
}

bool ProjectConfigUtils::GetCoordinateConfigVersionStatus(const tund::IDocument* document, const Project* project,
                                                          Status& status)
{
    return GetVersionStatus(document, project, rox::ConfigType::Coordinate,
                            &ICollaborationProjectConfigs::GetCoordinateConfig, status);
}

std::optional<CollaborationLevelConfigSet> ProjectConfigUtils::FetchLatestLevelConfigSet(const Project* project,
                                                                                         const std::wstring& buildingId)
{
    return FetchLatest(project, buildingId, rox::ConfigType::LevelSet, WriteParseProjectConfigUtils::ParseLevelSet);
}

std::optional<CollaborationGridConfigSet>
ProjectConfigUtils::FetchLatestGridConfigs(const Project* project, const std::wstring& buildingId, bool* absent)
{
    return FetchLatest(project, buildingId, rox::ConfigType::GridSet, WriteParseProjectConfigUtils::ParseGridSet,
                       absent);
}

std::optional<CollaborationCoordinateConfig>
ProjectConfigUtils::FetchLatestCoordinateConfig(const Project* project, const std::wstring& buildingId)
{
    return FetchLatest(project, buildingId, rox::ConfigType::Coordinate, WriteParseProjectConfigUtils::ParseCoordinate);
}

int ProjectConfigUtils::GetLatestProjectItemConfigVersion(const Project* project, const std::wstring& buildingId,
                                                          rox::ConfigType type)
{
    rox::ProjectItemConfig item;
    // No error object is passed, so a failed request and a missing item both end as NoVersion.
    return project && project->GetLatestProjectItemConfig(buildingId, type, item) ? item.version : NoVersion;
}

int ProjectConfigUtils::GetLatestLevelConfigSetVersion(const Project* project, const std::wstring& buildingId)
{
    return GetLatestProjectItemConfigVersion(project, buildingId, rox::ConfigType::LevelSet);
}

bool ProjectConfigUtils::IsRemoteLevelConfigInitialized(const std::wstring& buildingId, const Project* project)
{
    // Goes by the version number alone; the content is not parsed, so FetchLatestLevelConfigSet
    // may still give no value.
    return GetLatestLevelConfigSetVersion(project, buildingId) > 0;
}

} // namespace vesk
