#include "ROXSettings/VeskSendPanelCommand.h"

#include "ROXSettings/VeskCollaborationJournalState.h"

#include <tund/ICommandManager.h>
#include <tund/JournalUtils.h>

namespace vesk {

void SendPanelCommand(const std::wstring& commandId, tund::CommandParameters parameters)
{
    if (const auto id = parameters.find(L"datasetId"); id != parameters.end() && !parameters.count(L"datasetName"))
        parameters[L"datasetName"] = CollaborationJournalState::Get()->GetDatasetName(id->second.AsWString());

    auto record = tund::IJournalCommandData::Create();
    record->SetCommandId(commandId);
    record->SetCommandParameters(parameters);
    tund::JournalUtils::RecordCommand(std::move(record));

    tund::ICommandManager::Get()->SendCommand(commandId, parameters);
}

} // namespace vesk
