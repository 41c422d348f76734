#include "Dialog/VeskFeedbackDialog.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"

#include <vesk/UrlConfig.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskZeltMainWindow.h>

/// Shows the platform's feedback page over the main window.
class FeedbackCommand : public vesk::VeskCommandBase
{
public:
    FeedbackCommand()
        : VeskCommandBase(L"VeskFeedbackCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        QWidget* mainWindow = vesk::GetMainWindow();
        VESK_CHECK(mainWindow, "pMainWindow为空", return {});
        vesk::FeedbackDialog(mainWindow, vesk::UrlConfig::Get()->GetFeedBackUrl()).exec();
        return {};
    }

    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }
};

VESK_REGISTER_COMMAND(FeedbackCommand);
