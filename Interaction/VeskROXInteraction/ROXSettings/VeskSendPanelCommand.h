#pragma once

#include <tund/CommandParameters.h>

namespace vesk {

/// Records the command in the journal, then runs it. Parameters that name a work unit by "datasetId"
/// gain its "datasetName", by which a replay finds the work unit again.
void SendPanelCommand(const std::wstring& commandId, tund::CommandParameters parameters = {});

} // namespace vesk
