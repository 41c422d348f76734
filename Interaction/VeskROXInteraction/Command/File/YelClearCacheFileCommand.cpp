/*
 * Clears temporary files after the user has confirmed. The entries of the product's local data
 * folder are deleted one by one, sparing the folder of the current document's families, the
 * working project's folder and whatever is in use. In a work unit, the expired collaboration
 * copies are cleared next, except that of the open dataset. A progress bar runs alongside and
 * shows the result at the end.
 */
#include "VeskCommandRegister.h"
#include "VeskCommonUtil.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/CmdStatusUtils.h>
#include <tund/DocumentPathUtils.h>
#include <tund/FileSystem.h>
#include <tund/IBehaviorConfig.h>
#include <tund/IDataset.h>
#include <tund/StringUtil.h>
#include <vesk/ClearCollaborationCacheUtils.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/VeskCommandBase.h>
#include <yel/DocumentStatesManager.h>
#include <zelt/MessageBoard.h>
#include <zelt/ZeltProgressBar.h>

namespace vesk {
namespace {

// A work unit has its own question, as more is cleared there than the temporary files.
bool AskToClear(bool isWorkUnit)
{
    if (isWorkUnit)
        return ClearCollaborationCacheUtils::ShowInquiryMessage();
    return zelt::ShowMessageBoard(Tr(L"是否确定清理本地所有临时文件?"), Tr(L"清理缓存"),
                                  zelt::MsgBoardButtons::OkCancel) == zelt::MsgBoardReturnValue::Ok;
}

bool IsFileLocked(const std::wstring& path)
{
    // The mode "rb+" asks for write access but neither creates nor empties the file. A file that
    // cannot be opened for another reason, such as being read-only, also counts as locked and is
    // kept.
    return !tund::FileSystem::OpenFile(path, "rb+");
}

/// What a link leads to is not deleted with it, so it does not matter whether that is in use.
bool IsPathInUse(const tund::DirectoryEntry& entry)
{
    if (entry.IsSymbolicLink())
        return false;
    if (entry.IsFile())
        return IsFileLocked(entry.GetFullName());
    const tund::DirectoryIterator entries(entry.GetFullName());
    // Goes down through all subfolders and stops at the first file in use. An empty folder is not
    // in use.
    return std::any_of(entries.begin(), entries.end(), IsPathInUse);
}

// Works on the direct entries of the folder only: one locked file at any depth keeps the whole
// entry that contains it, so no entry is knowingly deleted in part.
void RemoveUnusedEntries(const std::wstring& folder, const tund::IDocument* document, zelt::ZeltProgressBar& progress)
{
    const std::wstring familyFolder =
        tund::FilePath::GetDirectoryName(tund::DocumentPathUtils::GetFamilyDirectoryPath(document));
    const std::wstring& projectId = CollaborationProjectSettingForPS::Instance()->GetWorkingProjectId();

    const tund::DirectoryIterator entries(folder);
    const auto count = std::distance(entries.begin(), entries.end());
    int done = 0;
    for (const tund::DirectoryEntry& entry : entries) {
        if (entry.GetFullName() + L'/' != familyFolder && entry.GetName() != projectId && !IsPathInUse(entry))
            tund::FileUtility::RemoveAll(entry.GetFullName());
        // Spared entries count as done too, so the bar reaches the end: three entries give 33, 66
        // and 100. An empty folder never gets here, so count is not 0 in the division.
        progress.setValue(static_cast<int>(100 * ++done / count));
    }
}

bool ClearWorkUnitCopiesBut(const tund::IDocument* document)
{
    // The open work unit's own copy must survive. A document without a dataset adds nothing to the
    // list.
    std::vector<std::string> spared;
    if (const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document))
        spared.push_back(tund::StringUtil::ToString(dataset->GetId()));
    return ClearCollaborationCacheUtils::ClearCollaborationCache(spared, CacheExpirySeconds);
}

void Finish(zelt::ZeltProgressBar& progress, const std::wstring& icon, const std::wstring& text)
{
    progress.setResultIcon(icon);
    progress.setResultText(Tr(text));
    progress.finish();
}

} // namespace

/// Deletes the product's temporary files and, from a work unit, the expired copies of other work
/// units. Unsent work is not kept among the former, and the client spares it among the latter.
class ClearCacheFileCommand : public VeskCommandBase
{
public:
    ClearCacheFileCommand()
        : VeskCommandBase(L"YelClearCacheFileCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        const tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});
        const bool isWorkUnit = yel::YelDocumentUtils::IsCollaborationDocument(document);
        if (!AskToClear(isWorkUnit))
            return {};

        zelt::ZeltProgressBar progress;
        progress.start();
        const std::wstring appName =
            tund::IBehaviorConfig::GetConfigRecordValueAsString(tund::BehaviorConfigRecordNames::ClientAppName);
        // Without a name the product's own folder cannot be told, so the command stops before
        // anything is deleted.
        if (appName.empty()) {
            Finish(progress, L":/image/Failed", L"抱歉，临时文件清理失败，请重试");
            return {};
        }

        const std::wstring folder = tund::FileSystem::GetLocalAppDataDirPath(appName);
        // A missing folder means that there is nothing to clear. A link is refused because the
        // entries found through it would belong to the place it leads to.
        if (const tund::FileInfo info(folder); !info.IsDirectory() || info.IsSymbolicLink()) {
            progress.finish();
            return {};
        }

        RemoveUnusedEntries(folder, document, progress);
        // The collaboration copies are touched only in a work unit; elsewhere the first operand
        // settles the check and the call is not made.
        VESK_CHECK(!isWorkUnit || ClearWorkUnitCopiesBut(document), "清理协同缓存失败", return {});
        progress.setValue(100);
        Finish(progress, L":/images/Announcement/Success", L"临时文件清理成功");
        return {};
    }

    bool ShouldClearSelectionBeforeExecution() const override { return true; }

private:
    bool IsEnabledImpl() const override { return tund::CmdStatusUtils::IsInProjectEnvironment(); }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }
};

VESK_REGISTER_COMMAND(ClearCacheFileCommand);

} // namespace vesk
