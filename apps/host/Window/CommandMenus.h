#pragma once

#include "CommandAction.h"

class QMenu;
class QMenuBar;
class QPushButton;

namespace host {

/// The menus of the command table, and their actions for whatever else offers a command.
class CommandMenus : public QObject
{
public:
    explicit CommandMenus(QMenuBar* bar);

    QMenu* GetMenu(const QString& title) const;

    /// Null for a command that the table lacks.
    CommandAction* GetAction(const std::wstring& commandId) const;
    const std::vector<CommandAction*>& GetActions() const { return m_actions; }

    /// A button that follows the command's action.
    QPushButton* CreateButton(const std::wstring& commandId) const;

    /// Updates the actions that can be reached without opening a menu. A menu updates its own when
    /// it opens, as some commands are costly to ask.
    void Update();

private:
    std::vector<QMenu*> m_menus;
    std::vector<CommandAction*> m_actions;
};

} // namespace host
