#include "VeskGiveUpEditing.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/IDatasetPermission.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>

#include <optional>

namespace vesk {
namespace {

/// Why the permission is no longer this application's, or nothing while it may still edit the work unit: it holds
/// the permission, the service could not be asked, the user may no longer edit the work unit at all, or the
/// permission is free and the cloud has no version yet, so that the next save takes it without taking anyone's work.
std::optional<rox::RescueReason> WhyNotEditableHere(const tund::IDataset& dataset)
{
    rox::ErrorCode error;
    if (rox::IDatasetPermission::IsEditTokenValid(dataset.GetId(), error) || error.IsError())
        return std::nullopt;
    const std::string id = tund::StringUtil::ToString(dataset.GetId());
    switch (rox::IDatasetPermission::QueryDatasetPermission(id, error)) {
    case rox::EDatasetPermission::NotGranted:
        return rox::RescueReason::Taken;
    case rox::EDatasetPermission::Editable: {
        // Nobody holds it, as when the colleague who took it has closed the work unit since.
        const auto cloud = rox::IDataset::Create(id)->GetCloudVersionInfo();
        if (cloud && cloud->GetVersion() > 0)
            return rox::RescueReason::Released;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool GiveUpEditingIfTaken(tund::IDataset& dataset)
{
    const tund::IDocument* document = dataset.GetDocument();
    VESK_CHECK(document, "pDoc为空", return false);
    if (document->IsReadOnly())
        return false;

    const std::optional<rox::RescueReason> why = WhyNotEditableHere(dataset);
    if (!why)
        return false;
    if (std::wstring reason; !dataset.GiveUpEditing(*why, &reason)) {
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
