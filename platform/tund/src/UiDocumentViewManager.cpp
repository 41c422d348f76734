#include <tund/IUiDocumentViewManager.h>

#include <tund/FileSystem.h>
#include <tund/HostEvents.h>
#include <tund/IAction.h>
#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <tund/IModelView.h>
#include <tund/UiCommonDialog.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tund {
namespace {

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owners)
{
    std::vector<T*> pointers;
    for (const auto& owner : owners)
        pointers.push_back(owner.get());
    return pointers;
}

template <class T>
void Erase(std::vector<std::unique_ptr<T>>& owners, const T* object)
{
    owners.erase(std::find_if(owners.begin(), owners.end(), [&](const auto& owner) { return owner.get() == object; }));
}

bool MayDropOrHasSaved(IDocument& document)
{
    QMessageBox box(QMessageBox::Question, "关闭文档",
                    QString("“%1”有未保存的修改，是否保存？").arg(QString::fromStdWString(document.GetName())),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const QPushButton* save = box.addButton("保存", QMessageBox::AcceptRole);
    const QPushButton* drop = box.addButton("不保存", QMessageBox::DestructiveRole);
    box.addButton("取消", QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == drop ||
           (box.clickedButton() == save && UiDocumentViewUtils::SaveLocalDocument(document));
}

} // namespace

IUiView::IUiView(IUiDocument& uiDocument, const IModelView& modelView)
    : m_uiDocument(uiDocument)
    , m_modelViewId(modelView.GetElementId())
    , m_camera(modelView.GetCamera())
{}

IModelView* IUiView::GetModelView() const
{
    return m_uiDocument.GetDocument()->GetElement<IModelView>(m_modelViewId);
}

void IUiView::SetCamera(const Camera& camera)
{
    m_camera = camera;
    emit HostEvents::Get()->cameraChanged(this);
}

int IUiDocument::GetId() const
{
    return m_document.GetRuntimeId();
}

std::vector<IUiView*> IUiDocument::GetAllUiViews() const
{
    return Pointers(m_views);
}

void IUiDocument::Refresh()
{
    emit HostEvents::Get()->refreshRequested(this);
}

IUiDocumentViewManager::IUiDocumentViewManager()
{
    QObject::connect(HostEvents::Get(), &HostEvents::documentChanged,
                     [this](IDocument* document) { CloseViewsOfDeletedModelViews(document); });
}

IUiDocumentViewManager* IUiDocumentViewManager::Get()
{
    static IUiDocumentViewManager manager;
    return &manager;
}

std::vector<IUiDocument*> IUiDocumentViewManager::GetAllUiDocuments() const
{
    return Pointers(m_uiDocuments);
}

IUiDocument* IUiDocumentViewManager::GetUiDocument(int id) const
{
    for (const auto& uiDocument : m_uiDocuments) {
        if (uiDocument->GetId() == id)
            return uiDocument.get();
    }
    return nullptr;
}

IUiDocument* IUiDocumentViewManager::GetCurrentUiDocument() const
{
    return m_currentView ? m_currentView->GetUiDocument() : nullptr;
}

IUiDocument* IUiDocumentViewManager::OpenUiDocument(IDocument* document)
{
    IUiDocument* uiDocument = GetUiDocument(document->GetRuntimeId());
    if (!uiDocument) {
        uiDocument = m_uiDocuments.emplace_back(std::make_unique<IUiDocument>(*document)).get();
        OpenDefaultView(*uiDocument);
    }
    SetCurrentUiDocument(uiDocument);
    return uiDocument;
}

IUiView* IUiDocumentViewManager::OpenDefaultView(IUiDocument& uiDocument)
{
    IDocument* document = uiDocument.GetDocument();
    if (IModelView::GetAllModelViews(document).empty())
        NewNoltProjectDocumentInitializer().Initialize(*document);

    const std::vector<IModelView*> views = IModelView::GetAllModelViews(document);
    const auto plan = std::find_if(views.begin(), views.end(), [](const IModelView* view) {
        return view->GetViewTypeName() == ViewTypeNames::Plan;
    });
    return CreateUiView(uiDocument.GetId(), (plan != views.end() ? *plan : views.front())->GetElementId());
}

void IUiDocumentViewManager::SetCurrentUiDocument(IUiDocument* uiDocument)
{
    SetCurrentUiView(uiDocument == GetCurrentUiDocument() ? m_currentView : uiDocument->m_views.back().get());
}

bool IUiDocumentViewManager::CloseUiDocument(int id)
{
    const IUiDocument* uiDocument = GetUiDocument(id);
    if (!uiDocument)
        return false;
    IDocument* document = uiDocument->GetDocument();
    if (document->IsModified() && !IDatasetManager::Get()->GetDataset(document) && !MayDropOrHasSaved(*document))
        return false;
    return IDocumentManager::Get()->CloseDocument(id);
}

IUiView* IUiDocumentViewManager::CreateUiView(int uiDocumentId, ElementId modelViewId)
{
    IUiDocument* uiDocument = GetUiDocument(uiDocumentId);
    const auto* modelView = uiDocument ? uiDocument->GetDocument()->GetElement<IModelView>(modelViewId) : nullptr;
    if (!modelView)
        return nullptr;

    IUiView* view = uiDocument->m_views.emplace_back(std::make_unique<IUiView>(*uiDocument, *modelView)).get();
    emit HostEvents::Get()->uiViewOpened(view);
    return view;
}

void IUiDocumentViewManager::SetCurrentUiView(IUiView* view)
{
    const bool changes = view != m_currentView;
    if (changes)
        ActionStack::Get()->CancelAll();
    m_currentView = view;
    if (view)
        IDocumentManager::Get()->SetCurrentDocument(view->GetUiDocument()->GetDocument());
    if (changes)
        emit HostEvents::Get()->currentUiViewChanged(view);
}

void IUiDocumentViewManager::CloseUiView(IUiView* view)
{
    // A UI document always has a view: only closing the document takes the last one.
    IUiDocument& uiDocument = *view->GetUiDocument();
    if (uiDocument.m_views.size() == 1)
        OpenDefaultView(uiDocument);
    if (view == m_currentView) {
        const std::vector<IUiView*> views = uiDocument.GetAllUiViews();
        SetCurrentUiView(views.back() != view ? views.back() : views[views.size() - 2]);
    }
    RemoveView(view);
}

void IUiDocumentViewManager::CloseViewsOfDeletedModelViews(IDocument* document)
{
    const IUiDocument* uiDocument = GetUiDocument(document->GetRuntimeId());
    if (!uiDocument || document->HasOpenTransaction())
        return;
    for (IUiView* view : uiDocument->GetAllUiViews()) {
        if (!view->GetModelView()) {
            CloseUiView(view);
            return CloseViewsOfDeletedModelViews(document); // Closing one can open or close others.
        }
    }
}

void IUiDocumentViewManager::Remove(int id)
{
    IUiDocument* uiDocument = GetUiDocument(id);
    if (!uiDocument)
        return;

    const bool wasCurrent = uiDocument == GetCurrentUiDocument();
    if (wasCurrent)
        m_currentView = nullptr;
    for (IUiView* view : uiDocument->GetAllUiViews())
        RemoveView(view);
    Erase(m_uiDocuments, uiDocument);

    if (wasCurrent && !m_currentView && !m_uiDocuments.empty())
        SetCurrentUiDocument(m_uiDocuments.back().get());
    else if (wasCurrent)
        emit HostEvents::Get()->currentUiViewChanged(m_currentView);
}

void IUiDocumentViewManager::RemoveView(IUiView* view)
{
    emit HostEvents::Get()->uiViewAboutToClose(view);
    if (m_currentView == view)
        m_currentView = nullptr;
    Erase(view->GetUiDocument()->m_views, view);
}

IDocument* UiDocumentViewUtils::GetCurrentDocument()
{
    return IDocumentManager::Get()->GetCurrentDocument();
}

bool UiDocumentViewUtils::SaveLocalDocument(IDocument& document)
{
    std::wstring path = document.GetFilePath();
    if (path.empty()) {
        path = UiCommonDialog::ShowSaveFileDialog(L"保存文档", FileSystem::GetWorkingDirPath(), L"模型文档 (*.vesk)",
                                                  document.GetName() + L".vesk");
    }
    if (path.empty())
        return false;

    std::wstring reason;
    if (document.SaveAs(path, &reason))
        return true;
    UiCommonDialog::ShowMessageBox(L"保存失败", reason);
    return false;
}

} // namespace tund
