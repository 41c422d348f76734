#pragma once

#include "VeskExport.h"

#include <vesk/VeskCommandBase.h>

namespace vesk {

/// The base of the commands that work against the collaboration platform. Such a command runs only
/// with the network up and, for some of them, only on a work unit that was saved to the cloud.
class VESK_EXPORT VeskCollaborationCommandBase : public VeskCommandBase
{
public:
    using VeskCommandBase::VeskCommandBase;

    /// True when the command may go on. Otherwise the user and the page have been told.
    bool CheckNetworkValid();

protected:
    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override;
    virtual tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) = 0;

    /// Pushes a status of the current work unit to the page.
    static void SendStatusMsg(const std::string& action, const std::string& status);

private:
    /// True when the command was stopped, and perhaps the save command run in its place.
    bool SaveBeforeExcutingCommandsInNewDataSet();

    bool AskToRetryWithoutNetwork();
    bool SendCancelIfUpload();
};

} // namespace vesk
