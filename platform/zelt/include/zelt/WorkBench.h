#pragma once

#include <zelt/ArrangementArea.h>
#include <zelt/BaseUtil.h>
#include <zelt/Preferences.h>
#include <zelt/StyleSheet.h>
#include <zelt/ToolDefinitionManager.h>
#include <zelt/WelcomePanel.h>

#include <set>

class QMainWindow;

namespace zelt {

class Balloon;

/// What the main window shares with the commands.
class WorkBench : public QObject
{
    Q_OBJECT

public:
    enum class State { Starting = 1, StartPage = 2, DocumentOpen = 3 };

    explicit WorkBench(QMainWindow* window);

    /// Null without a main window.
    static WorkBench* get();

    State state() const { return m_state; }
    void setState(State state) { m_state = state; }

    /// Applies the theme and keeps it for the next run.
    void setTheme(ETheme theme);

    ArrangementAreaContent* desktop() const { return m_desktop; }
    WelcomePanel* welcomePanel() const { return m_welcomePanel; }
    Balloon* balloon() const { return m_balloon; }
    Preferences* minorPreferences() { return &m_minorPreferences; }
    StyleSheetComposer* styleSheetComposer() { return &m_composer; }
    ToolDefinitionManager* toolDefinitions() { return &m_toolDefinitions; }

    /// The window does not offer a command while it is marked as executing.
    bool isExecuting(const std::wstring& commandId) const { return m_executing.count(commandId) > 0; }
    void setExecuting(const std::wstring& commandId, bool executing);

signals:
    void themeChanged(zelt::ETheme theme);

    /// Which commands are visible and enabled may have changed.
    void statusOutdated();

private:
    State m_state = State::Starting;
    ArrangementAreaContent* m_desktop;
    WelcomePanel* m_welcomePanel;
    Balloon* m_balloon;
    Preferences m_minorPreferences;
    StyleSheetComposer m_composer = StyleSheetComposer::complete();
    ToolDefinitionManager m_toolDefinitions;
    std::set<std::wstring> m_executing;
};

} // namespace zelt
