/*
 * Turns the page's parameters into a dataset id confirmed by the cloud, and refreshes the
 * explorer's list of links, two steps that the link commands share.
 */
#include "Command/Link/LinkedDatasetCommand.h"

#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskPanelAccess.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/ZeltExplorer.h>

namespace vesk {

std::optional<std::wstring> LinkedDatasetCommand::ResolveDatasetId(const tund::CommandParameters& parameters)
{
    // This is read in a replay too, although the value is then replaced, so callers must make sure
    // that datasetId is present before they call.
    std::wstring requestedId = parameters.at(L"datasetId").AsWString();
    if (tund::JournalUtils::IsInReplay()) {
        VESK_CHECK_OR_FAIL(parameters.count(L"datasetName"), "datasetName为空", return std::nullopt);
        requestedId =
            CollaborationJournalState::Get()->GetReplayDatasetId(parameters.at(L"datasetName").AsWString(), true);
    }
    const std::string id = rox::ICollaborationProjectManager::Get()
                               ->GetDatasetDescription(tund::StringUtil::ToString(requestedId))
                               .datasetId;
    // A work unit that the cloud does not know comes back with an empty id, which counts as a
    // failure here.
    VESK_CHECK_OR_FAIL(!id.empty(), "获取工作单元信息失败!", return std::nullopt);
    return tund::StringUtil::ToWString(id);
}

bool RefreshLinkTree(const tund::ILinkDocumentElement* link, SpecialtyType specialty)
{
    ZeltDisplayAndPickFilterBoard* board = ZeltExplorer::Get()->displayFilterBoard();
    VESK_CHECK(board, "pZeltDisplayAndPickFilterBoard为空", return false);
    board->RefreshLinkTree(link, specialty);
    return true;
}

} // namespace vesk
