/*
 * Defines the commands for zooming to fit and for updating a component, with the conditions that
 * show and enable them. The update is a front for another command, found by its id: it is visible
 * only while that one is registered and visible. It is enabled only while the shown document has a
 * family that comes from a component, and its body relies on this when it reads the first family.
 */
#include "Form.h"
#include "HostCommand.h"
#include "View/ViewCanvas.h"

#include <tund/ICommandManager.h>
#include <tund/IFamily.h>
#include <tund/IUiDocumentViewManager.h>

namespace host {
namespace {

using Parameters = tund::CommandParameters;

constexpr wchar_t UpdateComponentsCommand[] = L"ROXUpdateComponentsCmd";

bool HasView()
{
    return ShownDocument() != nullptr;
}

void ZoomToFit(const Parameters&)
{
    ViewCanvas::Of(*tund::IUiDocumentViewManager::Get()->GetCurrentUiView())->ZoomToFit();
}

std::vector<tund::IFamily*> LibraryFamilies()
{
    std::vector<tund::IFamily*> families = tund::IFamily::GetAllFamilies(ShownDocument());
    // A family without a component id has no version to raise, so it is left out.
    const auto isOwn = [](const auto* family) { return family->GetComponent().id == tund::IFamily::NoComponent; };
    families.erase(std::remove_if(families.begin(), families.end(), isOwn), families.end());
    return families;
}

bool OffersComponentUpdate()
{
    const tund::ICommand* update = tund::ICommandManager::Get()->GetCommand(UpdateComponentsCommand);
    return update && update->IsVisible();
}

bool CanUpdateComponent()
{
    return HasView() && !LibraryFamilies().empty();
}

/// The add-in's command takes components and versions as parameters, which a person gives here.
void UpdateComponent(const Parameters&)
{
    const std::vector<tund::IFamily*> families = LibraryFamilies();
    QStringList choices;
    for (const tund::IFamily* family : families)
        choices << QString::fromStdWString(family->GetName()) + QString("（V%1）").arg(family->GetComponent().version);

    Parameters wanted;
    Form form(L"更新构件");
    const auto choice = form.AddChoice("构件", choices);
    // The proposal is one above the first family's version, so 4 when that is 3. It is computed
    // once, before the form is shown.
    const auto version = form.AddNumber("目标版本", families.front()->GetComponent().version + 1, {});
    form.Run([&]() -> std::wstring {
        const tund::IFamily::Component& component = families[choice()]->GetComponent();
        if (version() <= component.version)
            return L"目标版本须高于当前版本";
        // Reached only when the version passes, so a rejected attempt leaves the map empty. The
        // key is the component's id as text.
        wanted[std::to_wstring(component.id)] = static_cast<int>(version());
        return {};
    });
    // After a cancelled form the map is still empty, and nothing is sent.
    if (!wanted.empty())
        tund::ICommandManager::Get()->SendCommand(UpdateComponentsCommand, wanted);
}

} // namespace

void RegisterToolCommands()
{
    Register({
        {L"hostZoomToFitCmd", ZoomToFit, HasView},
        {L"hostUpdateComponentCmd", UpdateComponent, CanUpdateComponent, OffersComponentUpdate},
    });
}

} // namespace host
