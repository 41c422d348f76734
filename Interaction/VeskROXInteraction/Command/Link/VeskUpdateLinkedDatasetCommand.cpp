/*
 * Moves a linked work unit to the requested version and adapts the host document to it.
 * ExecuteCommand finds the link type, and Update then loads the version, fits the document to it,
 * commits and reports, with the changes in one transaction. A load that fails does not stop the
 * fitting, and the panel learns the outcome after the commit. A shared set of timers runs
 * alongside and measures the stages in turn.
 */
#include "Command/Link/LinkDisplay.h"
#include "Command/Link/LinkedDatasetCommand.h"
#include "Link/LinkLoading.h"
#include "Link/VeskCollaborationDatasetUtil.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/DebugMode.h>
#include <tund/IProgressReporter.h>
#include <tund/IUserTransaction.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskRoxUtils.h>
#include <yel/VeskPerformanceTimer.h>

namespace vesk {
namespace {

using Timer = yel::VeskPerformanceTimer;

// This is defined before the timers, so it is already constructed when their root is given its
// address.
const tund::DebugMode timerMode(L"UpdateLinkDocument", L"UpdateLinkDocument", tund::DebugGroup::Timing,
                                L"Timer for update link document process");

struct Timers
{
    Timers()
    {
        // All members declared below are constructed before this body runs, so their addresses can
        // be handed to the root.
        for (Timer* stage : {&beginCommit, &commitChange, &fetchProject, &postNotif, &prepare, &updateCoordinate,
                             &updateVersion, &updateLinkModel, &updateLinkView})
            root.AddSubtimer(stage);
    }

    Timer root{L"UpdateLinkDocument", &timerMode};
    Timer beginCommit{L"BeginCommit"};
    Timer commitChange{L"CommitChange"};
    Timer fetchProject{L"FetchCollaborationProject"};
    Timer postNotif{L"PostNotif"};
    Timer prepare{L"PrepareForUpdate"};
    Timer updateCoordinate{L"UpdateCoordinate"};
    Timer updateVersion{L"UpdateDocumentVersion"};
    Timer updateLinkModel{L"UpdateLinkModel"};
    Timer updateLinkView{L"UpdateLinkView"};
} timers;

// The ended timer should be the one that is running, so each call has to name the stage that was
// begun last.
void NextStage(Timer& ended, Timer& begun)
{
    ended.EndCalculating();
    begun.BeginCalculating();
}

/// Tries again for as long as the user asks for it. Unless it loads, the user has been told why not.
tund::LinkLoadResult LoadVersion(tund::ILinkDocumentType& type, int version)
{
    // The update is wrapped in a lambda so that LoadLink can run it again for each new try.
    const auto load = [&] { return type.UpdateVersion(version); };
    return VeskRoxUtils::LoadLink(type, load, ReportLinkLoadError, ReportLinkRefusal);
}

/// A refusal is the add-in's own reason, which the page is given in place of what an earlier try failed with.
bool StoreOutcome(tund::LinkLoadResult result)
{
    // The returned value matters to Update, which shows its message and finishes the progress only
    // when it is true.
    if (result == tund::LinkLoadResult::Loaded)
        return SetPanelResult(CmdExecuteResult::Success);
    const std::wstring refusal = VeskRoxUtils::GetLinkRefusal(result);
    // An empty text means that the add-in has no reason of its own for this result, so a plain
    // failure is stored.
    return refusal.empty() ? SetPanelResult(CmdExecuteResult::Failure) : SetPanelRefusal(Tr(refusal));
}

/// Fits place, protection, link views and tags to the version that the link has now.
bool FitToVersion(tund::IDocument* document, const std::wstring& datasetId)
{
    // The fetchProject timer is expected to be running here. Update starts it just before the
    // call.
    const auto project = ProjectConfigUtils::GetCurColloborationProject(document);
    VESK_CHECK(project, "spProject为空", return false);

    NextStage(timers.fetchProject, timers.updateCoordinate);
    VESK_CHECK_OR_FAIL(CollaborationDatasetUtil::UpdateLinkedDatasetCoordinate(project.get(), document, datasetId),
                       "fail to UpdateLinkedDatasetCoordinate", return false);
    VESK_CHECK_OR_FAIL(CollaborationDatasetUtil::SetLinkedElementCanNotModified(document, datasetId),
                       "fail to SetLinkedElementCanNotModified", return false);

    NextStage(timers.updateCoordinate, timers.updateLinkModel);
    tund::ILinkDocumentElement* link = VeskRoxUtils::GetLinkDocumentElementByDatasetId(document, datasetId);
    VESK_CHECK_OR_FAIL(link, "pLinkDocElem is null", return false);

    NextStage(timers.updateLinkModel, timers.updateLinkView);
    VESK_CHECK_OR_FAIL(UpdateLinkViews(*link), "Fail to update link views", return false);
    // This timer is ended on its own and not through NextStage: the work on tags and codes below
    // belongs to no stage, and Update begins commitChange only after this function has returned.
    timers.updateLinkView.EndCalculating();

    // The new version may lack elements that tags point at, so those tags are removed before the
    // others get their new text.
    UpdateProxyElementTagInstances(*document);
    if (VeskRoxUtils::GetSpecialtyType(link->GetElementType()) != SpecialtyType::Mep)
        VeskRoxUtils::AddStandardCodeAttributeForLinkElement(*link);
    return true;
}

void Update(tund::ILinkDocumentType& type, int version)
{
    const auto progress = tund::IProgressReporter::CreateProgressReporter(L"LinkDatasetManager");
    VESK_CHECK_OR_FAIL(progress, "pProgressReporter为空", return );

    NextStage(timers.prepare, timers.beginCommit);
    progress->SetText(L"参照更新");
    progress->SetValue(10);
    const auto transaction = tund::IUserTransaction::Create(type.GetDocument(), Tr(L"更新参照"));

    NextStage(timers.beginCommit, timers.updateVersion);
    const tund::LinkLoadResult result = LoadVersion(type, version);

    // Also a link that stays at its version gets the latest coordinate.
    NextStage(timers.updateVersion, timers.fetchProject);
    // On false the transaction is left uncommitted, and neither an outcome nor a message follows
    // from here.
    if (!FitToVersion(type.GetDocument(), type.GetDatasetId()))
        return;

    timers.commitChange.BeginCalculating();
    // The outcome is stored only after this succeeds, so the page is not told of a success whose
    // changes were not kept.
    VESK_CHECK_OR_FAIL(transaction->Commit(), "提交更新参照事务失败", return );
    progress->SetValue(90);

    NextStage(timers.commitChange, timers.postNotif);
    if (!StoreOutcome(result))
        return;
    // A failed load gets here too, with the fitted document already committed. The warning
    // therefore concerns only the version.
    if (result == tund::LinkLoadResult::Loaded)
        CollaborationMessageBox::ShowWeak(Tr(L"更新成功"), zelt::AnnouncementLevel::Success);
    else
        CollaborationMessageBox::ShowWeak(Tr(L"更新失败"), zelt::AnnouncementLevel::Warning);
    progress->SetValue(100);
    progress->Finish();

    timers.postNotif.EndCalculating();
    // The timers are global and outlive the command, so they are reset after the report and the
    // next run is measured afresh.
    timers.root.ReportResult();
    timers.root.Reset();
}

} // namespace

/// Brings one linked work unit to another version.
class UpdateLinkedDatasetCommand : public LinkedDatasetCommand
{
public:
    UpdateLinkedDatasetCommand()
        : LinkedDatasetCommand(L"UpdateLinkedDatasetCmd")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        // Timing starts ahead of the checks, so that the prepare stage also covers the lookup of
        // the id in the cloud.
        timers.root.BeginCalculating();
        timers.prepare.BeginCalculating();

        const tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK_OR_FAIL(document, "IDocument为空", return {});
        VESK_CHECK_OR_FAIL(parameters.count(L"datasetId"), "datasetIdParam为空", return {});
        VESK_CHECK_OR_FAIL(parameters.count(L"datasetVersion"), "datasetVersionParam为空", return {});
        const std::optional<std::wstring> datasetId = ResolveDatasetId(parameters);
        if (!datasetId)
            return {};

        tund::ILinkDocumentType* type = VeskRoxUtils::GetLinkDocumentTypeByDatasetId(document, *datasetId);
        VESK_CHECK_OR_FAIL(type, "pLinkType为空", return {});
        Update(*type, parameters.at(L"datasetVersion").AsInt());
        return {};
    }
};

VESK_REGISTER_COMMAND(UpdateLinkedDatasetCommand);

} // namespace vesk
