/*
 * Lets the user choose a local file, checks its name and size, and queues its upload as a job. A
 * request that names a cloud file gives that file a new version. A request without one first looks
 * for a file of the same name in the folder, and the user's answer may turn it into a new version
 * or give it another name. The choices are gathered in an Upload, whose fileId decides at the end
 * which kind of job is queued.
 */
#include "Command/File/RemoteFiles.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationFileManager.h>
#include <tund/FileSystem.h>
#include <tund/StringUtil.h>
#include <tund/UiCommonDialog.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskCommandBase.h>

namespace vesk {
namespace {

using Files = rox::ICollaborationFileManager;

constexpr int LongestName = 40;
// In bytes: 5 x 2^30 = 5,368,709,120. The 64-bit type is needed because the value does not fit
// into 32 bits.
constexpr std::int64_t LargestFile = std::int64_t(5) << 30;
// Adds three units to a name, which count towards LongestName.
constexpr wchar_t CopySuffix[] = L"-副本";

struct Upload
{
    std::string projectId;
    std::wstring folderId;
    std::wstring path;
    std::wstring fileId; ///< The cloud file that gets a new version. Empty for a new file.
    std::wstring name;   ///< Of a new file that cannot keep its own.
};

/// In UTF-16 units, as the service counts.
int GetFileNameLength(const std::wstring& path)
{
    // The extension is counted as well, and a character outside the basic plane counts as two.
    return QString::fromStdWString(tund::FilePath::GetFileName(path)).size();
}

bool CheckNameLength(const std::wstring& path)
{
    // The limit itself is allowed: a name of 40 units passes and one of 41 is refused.
    if (GetFileNameLength(path) <= LongestName)
        return true;
    zelt::PostAnnouncement(Tr(L"文件名过长，请不要超过四十个字!"), zelt::AnnouncementLevel::Warning);
    return false;
}

bool CheckSize(const std::wstring& path)
{
    if (tund::FileInfo(path).Size() <= LargestFile)
        return true;
    CollaborationMessageBox::ShowStrong(L"文件上传限制", L"文件大小超过5G，无法上传", zelt::AnnouncementLevel::Warning,
                                        {MessageBoxOptions::Ok});
    return false;
}

// The suffix is added at least once, since the caller has found the plain name taken, and again
// until the name is free. For "plan.dwg" the candidates are "plan-副本.dwg", then "plan-副本-副本.dwg".
// The id that the query gives back in takenBy is not used.
std::wstring GetCopyFileName(const Upload& upload)
{
    const std::wstring extension = GetExtension(upload.path);
    std::wstring stem = tund::FilePath::GetFileNameWithoutExtension(upload.path);
    std::wstring takenBy;
    do
        stem += CopySuffix;
    while (Files::IsFileExistInProject(upload.projectId, upload.folderId, stem + extension, takenBy));
    return stem + extension;
}

/// Where the folder holds a file of that name, the user chooses between a new version and a copy.
/// False when nothing is to go up.
bool SettleName(Upload& upload)
{
    std::wstring existingId;
    if (!Files::IsFileExistInProject(upload.projectId, upload.folderId, upload.path, existingId))
        return true;

    using Option = MessageBoxOptions;
    // Position in the list of options below, counted from 0, so it has to change if their order
    // does.
    constexpr int NewVersionButton = 1;
    switch (CollaborationMessageBox::ShowStrong(
        Tr(L"上传文档提示"), Tr(L"存在重名文件，是否作为该文件的新版本上传？"), Tr(L"选择上传新文件，则自动重命名文件"),
        zelt::AnnouncementLevel::Warning, {Option::UploadNewFile, Option::UploadNewVersion, Option::Cancel},
        NewVersionButton)) {
    case Option::UploadNewVersion:
        upload.fileId = existingId;
        return true;
    case Option::UploadNewFile:
        upload.name = GetCopyFileName(upload);
        // The suffix can push a name that was accepted before over the limit: 38 units become 41,
        // and the upload is dropped after the warning.
        return CheckNameLength(upload.name);
    default:
        return false;
    }
}

// An empty name tells the new-file job that the file keeps its own. A new version is sent without
// a name, as the cloud file is given by its id.
bool Queue(const Upload& upload)
{
    return upload.fileId.empty()
               ? Files::UploadFileByJob(upload.projectId, upload.folderId, upload.path, upload.name)
               : Files::UpdateFileByJob(upload.projectId, upload.folderId, upload.fileId, upload.path);
}

} // namespace

/// Has the user pick a file, and queues its upload into a project folder: as a new version of
/// "remoteFileId", or without one as a new file.
class UploadFileCommand : public VeskCommandBase
{
public:
    UploadFileCommand()
        : VeskCommandBase(L"yelUploadFileCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const auto projectId = FindText(parameters, L"projectId");
        const auto folderId = FindText(parameters, L"remoteFolderId");
        const auto fileId = FindText(parameters, L"remoteFileId");
        const auto fileName = FindText(parameters, L"remoteFileName");
        VESK_CHECK_OR_FAIL(projectId && !projectId->empty(), "projectId为空", return {});
        VESK_CHECK_OR_FAIL(folderId, "remoteFolderId为空", return {});
        VESK_CHECK_OR_FAIL(fileId, "remoteFileId为空", return {});
        // An empty id is a valid request for a new file, whereas a missing parameter was refused
        // above.
        const bool isNewFile = fileId->empty();
        // The name has to be there in both cases, but may be empty for a new file. For a new
        // version it supplies the extension that the dialog filters by.
        VESK_CHECK_OR_FAIL(fileName && (isNewFile || !fileName->empty()), "remoteFileName为空", return {});

        const std::wstring filter = isNewFile ? L"所有文件(*.*)" : L"文件(*" + GetExtension(*fileName) + L")";
        const std::wstring path = tund::UiCommonDialog::ShowOpenFileDialog(
            Tr(L"选择上传文件"), tund::FileSystem::GetWorkingDirPath(), Tr(filter));
        // An empty path means that the dialog was cancelled. The checks run in this order, so at
        // most one warning is shown.
        if (path.empty() || !CheckNameLength(path) || !CheckSize(path))
            return {};

        Upload upload{tund::StringUtil::ToString(*projectId), *folderId, path, *fileId, {}};
        // Only a new file can clash with an existing name. SettleName may fill in fileId, so what
        // began as a new file can still be queued as a new version.
        if (isNewFile && !SettleName(upload))
            return {};
        // Success here means that the job was created, not that the file has arrived; the message
        // below therefore sends the user to the panel for the progress.
        VESK_CHECK(Queue(upload), "文件上传任务创建失败", return {});

        CollaborationMessageBox::ShowWeak(Tr(L"数据处理完成，可在【协同面板】查看上传进度"),
                                          zelt::AnnouncementLevel::Success);
        FollowJobsOnPage();
        return {};
    }

private:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }
};

VESK_REGISTER_COMMAND(UploadFileCommand);

} // namespace vesk
