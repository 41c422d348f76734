#pragma once

#include <zelt/Icon.h>

#include <QAction>

#include <map>
#include <memory>

namespace zelt {

/// The text, tip and icon of a command, wherever the window shows it.
class ButtonControl : public QAction
{
public:
    void setButtonInfo(const Info& info);
};

/// How the window offers a command. Its kind is told with dynamic_cast.
class ToolDefinition
{
public:
    virtual ~ToolDefinition() = default;
};

class ButtonToolDefinition : public ToolDefinition
{
public:
    ButtonControl* buttonControl() { return &m_control; }

private:
    ButtonControl m_control;
};

class ToolDefinitionManager
{
public:
    /// The workbench's manager; null without a workbench.
    static ToolDefinitionManager* get();

    /// Defines the command's button, or gives the button that it has the new info.
    ButtonControl* defineButton(const std::wstring& commandId, const Info& info);

    /// Null when the window has no tool for the command.
    ToolDefinition* toolDefinitionBy(const std::wstring& commandId) const;

private:
    std::map<std::wstring, std::unique_ptr<ButtonToolDefinition>> m_buttons;
};

} // namespace zelt
