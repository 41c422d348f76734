#pragma once

#include <QSplitter>

class QLabel;

namespace host {

class Browser;
class CommandMenus;
class PropertyPanel;
class ViewTabs;

/// The views, and beside them the browser, the property panel and the context panel.
class DocumentPage : public QSplitter
{
    Q_OBJECT

public:
    explicit DocumentPage(const CommandMenus& commands);

    void Update();

private:
    QWidget* CreateContextPanel(const CommandMenus& commands);

    ViewTabs* m_tabs;
    Browser* m_browser;
    PropertyPanel* m_properties;
    QLabel* m_hint;
};

} // namespace host
