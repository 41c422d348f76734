/*
 * Runs a loader of project configuration inside a transaction and reports how it ended.
 * LoadIntoWorkUnit checks the document and its dataset and passes on to Load, which finds the
 * project, calls the loader, commits or rolls back and refreshes the view. A result that is
 * present can go to Announce; an empty one means that a check ended the run.
 */
#include "Command/ProjectConfig/VeskConfigCommandBase.h"

#include "Link/VeskCollaborationDatasetUtil.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/IDataset.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>
#include <yel/DocumentStatesManager.h>

#include <algorithm>

namespace vesk {

using Result = ProjectItemUpdateResult;

bool ConfigCommandBase::IsWorkUnitOpen()
{
    return yel::YelDocumentUtils::IsCollaborationDocument(GetCurrentDocument());
}

std::optional<Result> ConfigCommandBase::Load(tund::IDocument& document, const std::wstring& transactionName,
                                              const Loader& loader, bool tellPanelOfNoProject)
{
    const auto transaction = tund::IUserTransaction::Create(&document, Tr(transactionName));
    // This comes before the project is looked up, so the selection is gone even when there is no
    // project to load from.
    tund::IHighlights::Get()->Clear();
    tund::ISelection::Get()->Clear();

    const auto project = ProjectConfigUtils::GetCurColloborationProject(&document);
    if (!project && tellPanelOfNoProject)
        SetPanelResult(CmdExecuteResult::Failure);
    VESK_CHECK(project, "spProject为空", return std::nullopt);

    Result result = loader(project.get(), &document);
    // Failed and Stopped keep their value through the rollback, so a caller can still tell them
    // apart. Otherwise the commit decides: a loader's Success becomes Failed when the commit does
    // not go through.
    if (result == Result::Failed || result == Result::Stopped)
        transaction->Rollback();
    else
        result = transaction->Commit() ? Result::Success : Result::Failed;

    // By now the transaction has ended, so an empty result from this check does not mean that the
    // document is unchanged.
    tund::IUiDocument* uiDocument = GetCurrentUIDoc();
    VESK_CHECK(uiDocument, "pIUiDocument无效", return std::nullopt);
    uiDocument->Refresh();
    return result;
}

std::optional<Result> ConfigCommandBase::LoadIntoWorkUnit(const std::wstring& transactionName, const Loader& loader)
{
    tund::IDocument* document = GetCurrentDocument();
    VESK_CHECK_OR_FAIL(document, "pDoc为空", return std::nullopt);
    VESK_CHECK_OR_FAIL(tund::IDatasetManager::Get()->GetDataset(document), "pDataset为空", return std::nullopt);
    return Load(*document, transactionName, loader, /*tellPanelOfNoProject=*/true);
}

void ConfigCommandBase::Announce(Result result, const std::wstring& success, const std::wstring& failure)
{
    if (result == Result::Success)
        CollaborationMessageBox::ShowWeak(Tr(success), zelt::AnnouncementLevel::Success);
    else
        CollaborationMessageBox::ShowWeak(Tr(failure), zelt::AnnouncementLevel::Warning);
}

bool UpdateCoordinatesOfLinks(const rox::ICollaborationProject* project, tund::IDocument* document)
{
    const std::vector<LinkedWorkUnitInfo> links = CollaborationDatasetUtil::GetLinkedWorkUnits(
        document, yel::DocumentStatesManager::Get()->GetWorkingDatatsetId());
    // Having no links counts as success. Links placed before a failing one are not put back here;
    // that is left to the caller's transaction.
    return std::all_of(links.begin(), links.end(), [&](const LinkedWorkUnitInfo& link) {
        return CollaborationDatasetUtil::UpdateLinkedDatasetCoordinate(project, document, link.linkedDatasetId);
    });
}

} // namespace vesk
