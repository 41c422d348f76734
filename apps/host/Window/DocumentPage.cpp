/*
 * Lays out the page for a shown document: view tabs on the left, and on the right a column with
 * the browser, the properties and the context panel. The context panel gets a button for each
 * command that needs a selection, and these buttons follow their actions by themselves. Update
 * therefore refreshes just the tabs, the browser, the properties and the hint.
 */
#include "DocumentPage.h"

#include "Browser.h"
#include "CommandMenus.h"
#include "PropertyPanel.h"
#include "View/ViewTabs.h"

#include <tund/IAction.h>
#include <tund/ISelection.h>
#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace host {

DocumentPage::DocumentPage(const CommandMenus& commands)
    : m_tabs(new ViewTabs)
    , m_browser(new Browser)
    , m_properties(new PropertyPanel)
    , m_hint(zelt::createLabel({}, nullptr, zelt::LabelRole::Hint))
{
    auto* side = new QWidget;
    side->setMinimumWidth(200);
    auto* layout = new QVBoxLayout(side);
    const auto addSection = [&](const QString& title, QWidget* content, int stretch) {
        layout->addWidget(zelt::createLabel(title, side, zelt::LabelRole::Heading));
        layout->addWidget(content, stretch);
    };
    addSection("项目浏览器", m_browser, 1);
    addSection("属性", m_properties, 0);
    addSection("操作", CreateContextPanel(commands), 0);

    addWidget(m_tabs);
    addWidget(side);
    setHandleWidth(1);
    setChildrenCollapsible(false);
    // The tabs, at index 0, take the extra width: when the window grows by 100 pixels, the views
    // gain them and the side column keeps its size.
    setStretchFactor(0, 1);
    setSizes({600, 240});
}

QWidget* DocumentPage::CreateContextPanel(const CommandMenus& commands)
{
    auto* panel = new QWidget;
    panel->setObjectName("contextPanel");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins({});
    layout->setSpacing(4);
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);
    for (const CommandAction* action : commands.GetActions()) {
        if (action->GetEntry().needs == Needs::Selection)
            layout->addWidget(commands.CreateButton(action->GetEntry().id));
    }
    return panel;
}

void DocumentPage::Update()
{
    m_tabs->UpdateTitles();
    m_browser->Update();
    m_properties->Update();

    const bool inAction = !tund::ActionStack::Get()->IsEmpty();
    m_hint->setText(inAction ? "按 Esc 结束当前操作。" : "单击或框选图元，按住 Ctrl 多选。右键拖动平移，滚轮缩放。");
    // With elements selected and no action under way, the hint gives its place to the command
    // buttons.
    m_hint->setVisible(inAction || tund::ISelection::Get()->GetElementIds().empty());
}

} // namespace host
