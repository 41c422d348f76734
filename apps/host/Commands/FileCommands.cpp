/*
 * Holds the commands that create, open, save, copy and close documents, and that lay a drawing
 * into one. New documents, blank or from a template, meet in ShowNew; opening first looks for a
 * document already shown on that file and loads one only if there is none. Both ways hand a new or
 * loaded document to the document manager before the UI is prepared for it.
 */
#include "Editing.h"
#include "HostCommand.h"

#include <jo/JoDocumentUtils.h>
#include <os/Paths.h>
#include <rox/ILocalCacheManager.h>
#include <tund/FileSystem.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/IDocumentManager.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/NotificationUtils.h>
#include <tund/UiCommonDialog.h>
#include <vesk/ImportedDrawing.h>
#include <vesk/VeskZeltMainWindow.h>
#include <yel/ILevel.h>
#include <yel/INoltPlanView.h>

#include <QFileInfo>

namespace host {
namespace {

namespace Dialog = tund::UiCommonDialog;
using Parameters = tund::CommandParameters;

constexpr wchar_t DocumentFilter[] = L"模型文档 (*.vesk)";
constexpr wchar_t NewDocumentName[] = L"未命名";

bool HasDocument()
{
    return ShownDocument() != nullptr;
}

bool HasLocalDocument()
{
    return HasDocument() && !IsWorkUnit(*ShownDocument());
}

void ShowNew(std::shared_ptr<tund::IDocument> document)
{
    tund::NewNoltProjectDocumentInitializer().Initialize(*document);
    document->SetName(NewDocumentName);
    // Comes after the setup, which changes the document, so that a new one does not start out as
    // modified.
    document->SetModified(false);
    // The manager takes the document over, and the UI is prepared with what it returns; the moved
    // pointer is empty from here on.
    jo::JoDocumentUtils::PrepareUiForNewDocument(tund::IDocumentManager::Get()->OpenDocument(std::move(document)));
}

void NewDocument(const Parameters&)
{
    auto document = tund::IDocument::Create();
    yel::LevelUtils::CreateLevelWithPlanView(document.get(), L"1F", 0);
    ShowNew(std::move(document));
}

void NewDocumentFromTemplate(const Parameters&)
{
    const std::wstring folder = (os::ExecutableDirectory() + "/Templates").toStdWString();
    const std::wstring path = Dialog::ShowOpenFileDialog(L"选择样板", folder, DocumentFilter);
    if (path.empty())
        return;

    std::wstring reason;
    if (auto document = tund::IDocument::FromTemplate(path, &reason))
        ShowNew(std::move(document));
    else
        Dialog::ShowMessageBox(L"打开失败", reason);
}

/// Two documents on one file would overwrite each other's edits.
tund::IDocument* FindShownDocument(const std::wstring& path)
{
    for (const tund::IUiDocument* shown : tund::IUiDocumentViewManager::Get()->GetAllUiDocuments()) {
        const std::wstring& shownPath = shown->GetDocument()->GetFilePath();
        // A document without a file has no path to compare. QFileInfo compares the files meant, so
        // two spellings of one path still match.
        if (!shownPath.empty() &&
            QFileInfo(QString::fromStdWString(shownPath)) == QFileInfo(QString::fromStdWString(path)))
            return shown->GetDocument();
    }
    return nullptr;
}

void OpenDocument(const Parameters& parameters)
{
    // A caller that already knows the file passes it as a parameter, and the dialog is skipped.
    const auto given = parameters.find(L"filepath");
    const std::wstring path =
        given != parameters.end()
            ? given->second.AsWString()
            : Dialog::ShowOpenFileDialog(L"打开文档", tund::FileSystem::GetWorkingDirPath(), DocumentFilter);
    if (path.empty())
        return;

    // Among the rescued copies in a home that several people share, only the account's own are theirs.
    if (!rox::ILocalCacheManager::Get()->MayOpen(QString::fromStdWString(path)))
        return Dialog::ShowMessageBox(L"打开失败", L"这是另一个账号找回的副本");

    tund::IDocument* document = FindShownDocument(path);
    // A document that is already shown is used again rather than reread, so its unsaved edits
    // stay.
    if (!document) {
        std::wstring reason;
        auto loaded = tund::IDocument::FromFile(path, &reason);
        if (!loaded)
            return Dialog::ShowMessageBox(L"打开失败", reason);
        document = tund::IDocumentManager::Get()->OpenDocument(std::move(loaded));
    }
    jo::JoDocumentUtils::PrepareUiForOpenDocument(document);
}

void SaveDocument(const Parameters&)
{
    if (tund::UiDocumentViewUtils::SaveLocalDocument(*ShownDocument()))
        tund::NotificationUtils::PostNotification(tund::NotificationTypes::Success,
                                                  L"已保存到 " + ShownDocument()->GetFilePath());
}

void SaveCopy(const Parameters&)
{
    // Held as const, since only a copy is written and the document goes on under its own path.
    const tund::IDocument* document = ShownDocument();
    const std::wstring path = Dialog::ShowSaveFileDialog(L"另存为", tund::FileSystem::GetWorkingDirPath(),
                                                         DocumentFilter, document->GetName() + L".vesk");
    if (path.empty())
        return;

    std::wstring reason;
    if (document->WriteFile(path, &reason))
        tund::NotificationUtils::PostNotification(tund::NotificationTypes::Success, L"副本已保存到 " + path);
    else
        Dialog::ShowMessageBox(L"保存失败", reason);
}

/// Lays the drawing on the level of the plan in front. Gives the reason when it cannot.
std::wstring AddDrawing(const std::wstring& name, const std::wstring& path)
{
    // 256 * 1024 * 1024 = 268435456 bytes; a file of exactly that size still passes.
    constexpr std::int64_t LargestDrawing = 256 << 20;
    // Tested here because the command is registered without a condition. It also rules out a
    // missing document, which Apply would dereference.
    if (!CanEdit())
        return L"只读的文档不能导入图纸";
    // Comes before the load, so that a file over the limit is not read into memory.
    if (tund::FileInfo(path).Size() > LargestDrawing)
        return L"图纸大小超过256M，无法导入";

    std::wstring reason;
    const std::optional<QByteArray> content = tund::FileUtility::Load(path, &reason);
    if (!content)
        return reason;
    // The content is read before the transaction starts, so a file that cannot be read opens no
    // undo step.
    return Apply(L"导入图纸", [&](tund::IDocument& document) {
        const tund::ElementId viewId = tund::IUiDocumentViewManager::Get()->GetCurrentUiView()->GetModelViewId();
        const yel::INoltPlanView* plan = yel::INoltPlanView::Get(&document, viewId);
        document.CreateElement<vesk::ImportedDrawing>(name, *content, plan ? plan->GetElevation() : 0);
        return std::wstring();
    });
}

// Takes its parameters by value because operator[] needs a map that may change.
void ImportDrawing(Parameters parameters)
{
    const std::wstring reason = AddDrawing(parameters[L"filename"].AsWString(), parameters[L"filepath"].AsWString());
    if (!reason.empty())
        Dialog::ShowMessageBox(L"导入失败", reason);
}

void CloseDocument(const Parameters&)
{
    tund::IUiDocumentViewManager::Get()->CloseUiDocument(ShownDocument()->GetRuntimeId());
}

} // namespace

void RegisterFileCommands()
{
    // Saving and closing are held to HasLocalDocument, which a work unit does not meet. SaveCopy
    // asks only for a document, so a work unit can still be written to a file of the user's
    // choice.
    Register({
        {L"joNewProjectCmd", NewDocument},
        {L"veksNewFileUseTemplateCmd", NewDocumentFromTemplate},
        {L"joOpenProjectCmd", OpenDocument},
        {L"joSaveProjectCmd", SaveDocument, nullptr, HasLocalDocument},
        {L"joSaveProjectAsCmd", SaveCopy, HasDocument},
        {L"joCloseProjectCmd", CloseDocument, nullptr, HasLocalDocument},
        {L"riImportDxfCmd", ImportDrawing},
        {L"riCloseApplication", [](const Parameters&) { vesk::GetMainWindow()->close(); }},
    });
}

} // namespace host
