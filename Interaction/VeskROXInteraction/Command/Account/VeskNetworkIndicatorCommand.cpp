#include "VeskGuard.h"
#include "VeskModule.h"

#include <tund/ICommandManager.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <yel/DocumentStatesManager.h>
#include <zelt/ToolDefinitionManager.h>

namespace vesk {
namespace {

constexpr wchar_t CommandId[] = L"NetworkIndicatorCommand";

zelt::Info ButtonInfo(bool connected)
{
    const std::wstring text = connected ? L"网络已连接" : L"网络连接断开";
    return {text, text, connected ? L":/image/NetworkIndicator/Connected/" : L":/image/NetworkIndicator/UnConnected/"};
}

} // namespace

/// Shows the state of the network on its tool button, and has the page check the network too.
class NetworkIndicatorCommand : public VeskCommandBase
{
public:
    NetworkIndicatorCommand()
        : VeskCommandBase(CommandId)
    {}

private:
    bool IsDocumentIndependent() const override { return true; }

    bool IsVisibleImpl() const override
    {
        const tund::IDocument* document = GetCurrentDocument();
        return document &&
               yel::DocumentStatesManager::Get()->GetDocumentState(document) == yel::DocumentState::CloudWorkUnit;
    }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const zelt::ToolDefinitionManager* tools = zelt::ToolDefinitionManager::get();
        zelt::ToolDefinition* tool = tools ? tools->toolDefinitionBy(CommandId) : nullptr;
        VESK_CHECK(tool, "pToolDefinition为空", return {});

        auto* button = dynamic_cast<zelt::ButtonToolDefinition*>(tool);
        if (const auto connected = parameters.find(L"connected"); button && connected != parameters.end())
            button->buttonControl()->setButtonInfo(ButtonInfo(connected->second.AsBool()));

        if (QtZeltCollaborationPanel* panel = ZeltCollaborationPanel::getQtWidget())
            panel->onCheckNetwork();
        return {};
    }
};

namespace {

/// The host may run this command from the moment that the library is loaded, so it is not filed with the others.
struct NetworkIndicatorRegistrar
{
    NetworkIndicatorRegistrar()
    {
        tund::ICommandManager::Get()->RegisterCommand(ModuleName, tund::MakeOwner<NetworkIndicatorCommand>());
    }
    ~NetworkIndicatorRegistrar() { tund::ICommandManager::Get()->UnregisterCommand(CommandId); }
};

const NetworkIndicatorRegistrar registrar;

} // namespace
} // namespace vesk
