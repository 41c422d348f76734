/*
 * Builds the menu bar from the command table, with one shared action per command, and lends these
 * actions to toolbars and buttons. An action is refreshed in two ways: its menu updates it on
 * opening, and Update covers those that can be reached while the menus are closed. Update also
 * greys out the menus in which nothing could apply.
 */
#include "CommandMenus.h"

#include <QMenuBar>
#include <QPushButton>

namespace host {
namespace {

bool IsOutsideOfMenus(const QAction& action)
{
    // The action's own menu is its first associated widget, so a second one means that a toolbar
    // or button offers it as well.
    return !action.shortcut().isEmpty() || action.associatedWidgets().size() > 1;
}

bool MayHaveEntries(const QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* action) {
        const auto* command = qobject_cast<const CommandAction*>(action);
        // Looks at document and selection without asking the command. With no document shown, “编辑”
        // is greyed out, as all its commands need one, while “视图” stays enabled through its plain
        // theme action.
        return command ? command->HasWhatItNeeds() : !action->isSeparator();
    });
}

} // namespace

CommandMenus::CommandMenus(QMenuBar* bar)
    : QObject(bar)
{
    for (const CommandMenu& definition : CommandTable()) {
        QMenu* menu = m_menus.emplace_back(bar->addMenu(definition.title));
        for (const CommandEntry& entry : definition.entries) {
            if (!entry.id) {
                menu->addSeparator();
                continue;
            }
            CommandAction* action = m_actions.emplace_back(new CommandAction(entry, this));
            menu->addAction(action);
            connect(menu, &QMenu::aboutToShow, action, &CommandAction::Update);
        }
    }
}

QMenu* CommandMenus::GetMenu(const QString& title) const
{
    const auto found =
        std::find_if(m_menus.begin(), m_menus.end(), [&](QMenu* menu) { return menu->title() == title; });
    return found == m_menus.end() ? nullptr : *found;
}

CommandAction* CommandMenus::GetAction(const std::wstring& commandId) const
{
    // Relies on the CommandAction constructor, which takes the command id as object name, and on
    // the actions being children of this object.
    return findChild<CommandAction*>(QString::fromStdWString(commandId));
}

QPushButton* CommandMenus::CreateButton(const std::wstring& commandId) const
{
    QAction* action = GetAction(commandId);
    auto* button = new QPushButton(action->text());
    // Makes the button a second associated widget, so that Update refreshes the action even when
    // it has no shortcut.
    button->addAction(action);
    button->hide();
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] {
        button->setVisible(action->isVisible());
        button->setEnabled(action->isEnabled());
    });
    return button;
}

void CommandMenus::Update()
{
    for (CommandAction* action : m_actions) {
        if (IsOutsideOfMenus(*action))
            action->Update();
    }
    for (QMenu* menu : m_menus)
        menu->menuAction()->setEnabled(MayHaveEntries(*menu));
}

} // namespace host
