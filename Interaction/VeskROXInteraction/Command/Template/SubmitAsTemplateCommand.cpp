/*
 * Turns a copy of the current document into a template file and hands that file to the template
 * manager for upload. ExecuteCommand takes the project id from the parameters and the name from a
 * dialog. WriteTemplateFile saves the copy, has ChangeToTemplateDoc strip it, saves it again and
 * closes it. The upload task is created only after that, so it is given a finished file.
 */
#include "Dialog/Template/SubmitAsTemplateDialog.h"
#include "VeskCommandRegister.h"
#include "VeskLogsFolder.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/ITemplateManager.h>
#include <tund/IDocumentManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/CollaborationProjectMapping.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/OldConfigCategories.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskCommandBase.h>
#include <yel/ICoordinate.h>
#include <zelt/ZeltExtensionUtils.h>

#include <QScopeGuard>

#include <optional>

namespace vesk {
namespace {

/// The file stays in the logs folder, where the job reads it later.
std::wstring GenerateTemplateFilePath(const std::wstring& name)
{
    return GetFreePathInLogsFolder(name, TemplateExtension);
}

/// Removes what ties a document to its project.
bool ChangeToTemplateDoc(tund::IDocument& copy)
{
    const auto transaction = tund::IUserTransaction::Create(&copy, L"删除协同模板中不需要的对象");
    // The elements are collected first and deleted in one call, so the walks through the
    // categories do not run over a document that is losing elements.
    std::vector<tund::ElementId> ids;
    const auto collect = [&](const tund::IElement* element) {
        // A document may have no configuration or mapping; the null is passed over and the list is
        // just shorter.
        if (element)
            ids.push_back(element->GetElementId());
    };

    for (const tund::IElement* element :
         copy.GetElementsByCategory(CollaborationProjectConfigs_Deprecated::GetCategoryUid()))
        collect(element);
    collect(ICollaborationProjectConfigs::Get(&copy));
    collect(CollaborationProjectMapping::Get(&copy));
    for (const tund::IElement* element : copy.GetElementsByCategory(CollaborationFadeConfig::GetCategoryUid()))
        collect(element);
    for (yel::ICoordinate* coordinate : yel::ICoordinate::GetCoordinates(&copy)) {
        // Deletion has to be allowed for each coordinate before DeleteElements is called on the
        // list.
        ProjectConfigUtils::AllowDeletion(*coordinate);
        collect(coordinate);
    }
    // A failed deletion skips the commit, and the caller then does not save the copy again.
    return copy.DeleteElements(ids) && transaction->Commit();
}

/// Nothing when the file was written; otherwise why not, as the person reads it. A failure of the disk
/// has the disk's reason.
std::optional<std::wstring> WriteTemplateFile(const tund::IDocument& document, const std::wstring& path)
{
    // Both saves write their reason here, and it is returned as it stands. The stripping step has
    // no such reason, so it returns a translated text of its own.
    std::wstring reason;
    tund::IDocument* copy = document.SaveCopyAs(path, &reason);
    VESK_CHECK(copy, L"pCopiedDoc is nullptr! " + reason, return reason);
    // Set up right after the null check, so that the copy is closed on each return below, whether
    // it succeeds or fails.
    const auto closeCopy = qScopeGuard([copy] { tund::IDocumentManager::Get()->CloseDocument(copy->GetRuntimeId()); });

    VESK_CHECK(ChangeToTemplateDoc(*copy), "删除协同数据失败!", return Tr(L"删除协同数据失败"));
    // The second save is needed because SaveCopyAs wrote the file while the project's objects were
    // still in it, and the upload works from the file, not from the open copy.
    VESK_CHECK(copy->Save(&reason), L"模板文件保存失败! " + reason, return reason);
    return std::nullopt;
}

} // namespace

/// Uploads a copy of the current document as a template of the project "projectId". The document
/// itself, its modified flag included, is not touched.
class SubmitAsTemplateCommand : public VeskCommandBase
{
public:
    SubmitAsTemplateCommand()
        : VeskCommandBase(L"yelSubmitAsTemplateCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const auto projectParameter = parameters.find(L"projectId");
        VESK_CHECK(projectParameter != parameters.end(), "projectId为空", return {});
        const std::wstring projectId = projectParameter->second.AsWString();
        const tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});

        SubmitAsTemplateDialog dialog(document->GetName(), projectId);
        // Nothing has been written yet, so leaving the dialog without confirming leaves no file
        // behind.
        if (dialog.Exec() != PalletDialog::Confirmed)
            return {};

        const std::wstring name = dialog.GetTemplateName();
        const std::wstring path = GenerateTemplateFilePath(name);
        // Lives until the command returns, so it spans the upload call as well as the saves.
        const zelt::ScopedSilence silence;
        // A value here means failure, so the body is the error path and no upload is started.
        if (const std::optional<std::wstring> failure = WriteTemplateFile(*document, path)) {
            CollaborationMessageBox::ShowWeak(Tr(L"样板文件未能写入本机，样板未提交：") + *failure,
                                              zelt::AnnouncementLevel::Error);
            return {};
        }

        rox::ErrorCode error;
        // Success means only that the task was created; the transfer goes on afterwards, which is
        // why the notice points to the panel for progress. The extension is added to the name
        // here, so the dialog's name must come without it.
        VESK_CHECK(rox::ITemplateManager::Get()->UploadTemplate(name + TemplateExtension, projectId, path, error),
                   L"样板上传任务创建失败: " + error.GetErrorMessage(), return {});
        CollaborationMessageBox::ShowWeak(Tr(L"数据处理完成，可在【协同面板】查看上传进度"),
                                          zelt::AnnouncementLevel::Success);
        FollowJobsOnPage();
        return {};
    }

private:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }
};

VESK_REGISTER_COMMAND(SubmitAsTemplateCommand);

} // namespace vesk
