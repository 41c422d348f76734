/*
 * Keeps one button definition for each command id. Defining an id again updates the text, tip and
 * icon of the existing control instead of making a new one.
 */
#include <zelt/ToolDefinitionManager.h>

#include <zelt/WorkBench.h>

namespace zelt {

void ButtonControl::setButtonInfo(const Info& info)
{
    setText(QString::fromStdWString(info.text));
    setToolTip(QString::fromStdWString(info.tip));
    setIcon(info.icon.empty() ? QIcon() : Icon(info.icon).toQIcon());
}

ToolDefinitionManager* ToolDefinitionManager::get()
{
    // Null as long as there is no work bench.
    return WorkBench::get() ? WorkBench::get()->toolDefinitions() : nullptr;
}

ButtonControl* ToolDefinitionManager::defineButton(const std::wstring& commandId, const Info& info)
{
    auto& definition = m_buttons[commandId];
    if (!definition)
        definition = std::make_unique<ButtonToolDefinition>();
    definition->buttonControl()->setButtonInfo(info);
    return definition->buttonControl();
}

ToolDefinition* ToolDefinitionManager::toolDefinitionBy(const std::wstring& commandId) const
{
    const auto found = m_buttons.find(commandId);
    // Uses find(), since operator[] would leave an empty entry behind for an unknown id.
    return found == m_buttons.end() ? nullptr : found->second.get();
}

} // namespace zelt
