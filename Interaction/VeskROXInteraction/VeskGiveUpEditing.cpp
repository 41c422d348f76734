#include "VeskGiveUpEditing.h"

#include "VeskPanelAccess.h"

#include <rox/IDatasetPermission.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/StringUtil.h>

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
    if (!dataset.GiveUpEditing())
        return false;

    // The colleague who edits it now shows in the lists, beside the work unit's own card.
    SendToPage(keys::RefreshCollaborationPanel);
    return true;
}

} // namespace vesk
