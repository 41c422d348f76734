/*
 * Links a work unit into the current document in stages, most of which can end the command.
 * ReadRequest checks the parameters and gets the cloud's id, ChooseLeftOutCodes settles which
 * models to leave out, and Link loads and prepares the link in one transaction, with usage
 * tracking around the loading. After the commit the explorer's tree is refreshed and the result is
 * stored. For Mep, link views are then made in a second transaction.
 */
#include "Command/Link/LinkDisplay.h"
#include "Command/Link/LinkedDatasetCommand.h"
#include "Command/Link/ModelFilter.h"
#include "Link/LinkLoading.h"
#include "Link/VeskCollaborationDatasetUtil.h"
#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/IDataAnalysis.h>
#include <tund/DebugMode.h>
#include <tund/GuidUtils.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskCollaborationUtils.h>
#include <vesk/VeskRoxUtils.h>

namespace vesk {
namespace {

using tund::StringUtil::ToString;
using Codes = std::vector<std::wstring>;

// The host lists the switch, but link views are made whether it is on or off.
const tund::DebugMode linkViewMode(L"CreateLinkViewForMEPWorkUnit", L"Create link view when link MEP work unit",
                                   tund::DebugGroup::Collaboration,
                                   L"Create link view by elevation when link MEP work unit");

// ReadRequest fills this by position, so the order of the fields must match its return statement.
struct Request
{
    std::wstring datasetId; ///< Empty for a work unit that the cloud does not know.
    std::wstring name;
    int version;
    // This may be empty, as ReadRequest does not insist on the parameter. It is used only in the
    // caption of the dialog.
    std::wstring displayVersion;
    SpecialtyType specialty;
};

std::optional<Request> ReadRequest(const tund::CommandParameters& parameters)
{
    for (const std::wstring name : {L"datasetId", L"datasetName", L"datasetVersion", L"dataCodes"}) {
        VESK_CHECK_OR_FAIL(parameters.count(name), name + L"Param为空", return std::nullopt);
    }
    const auto text = [&](const wchar_t* name) {
        return parameters.count(name) ? parameters.at(name).AsWString() : L"";
    };

    // In a replay the datasetId parameter is not used, and the id is looked up by the work unit's
    // name instead.
    const std::wstring requestedId =
        tund::JournalUtils::IsInReplay()
            ? CollaborationJournalState::Get()->GetReplayDatasetId(text(L"datasetName"), true)
            : text(L"datasetId");
    // Unlike in ResolveDatasetId, an empty id is no failure here and is passed on in the request.
    const std::wstring id = tund::StringUtil::ToWString(
        rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ToString(requestedId)).datasetId);
    return Request{id, text(L"datasetName"), parameters.at(L"datasetVersion").AsInt(), text(L"displayVersion"),
                   VeskCollaborationWithNetworkUtils::GetSpecialtyTypeByDatasetId(id)};
}

ModelChoice ChooseLeftOutCodes(const tund::IDocument& document, const Request& request)
{
    // Mep is linked without a dialog, with a list that holds just the "all" entry.
    if (request.specialty == SpecialtyType::Mep)
        return {Codes{VeskRoxUtils::AllCodes}};
    // For a work unit "Tower" with display version "3", the text handed to Tr ends in "Tower_3"
    // within quotation marks.
    return AskForLeftOutCodes(document, request.datasetId,
                              Tr(L"正在参照 \"" + request.name + L"_" + request.displayVersion + L"\""));
}

// LinkDataset takes this as a callback that is given only the link, so the dataset id is read back
// from the element. The project is held in a local variable so that the raw pointer passed on
// stays valid during the call.
bool Place(tund::ILinkDocumentElement& link)
{
    const auto project = ProjectConfigUtils::GetCurColloborationProject(link.GetDocument());
    return CollaborationDatasetUtil::UpdateLinkedDatasetCoordinate(project.get(), link.GetDocument(),
                                                                   VeskRoxUtils::GetDatasetIdByElement(&link));
}

/// Tells the usage tracking of the start and of the outcome. A refusal that the user was shown is kept.
tund::ILinkDocumentElement* LinkAndTrack(const Request& request, const Codes& leftOutCodes, std::wstring& refusal)
{
    using Stage = rox::IDataAnalysis::Stage;
    constexpr auto Operation = rox::IDataAnalysis::Operation::LinkDataset;
    constexpr char Event[] = "sdkLinkDataset";
    constexpr int GeneralFailure = 1;

    rox::IDataAnalysis& tracking = *rox::IDataAnalysis::Get();
    // One fresh id goes into both the start event and the outcome event, so that the two can be
    // matched.
    const std::string id = ToString(tund::GuidUtils::ToString(tund::GuidUtils::Generate()));
    tracking.LogTrackingData(Event, tracking.MakeTrackingText(Stage::Started, Operation, id));

    // Each reason is reported at once, and a later one overwrites an earlier one, so Link receives
    // the last.
    const auto refuse = [&](const std::wstring& reason) {
        ReportLinkRefusal(reason);
        refusal = reason;
    };
    tund::ILinkDocumentElement* link = VeskRoxUtils::LinkDataset(request.datasetId, request.version, request.name,
                                                                 leftOutCodes, ReportLinkLoadError, refuse, Place);

    tracking.LogTrackingData(
        Event, link ? tracking.MakeTrackingText(Stage::Succeeded, Operation, id)
                    : tracking.MakeTrackingText(Stage::Failed, Operation, id, GeneralFailure, "Vesk 参照工作单元失败"));
    return link;
}

} // namespace

/// Links another work unit of the project into the current document.
class LinkDatasetCommand : public VeskCollaborationCommandBase
{
public:
    LinkDatasetCommand()
        : VeskCollaborationCommandBase(L"LinkDatasetCmd")
    {}

protected:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK_OR_FAIL(document, "IDocument为空", return {});
        const std::optional<Request> request = ReadRequest(parameters);
        if (!request)
            return {};

        // A cancel is no failure: the page is not to say that linking failed.
        const ModelChoice choice = ChooseLeftOutCodes(*document, *request);
        // A missing list covers both a cancel and a failure to offer or make a choice, and the
        // flag tells them apart. An empty list passes this test, as it means that nothing is left
        // out.
        if (!choice.leftOutCodes) {
            SetPanelResult(choice.cancelled ? CmdExecuteResult::Cancelled : CmdExecuteResult::Failure);
            return {};
        }
        const Codes& leftOutCodes = *choice.leftOutCodes;
        // The page is told only after the choice is made, so a cancelled dialog never announces a
        // start.
        if (FindPanel()) {
            SendToPage(keys::StartLinkWorkUnit, {{keys::DatasetId, ToString(request->datasetId)},
                                                 {keys::Version, std::to_string(request->version)}});
        }

        const tund::ILinkDocumentElement* link = Link(*document, *request, leftOutCodes);
        if (!link)
            return {};
        CollaborationMessageBox::ShowWeak(Tr(L"参照成功"), zelt::AnnouncementLevel::Success);

        // The order of the conditions matters: link views are made only once the tree is refreshed
        // and the result is stored, so the outcome of that work does not change the reply.
        if (RefreshLinkTree(link, request->specialty) && SetPanelResult(CmdExecuteResult::Success) &&
            request->specialty == SpecialtyType::Mep)
            CreateLinkViews(*link);
        return {};
    }

private:
    /// One undo step, or no change at all.
    static tund::ILinkDocumentElement* Link(tund::IDocument& document, const Request& request,
                                            const Codes& leftOutCodes)
    {
        // A return before Commit leaves the transaction uncommitted, which is what keeps a failed
        // link out of the document.
        const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"参照模型文件"));
        std::wstring refusal;
        tund::ILinkDocumentElement* link = LinkAndTrack(request, leftOutCodes, refusal);
        // The reply gives the reason that the user was shown, which is no error of the client.
        if (!link && !refusal.empty() && FindPanel()) {
            SetPanelRefusal(Tr(refusal));
            VESK_WARN("参照失败");
            return nullptr;
        }
        // A null link gets this far only when there is no refusal text or no panel to take it.
        VESK_CHECK_OR_FAIL(link, "参照失败", return nullptr);

        UpdateTagsOnLinks(document);
        HideLinkTarget(*link);
        if (request.specialty != SpecialtyType::Mep)
            VeskRoxUtils::AddStandardCodeAttributeForLinkElement(*link);
        VeskCollaborationUtils::SetUnderlayByCurrentviewDisciplineMode(GetCurrentModelView(), *link);

        VESK_CHECK_OR_FAIL(transaction->Commit(), "提交参照模型文件事务失败", return nullptr);
        return link;
    }

    // This runs after Link has committed and uses its own transaction, so the new link remains
    // even when there is no current view and the function returns early.
    static void CreateLinkViews(const tund::ILinkDocumentElement& link)
    {
        const tund::IUiView* view = GetCurrentUIView();
        VESK_CHECK(view, "无效的当前视图", return );

        const auto transaction = tund::IUserTransaction::Create(link.GetDocument(), Tr(L"链接视图加载机电默认样式"));
        CreateLinkViewForEachModelViewByVESK(link);
        transaction->Commit();
        view->GetUiDocument()->Refresh();
    }
};

VESK_REGISTER_COMMAND(LinkDatasetCommand);

} // namespace vesk
