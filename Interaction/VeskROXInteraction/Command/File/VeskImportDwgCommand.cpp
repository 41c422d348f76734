/*
 * Downloads a drawing into a fresh cache folder, runs the host's import command on it, sets the
 * panel's result and deletes the temporary copy. Unlike a download that is handed to a worker,
 * this one blocks the command until the transfer ends, because the import needs the complete file.
 */
#include "Command/File/RemoteFiles.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/IFileManager.h>
#include <tund/FileSystem.h>
#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/StringUtil.h>
#include <vesk/VeskCommandBase.h>

namespace vesk {
namespace {

// The project id comes from the document's dataset and not from the parameters. Nothing is
// returned when the dataset, the project or a usable path is lacking.
std::optional<std::wstring> GetTempPathInProjectOf(const tund::IDocument* document, const std::wstring& fileName)
{
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    VESK_CHECK(dataset, "pDataset is null", return {});
    const auto project =
        rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(tund::StringUtil::ToString(dataset->GetId()));
    VESK_CHECK(project, "pCollaborationProject is null", return {});
    return GetTempCacheFilePath(project->GetProjectId(), fileName);
}

bool Download(const std::wstring& address, const std::wstring& path)
{
    rox::ErrorCode error;
    // get() waits for the transfer to end. No version is passed, unlike in the overload that takes
    // one.
    VESK_CHECK(rox::IFileManager::DownloadFileByXdoc(address, path, error).get().success, "云端下载图纸失败",
               return false);
    // A transfer that reports success still counts as failed when no file is at the path.
    VESK_CHECK(tund::FileInfo(path).IsFile(), L"云端下载图纸失败，没有找到下载的文件：" + path, return false);
    return true;
}

// Expects a path made by GetTempCacheFilePath: the parent folder was created for this one file, so
// it goes too. The file has to go first, to leave the folder empty.
void RemoveTempCacheFile(const std::wstring& path)
{
    tund::FileSystem::RemoveFile(path);
    tund::FileSystem::RemoveDir(tund::FilePath::GetDirectoryName(path));
}

} // namespace

/// Fetches the latest version of a drawing and hands it to the host's import. Success means that the
/// import was run, whatever came of it.
class ImportDwgCommand : public VeskCommandBase
{
public:
    ImportDwgCommand()
        : VeskCommandBase(L"yelImportDwgCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const tund::IDocument* document = GetCurrentDocument();
        const auto address = FindText(parameters, L"remoteFileUrl");
        const auto name = FindText(parameters, L"remoteFileName");
        VESK_CHECK_OR_FAIL(document, "IDocument为空", return {});
        VESK_CHECK_OR_FAIL(address, "fileUrl为空", return {});
        VESK_CHECK_OR_FAIL(name, "remoteFileName为空", return {});

        const auto path = GetTempPathInProjectOf(document, *name);
        VESK_CHECK_OR_FAIL(path, "get temp cache file path failed", return {});
        if (!Download(*address, *path)) {
            SetPanelResult(CmdExecuteResult::Failure);
            return {};
        }

        tund::ICommand* import = tund::ICommandManager::Get()->GetCommand(L"riImportDxfCmd");
        VESK_CHECK_OR_FAIL(import, "importCadCommand为空", return {});
        // The import gets the remote name apart from the path of the local copy. Its action is
        // kept and returned to the caller, so that whatever the import still has to do is carried
        // on by the host.
        auto action = import->ExecuteCommand({{L"filename", *name}, {L"filepath", *path}});

        VESK_CHECK(FindPanel(), "pDlg为空", return {});
        SetPanelResult(CmdExecuteResult::Success);
        // The copy has to last until the import command has returned, as that is what reads it.
        RemoveTempCacheFile(*path);
        return action;
    }

private:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }
};

VESK_REGISTER_COMMAND(ImportDwgCommand);

} // namespace vesk
