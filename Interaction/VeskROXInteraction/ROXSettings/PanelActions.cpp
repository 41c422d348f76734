#include "ROXSettings/PanelActions.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "ROXSettings/VeskSendPanelCommand.h"

#include <tund/ICommandManager.h>

namespace vesk {

std::string PanelRequest::Run(const std::wstring& commandId, tund::CommandParameters parameters) const
{
    SendPanelCommand(commandId, std::move(parameters));
    return panel.GetCmdExecuteResultJson();
}

std::string PanelRequest::RunUnrecorded(const std::wstring& commandId, const tund::CommandParameters& parameters) const
{
    tund::ICommandManager::Get()->SendCommand(commandId, parameters);
    return panel.GetCmdExecuteResultJson();
}

} // namespace vesk
