/*
 * Checks the parameters of a download request, settles the target path and hands the transfer to
 * DownloadWorkers, which reports the outcome later. A file to be opened goes to a fresh cache
 * folder; otherwise the user picks the place in a save dialog.
 */
#include "Command/File/DownloadWorkers.h"
#include "Command/File/RemoteFiles.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/FileSystem.h>
#include <tund/UiCommonDialog.h>
#include <vesk/VeskCommandBase.h>

namespace vesk {
namespace {

std::optional<std::wstring> AskWhereToSave(const std::wstring& remoteName)
{
    // Cuts off folders written with either slash. Without a slash, npos + 1 wraps to 0 and the
    // whole name stays.
    const std::wstring name = remoteName.substr(remoteName.find_last_of(L"/\\") + 1);
    // The filter follows the remote file's extension: "plan.dwg" gives "File(*.dwg)".
    const std::wstring path = tund::UiCommonDialog::ShowSaveFileDialog(
        Tr(L"下载文件"), tund::FileSystem::GetWorkingDirPath(), Tr(L"File(*" + GetExtension(name) + L")"), Tr(name));
    return path.empty() ? std::nullopt : std::optional(path);
}

} // namespace

/// Starts to fetch one version of a project file: to where the user wants it, or with "isOpenFile"
/// into the cache, to be opened from there.
class DownloadFileCommand : public VeskCommandBase
{
public:
    DownloadFileCommand()
        : VeskCommandBase(L"yelDownLoadFileCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const auto projectId = FindText(parameters, L"projectId");
        const auto address = FindText(parameters, L"remoteFileUrl");
        const auto name = FindText(parameters, L"remoteFileName");
        VESK_CHECK_OR_FAIL(projectId && !projectId->empty(), "projectId为空", return {});
        VESK_CHECK_OR_FAIL(address, "fileUrl为空", return {});
        VESK_CHECK_OR_FAIL(parameters.count(L"fileVersion"), "fileVersion为空", return {});
        VESK_CHECK_OR_FAIL(name, "remoteFileName为空", return {});
        VESK_CHECK_OR_FAIL(!name->empty(), "云端文件名为空", return {});
        VESK_CHECK_OR_FAIL(parameters.count(L"isOpenFile"), "isOpenFile为空", return {});

        const bool open = parameters.at(L"isOpenFile").AsBool();
        const auto path = open ? GetTempCacheFilePath(*projectId, *name) : AskWhereToSave(*name);
        // A missing path is an error only for the cache. From the save dialog it means that the
        // user cancelled, and the command ends without starting anything.
        VESK_CHECK_OR_FAIL(path || !open, "获取临时下载路径失败", return {});
        // The worker delivers its outcome through the panel, so no transfer is started without
        // one.
        if (path && FindPanel())
            DownloadWorkers::Get()->Start({*address, parameters.at(L"fileVersion").AsInt(), *path, open});
        return {};
    }

private:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }
};

VESK_REGISTER_COMMAND(DownloadFileCommand);

} // namespace vesk
