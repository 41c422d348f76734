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
    if (!uiDocument || !HasEditsToSave(uiDocument->GetDocument()))
        return true;

    using Option = MessageBoxOptions;
    const Wording wording = m_switching ? Wording{L"切换", Option::SaveAndSwitch, Option::SwitchWithoutSaving}
                                        : Wording{L"关闭", Option::SaveFirst, Option::CloseWithoutSaving};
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
