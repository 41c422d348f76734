#include "ROXSettings/CollaborationUiDocumentCloseStrategy.h"

#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <vesk/CollaborationMessageBox.h>

namespace vesk {
namespace {

struct Wording
{
    std::wstring verb;
    MessageBoxOptions saveFirst;
    MessageBoxOptions dropEdits;
};

/// A read-only work unit cannot be saved. What was changed in it is kept as a rescued copy, and only when that cannot
/// be written is the person asked whether to drop it, as 文件 › 退出 asks.
bool MayDropUnkeptEdits(tund::IUiDocument& uiDocument, const Wording& wording)
{
    tund::IDocument& document = *uiDocument.GetDocument();
    if (tund::IDatasetManager::Get()->GetDataset(&document)->RescueUnsavedEdits())
        return true;

    tund::IUiDocumentViewManager::Get()->SetCurrentUiDocument(&uiDocument);
    return CollaborationMessageBox::ShowStrong(Tr(wording.verb + L"工作单元提示"),
                                               Tr(L"“" + document.GetName() +
                                                  L"”是只读的，其修改未能保留为本地副本，直接" + wording.verb +
                                                  L"将丢失这些修改。"),
                                               {wording.dropEdits, MessageBoxOptions::Cancel}) == wording.dropEdits;
}

bool HasChangesThatCannotBeSaved(const tund::IDocument* document)
{
    return tund::IDatasetManager::Get()->GetDataset(document) && document->IsModified() && document->IsReadOnly();
}

bool HasEditsToSave(const tund::IDocument* document)
{
    return tund::IDatasetManager::Get()->GetDataset(document) && document->IsModified() && !document->IsReadOnly() &&
           !CollaborationCommandUtils::IsExampleDataset(document);
}

MessageBoxOptions Ask(const Wording& wording)
{
    const std::wstring opening = rox::IApplication::Get()->GetAutoCache()
                                     ? L"您的设计尚未保存，直接"
                                     : L"您的设计尚未保存，且关闭了自动缓存设置，直接";
    return CollaborationMessageBox::ShowStrong(Tr(wording.verb + L"工作单元提示"),
                                               Tr(opening + wording.verb + L"可能造成数据丢失，是否继续？"),
                                               {wording.saveFirst, wording.dropEdits});
}

} // namespace

bool CollaborationUiDocumentCloseStrategy::IsEnabled(const tund::IUiDocument* uiDocument) const
{
    VESK_CHECK(uiDocument, "pUiDocument为空", return false);
    return tund::IDatasetManager::Get()->GetDataset(uiDocument->GetDocument()) != nullptr;
}

bool CollaborationUiDocumentCloseStrategy::Close(tund::IUiDocument* uiDocument) const
{
    using Option = MessageBoxOptions;
    const Wording wording = m_switching ? Wording{L"切换", Option::SaveAndSwitch, Option::SwitchWithoutSaving}
                                        : Wording{L"关闭", Option::SaveFirst, Option::CloseWithoutSaving};
    if (uiDocument && HasChangesThatCannotBeSaved(uiDocument->GetDocument()))
        return MayDropUnkeptEdits(*uiDocument, wording);
    if (!uiDocument || !HasEditsToSave(uiDocument->GetDocument()))
        return true;

    const Option answer = Ask(wording);
    if (answer != wording.saveFirst)
        return answer == wording.dropEdits;

    // The save command takes the current document.
    tund::IUiDocumentViewManager::Get()->SetCurrentUiDocument(uiDocument);
    tund::ICommandManager::Get()->SendCommand(L"SyncToCloudCmd");

    // A save that was refused for a taken permission has kept the edits elsewhere, but the person who asked to save
    // first sees the document that it left read-only before anything else happens.
    const tund::IDocument* document = uiDocument->GetDocument();
    return m_switching && !document->IsModified() && !document->IsReadOnly();
}

void CollaborationUiDocumentCloseStrategy::CloseAllUiDocuments() const
{
    tund::IUiDocumentViewManager* windows = tund::IUiDocumentViewManager::Get();

    // By id, since a document can go while the user is being asked about another.
    std::vector<int> ids;
    for (const tund::IUiDocument* uiDocument : windows->GetAllUiDocuments())
        ids.push_back(uiDocument->GetId());
    for (int id : ids) {
        if (Close(windows->GetUiDocument(id)))
            windows->CloseUiDocument(id);
    }
}

} // namespace vesk
