/*
 * Sets the visibility of one linked work unit to the value that the page sends. The id is resolved
 * first, then SetLinkVisible changes the link, its proxies and its tags in a transaction, and the
 * result goes to the panel once that is committed.
 */
#include "Command/Link/LinkDisplay.h"
#include "Command/Link/LinkedDatasetCommand.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"

#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/VeskRoxUtils.h>

namespace vesk {

/// Shows or hides one linked work unit in the document of the current view.
class ShowHideLinkedDatasetCommand : public LinkedDatasetCommand
{
public:
    ShowHideLinkedDatasetCommand()
        : LinkedDatasetCommand(L"veskShowHideLinkedDatasetCmd")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const tund::IUiView* view = GetCurrentUIView();
        VESK_CHECK_OR_FAIL(view, "IUiView为空", return {});
        tund::IDocument* document = view->GetUiDocument()->GetDocument();
        // Both parameters are checked before any work starts, because ResolveDatasetId and the
        // call of SetLinkVisible read them without another test.
        VESK_CHECK_OR_FAIL(parameters.count(L"datasetId"), "datasetIdParam为空", return {});
        VESK_CHECK_OR_FAIL(parameters.count(L"linkedDatasetVisibility"), "visibilityParam为空", return {});
        const std::optional<std::wstring> datasetId = ResolveDatasetId(parameters);
        if (!datasetId)
            return {};

        tund::ILinkDocumentElement* link = VeskRoxUtils::GetLinkDocumentElementByDatasetId(document, *datasetId);
        VESK_CHECK_OR_FAIL(link, "pLinkedElement为空", return {});

        const auto transaction = tund::IUserTransaction::Create(document, L"删除链接");
        // The value is the wanted state and not a toggle: true for a link that is already visible
        // changes nothing and, once committed, still counts as a success.
        SetLinkVisible(*link, parameters.at(L"linkedDatasetVisibility").AsBool());
        VESK_CHECK_OR_FAIL(transaction->Commit(), "提交显示隐藏参照事务失败", return {});
        SetPanelResult(CmdExecuteResult::Success);
        return {};
    }

protected:
    // The inherited IsVisibleImpl calls this override, so it decides whether the command is
    // visible as well.
    bool IsEnabledImpl() const override { return tund::UiDocumentViewUtils::GetCurrentDocument() != nullptr; }
};

VESK_REGISTER_COMMAND(ShowHideLinkedDatasetCommand);

} // namespace vesk
