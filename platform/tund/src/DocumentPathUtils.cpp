/*
 * Builds the local folder paths for a project's files. The paths nest as application folder,
 * project folder and then "3D", and the overload for a document finds the project id through the
 * document's dataset.
 */
#include <tund/DocumentPathUtils.h>

#include <rox/ICollaborationProjectManager.h>
#include <tund/FileSystem.h>
#include <tund/IBehaviorConfig.h>
#include <tund/IDataset.h>
#include <tund/StringUtil.h>

namespace tund::DocumentPathUtils {

std::wstring GetProjectDirectoryPath(const std::wstring& projectId)
{
    const std::wstring appName =
        IBehaviorConfig::GetConfigRecordValueAsString(BehaviorConfigRecordNames::ClientAppName);
    // The id is encoded into a single folder name, so a slash in it adds no level.
    return FilePath::Combine(FileSystem::GetLocalAppDataDirPath(appName), FilePath::AsFileName(projectId));
}

std::wstring GetFamilyDirectoryPath(const std::wstring& projectId)
{
    return FilePath::Combine(GetProjectDirectoryPath(projectId), L"3D");
}

std::wstring GetFamilyDirectoryPath(const IDocument* document)
{
    const IDataset* dataset = IDatasetManager::Get()->GetDataset(document);
    // Without a dataset the id is empty, which AsFileName turns into "local", so the path ends in
    // "local/3D".
    if (!dataset)
        return GetFamilyDirectoryPath(std::wstring());
    const std::string datasetId = StringUtil::ToString(dataset->GetId());
    return GetFamilyDirectoryPath(rox::ICollaborationProjectManager::Get()->GetDatasetDescription(datasetId).projectId);
}

} // namespace tund::DocumentPathUtils
