/*
 * Gathers the facts about one selected element that the collaboration page needs for a new issue,
 * and sends them as a JSON message. The selection is first resolved to an element with its dataset
 * id and version, then completed with the cloud id and a mark point. These lookups return an empty
 * optional on failure, and the command then stops before it touches IssueManager or the panel.
 */
#include "Dialog/VeskCollaborationPanel.h"
#include "Protocol/VeskCollaborationMessage.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/IDataset.h>
#include <tund/ILinkDocument.h>
#include <tund/ISelection.h>
#include <tund/StringUtil.h>
#include <vesk/IssueManager.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

/// An element, and the version of the work unit that holds it.
struct IssueSubject
{
    // Borrowed from the document that holds it, and used only while the command executes.
    const tund::IElement* element;
    std::wstring datasetId;
    int version;
};

struct IssueInfo
{
    IssueSubject subject;
    // The id that the page receives. It comes from the project manager's record, whereas
    // subject.datasetId is the one handed to IssueManager.
    std::string cloudDatasetId;
    tund::Vector3d markCoordinate; ///< In the coordinates of the subject's own work unit.
};

// Follows the proxy to its target, and takes the dataset id and version from the link's type. The
// version is thus the one that the link refers to, not that of the host document.
std::optional<IssueSubject> GetLinkedSubject(const tund::ILinkElementProxy& proxy)
{
    const tund::IElement* target = proxy.GetTargetElement();
    VESK_CHECK(target, "pTargetElement is nullptr", return {});
    const tund::ILinkDocumentElement* link = proxy.GetLinkDocumentElement();
    VESK_CHECK(link, "pLinkDocElem is nullptr", return {});
    const tund::ILinkDocumentType* type = link->GetElementType();
    VESK_CHECK(type, "pLinkDocType is nullptr", return {});
    return IssueSubject{target, type->GetDatasetId(), type->GetDatasetVersion()};
}

std::optional<IssueSubject> GetSubject(const tund::IDocument& document, tund::ElementId selectedId)
{
    const tund::IElement* element = document.GetElement(selectedId);
    VESK_CHECK(element, "pElement is nullptr", return {});
    // The proxy itself is an element of the host document, so it has to be recognised before the
    // host's dataset is looked up; otherwise the issue would be filed under the host.
    if (const auto* proxy = dynamic_cast<const tund::ILinkElementProxy*>(element))
        return GetLinkedSubject(*proxy);

    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(&document);
    VESK_CHECK(dataset, "pDataSet is nullptr", return {});
    return IssueSubject{element, dataset->GetId(), dataset->GetDatasetVersion()->GetVersion()};
}

std::optional<IssueInfo> GetIssueInfo(const tund::IDocument& document, tund::ElementId selectedId)
{
    const std::optional<IssueSubject> subject = GetSubject(document, selectedId);
    if (!subject)
        return {};
    // For a linked element this is the target's box, not the proxy's, which is why the mark lies
    // in the linked work unit's coordinates.
    const tund::Box3d box = subject->element->GetBoundingBox();
    // An empty box has no meaningful centre to mark. A box from (0,0,0) to (4,2,6) gives the mark
    // (2,1,3).
    VESK_CHECK(!box.IsEmpty(), "pGrep is nullptr", return {});

    const rox::DatasetDescription record =
        rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ToString(subject->datasetId));
    // An empty id in the record counts as a failed lookup.
    VESK_CHECK(!record.id.empty(), "获取工作单元信息失败", return {});
    return IssueInfo{*subject, record.id, box.GetCenter()};
}

void SendIssueToCollaborationPanel(const IssueInfo& issue)
{
    CollaborationPanel* panel = FindPanel();
    VESK_CHECK(panel, "pDlg is nullptr", return );

    using Helper = CollaborationMessageHelper;
    const tund::IElement& element = *issue.subject.element;
    CollaborationMessage message;
    message.actionname = keys::ProductProblemInfo;
    Helper::AddArgument(message, keys::DatasetId, issue.cloudDatasetId);
    Helper::AddArgument(message, keys::DatasetVersion, issue.subject.version);
    Helper::AddArgument(message, keys::ElementId, std::to_string(element.GetElementId().AsInt64()));
    const std::wstring& category = element.GetCategory().GetDebugString();
    Helper::AddArgument(message, keys::ElementName, ToString(category));
    // The display name is optional: without category info the argument is left out and the message
    // is still sent.
    if (const auto info = VeskCategoryInfoUtilsHandler::Get()->GetUtils()->GetCategoryInfo(category))
        Helper::AddArgument(message, keys::CategoryName, ToString(info->displayName));
    Helper::AddArgument(message, keys::MarkCoordinate, issue.markCoordinate);
    panel->SendMessageToWeb(message.ToJsonString());
}

} // namespace

/// Has the page open its form for an issue on the one selected element. An issue on a linked element
/// belongs to the linked work unit.
class CollaborationCreateIssueCommand : public VeskCollaborationCommandBase
{
public:
    CollaborationCreateIssueCommand()
        : VeskCollaborationCommandBase(L"veskCollaborationCreateIssueCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        // Repeats the visibility test because the next statement dereferences the document and
        // takes the front of the selection, which needs exactly the conditions tested there.
        if (!IsVisibleImpl())
            return {};
        const auto issue = GetIssueInfo(*GetCurrentDocument(), tund::ISelection::Get()->GetElementIds().front());
        VESK_CHECK(issue, "获取问题信息失败", return {});

        // Stored before the page hears of the issue. CollaborationIssueShotCommand later asks
        // IssueManager for the matrix into the issue's dataset.
        IssueManager::Get()->SetIssueDatasetId(issue->subject.datasetId);
        SendIssueToCollaborationPanel(*issue);
        return {};
    }

    bool IsEnabledImpl() const override { return IsVisibleImpl(); }

    bool IsVisibleImpl() const override
    {
        const tund::IDocument* document = GetCurrentDocument();
        // The document is tested before its state is requested. Two selected elements hide the
        // command, as does a document in any state other than CloudWorkUnit.
        return document && tund::ISelection::Get()->GetElementIds().size() == 1 &&
               yel::DocumentStatesManager::Get()->GetDocumentState(document) == yel::DocumentState::CloudWorkUnit;
    }
};

VESK_REGISTER_COMMAND(CollaborationCreateIssueCommand);

} // namespace vesk
