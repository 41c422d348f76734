/*
 * Keeps a tab with a canvas for the UI views that the manager opens, and follows its events when
 * they close or become current. The manager leads: tab changes made in answer to its events run
 * under m_mirroring and are not reported back, while a tab that a person picks is passed on to it.
 * A close button only asks for the closing, and the tab goes when the manager's event arrives.
 */
#include "ViewTabs.h"

#include "Commands/HostCommand.h"
#include "ViewCanvas.h"

#include <tund/HostEvents.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <tund/IUiDocumentViewManager.h>

#include <QScopedValueRollback>

namespace host {

ViewTabs::ViewTabs()
{
    setTabsClosable(true);
    setMovable(true);
    setMinimumWidth(240);

    using Events = tund::HostEvents;
    connect(Events::Get(), &Events::uiViewOpened, this, &ViewTabs::Add);
    connect(Events::Get(), &Events::uiViewAboutToClose, this, &ViewTabs::Remove);
    connect(Events::Get(), &Events::currentUiViewChanged, this, &ViewTabs::Show);
    connect(this, &QTabWidget::tabCloseRequested, this, &ViewTabs::RequestClose);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when no tab is left.
        if (!m_mirroring && index >= 0)
            tund::IUiDocumentViewManager::Get()->SetCurrentUiView(ViewAt(index));
    });
}

void ViewTabs::UpdateTitles()
{
    const bool severalDocuments = tund::IUiDocumentViewManager::Get()->GetAllUiDocuments().size() > 1;
    for (int index = 0; index < count(); ++index) {
        const tund::IModelView* view = ViewAt(index)->GetModelView();
        if (!view)
            continue;
        const std::wstring prefix = severalDocuments ? view->GetDocument()->GetName() + L" · " : L"";
        // A single ampersand in a tab's text would mark a shortcut key, so it is doubled.
        setTabText(index, QString::fromStdWString(prefix + view->GetName()).replace("&", "&&"));
    }
}

void ViewTabs::Add(tund::IUiView* view)
{
    // The first tab becomes current as it is added, which must not pass for a person's choice.
    const QScopedValueRollback mirroring(m_mirroring, true);
    addTab(new ViewCanvas(*view), {});
    UpdateTitles();
}

void ViewTabs::Remove(tund::IUiView* view)
{
    const QScopedValueRollback mirroring(m_mirroring, true);
    if (ViewCanvas* canvas = ViewCanvas::Of(*view)) {
        // Removing a tab does not delete its page. The canvas lets go of the view now and is
        // deleted later, as one of its own events may still be running.
        canvas->Detach();
        removeTab(indexOf(canvas));
        canvas->deleteLater();
    }
}

void ViewTabs::Show(tund::IUiView* view)
{
    const QScopedValueRollback mirroring(m_mirroring, true);
    if (ViewCanvas* canvas = view ? ViewCanvas::Of(*view) : nullptr)
        setCurrentWidget(canvas);
}

void ViewTabs::RequestClose(int index)
{
    tund::IUiDocumentViewManager* views = tund::IUiDocumentViewManager::Get();
    tund::IUiView* view = ViewAt(index);
    if (view->GetUiDocument()->GetAllUiViews().size() > 1)
        return views->CloseUiView(view);

    // The last view takes its document with it, by the command that asks about unsaved edits.
    views->SetCurrentUiView(view);
    // ShownDocument goes by the current view, so the view has to be made current first.
    RunCommand(IsWorkUnit(*ShownDocument()) ? L"veskCloseDatasetCommand" : L"joCloseProjectCmd");
}

tund::IUiView* ViewTabs::ViewAt(int index) const
{
    // Add is where the pages come from, so the cast to a canvas holds.
    return static_cast<ViewCanvas*>(widget(index))->GetView();
}

} // namespace host
