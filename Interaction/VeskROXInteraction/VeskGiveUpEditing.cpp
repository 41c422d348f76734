#include "VeskGiveUpEditing.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/IDatasetPermission.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>

namespace vesk {

bool GiveUpEditingIfTaken(tund::IDataset& dataset)
{
    const tund::IDocument* document = dataset.GetDocument();
    VESK_CHECK(document, "pDoc为空", return false);
    if (document->IsReadOnly())
        return false;

    rox::ErrorCode error;
    const std::string id = tund::StringUtil::ToString(dataset.GetId());
    if (rox::IDatasetPermission::QueryDatasetPermission(id, error) != rox::EDatasetPermission::NotGranted)
        return false;
    if (std::wstring reason; !dataset.GiveUpEditing(&reason)) {
        // The edits are in the open document alone, and the person has to keep them some other way.
        CollaborationMessageBox::ShowWeak(Tr(L"修改未能保留为本地副本：") + reason +
                                              Tr(L"。请先另存为本地文件，以免修改丢失"),
                                          zelt::AnnouncementLevel::Error);
        return false;
    }

    // The colleague who edits it now shows in the lists, beside the work unit's own card, and the job whose work
    // became the copy offers no retry any more.
    SendToPage(keys::RefreshCollaborationPanel);
    if (CollaborationPanel* panel = FindPanel())
        panel->SendJobsMessage();
    return true;
}

} // namespace vesk
