/*
 * Deletes the link of one work unit in a transaction, then refreshes the explorer's tree and
 * reports to the panel. Each check on the way returns early, so the success message is reached
 * only after the commit.
 */
#include "Command/Link/LinkedDatasetCommand.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/ISelection.h>
#include <tund/IUserTransaction.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskRoxUtils.h>

namespace vesk {

/// Removes a linked work unit from the current document.
class DeleteLinkedDatasetCommand : public LinkedDatasetCommand
{
public:
    DeleteLinkedDatasetCommand()
        : LinkedDatasetCommand(L"DeleteLinkedDatasetCmd")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK_OR_FAIL(document, "IDocument为空", return {});
        tund::ISelection::Get()->Clear();
        // ResolveDatasetId reads this parameter without a test of its own, so the check has to
        // come first.
        VESK_CHECK_OR_FAIL(parameters.count(L"datasetId"), "datasetIdParam为空", return {});
        const std::optional<std::wstring> datasetId = ResolveDatasetId(parameters);
        if (!datasetId)
            return {};

        const tund::ILinkDocumentType* type = VeskRoxUtils::GetLinkDocumentTypeByDatasetId(document, *datasetId);
        VESK_CHECK_OR_FAIL(type, "pLinkDocumentType为空", return {});
        // The specialty is taken before the deletion, as the tree refresh afterwards is given no
        // link to get it from.
        const SpecialtyType specialty = VeskRoxUtils::GetSpecialtyType(type);

        const auto transaction = tund::IUserTransaction::Create(document, L"删除参照");
        VESK_CHECK_OR_FAIL(VeskRoxUtils::DeleteLinkWorkUnit(document, *datasetId), "删除失败", return {});
        VESK_CHECK_OR_FAIL(transaction->Commit(), "提交删除参照事务失败", return {});

        // The message needs both steps: the tree was refreshed and SetPanelResult returned true.
        // The deletion stays committed either way.
        if (RefreshLinkTree(nullptr, specialty) && SetPanelResult(CmdExecuteResult::Success))
            CollaborationMessageBox::ShowWeak(Tr(L"卸载成功"), zelt::AnnouncementLevel::Success);
        return {};
    }
};

VESK_REGISTER_COMMAND(DeleteLinkedDatasetCommand);

} // namespace vesk
