#include <vesk/VeskFilePathSettings.h>

#include <os/Paths.h>
#include <tund/DocumentPathUtils.h>
#include <tund/FileSystem.h>
#include <vesk/CollaborationProjectSettingForPS.h>

#include <QByteArray>

#include <optional>

namespace VeskFilePathSettings {
namespace {

using tund::FilePath::AsFileName;

std::wstring Installed(const std::wstring& name)
{
    return os::ExecutableDirectory().toStdWString() + L"/Product/" + name;
}

std::wstring InProject(const std::wstring& projectId, const std::wstring& name)
{
    return tund::FilePath::Combine(tund::DocumentPathUtils::GetProjectDirectoryPath(projectId), name);
}

const std::wstring& WorkingProjectId()
{
    return vesk::CollaborationProjectSettingForPS::Instance()->GetWorkingProjectId();
}

} // namespace

std::wstring DefaultProductFolderPath()
{
    return Installed(L"3D");
}

std::wstring DefaultProduct2DFolderPath()
{
    return Installed(L"2D");
}

std::wstring DefaultProductDBFilePath()
{
    return Installed(L"Product.db");
}

std::wstring DefaultDatasetFilePath()
{
    return Installed(L"Dataset.json");
}

std::wstring GetCurrentProductFolderPath()
{
    return GetProjectProductFolderPath(WorkingProjectId());
}

std::wstring GetCurrentProduct2DFolderPath()
{
    return InProject(WorkingProjectId(), L"2D");
}

std::wstring GetProjectProductDBFilePath(const std::wstring& projectId, std::wstring* reason)
{
    const std::wstring path = InProject(projectId, L"Product.db");
    if (tund::FileInfo(path).IsFile())
        return path;
    std::wstring why;
    const std::optional<QByteArray> installed = tund::FileUtility::Load(DefaultProductDBFilePath(), &why);
    if ((!installed || !tund::FileUtility::Save(path, *installed, &why)) && reason)
        *reason = why;
    return path;
}

std::wstring GetCurrentProductDBFilePath(std::wstring* reason)
{
    return GetProjectProductDBFilePath(WorkingProjectId(), reason);
}

std::wstring GetCurrentDatasetFilePath()
{
    const std::wstring& datasetId = vesk::CollaborationProjectSettingForPS::Instance()->GetWorkingDatasetId();
    return InProject(WorkingProjectId(), L"WorkUnits/" + AsFileName(datasetId) + L".json");
}

std::wstring GetTemporaryProjectDBFilePath(const std::wstring& projectId)
{
    return InProject(projectId, L"Temporary/Product.db");
}

std::wstring GetTemporaryProjectProduct3DFolderPath(const std::wstring& projectId)
{
    return InProject(projectId, L"Temporary/3D");
}

std::wstring GetProjectProductFolderPath(const std::wstring& projectId)
{
    return tund::DocumentPathUtils::GetFamilyDirectoryPath(projectId);
}

std::wstring GetComponentFileName(const std::wstring& componentId, int version)
{
    return AsFileName(componentId) + L'_' + std::to_wstring(version);
}

} // namespace VeskFilePathSettings
