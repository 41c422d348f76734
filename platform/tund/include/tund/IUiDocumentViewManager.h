#pragma once

#include <tund/Camera.h>
#include <tund/ElementId.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tund {

class IDocument;
class IModelView;
class IUiDocument;

/// A window on a model view. Its camera is the window's own and is not saved.
class IUiView
{
public:
    IUiView(IUiDocument& uiDocument, const IModelView& modelView);

    IUiDocument* GetUiDocument() const { return &m_uiDocument; }
    ElementId GetModelViewId() const { return m_modelViewId; }

    /// Null while an open transaction has deleted the model view.
    IModelView* GetModelView() const;

    const Camera& GetCamera() const { return m_camera; }
    void SetCamera(const Camera& camera);

    /// The widget that the host paints the view in.
    QWidget* GetWindow() const { return m_window; }
    void SetWindow(QWidget* window) { m_window = window; }

private:
    IUiDocument& m_uiDocument;
    ElementId m_modelViewId;
    Camera m_camera;
    QPointer<QWidget> m_window;
};

/// A document that a person sees, with its views.
class IUiDocument
{
public:
    explicit IUiDocument(IDocument& document)
        : m_document(document)
    {}

    int GetId() const;
    IDocument* GetDocument() const { return &m_document; }
    std::vector<IUiView*> GetAllUiViews() const;

    /// Has the views painted again.
    void Refresh();

private:
    friend class IUiDocumentViewManager;

    IDocument& m_document;
    std::vector<std::unique_ptr<IUiView>> m_views;
};

/// Decides whether a UI document may be closed.
class IUiDocumentCloseStrategy
{
public:
    virtual ~IUiDocumentCloseStrategy() = default;
    virtual bool IsEnabled(const IUiDocument* uiDocument) const = 0;
    virtual bool Close(IUiDocument* uiDocument) const = 0;
};

/// Owns the UI documents. The host mirrors them as windows by following HostEvents.
class IUiDocumentViewManager
{
public:
    static IUiDocumentViewManager* Get();

    std::vector<IUiDocument*> GetAllUiDocuments() const;
    IUiDocument* GetUiDocument(int id) const;
    IUiDocument* GetCurrentUiDocument() const;
    IUiView* GetCurrentUiView() const { return m_currentView; }

    /// Shows the document in its first plan, or else its first view, and makes that current.
    IUiDocument* OpenUiDocument(IDocument* document);
    void SetCurrentUiDocument(IUiDocument* uiDocument);

    /// Closes the document too. A modified local document is asked about first; false when it stays.
    bool CloseUiDocument(int id);

    /// Null when either id is unknown. The new view is not made current.
    IUiView* CreateUiView(int uiDocumentId, ElementId modelViewId);
    void SetCurrentUiView(IUiView* view);
    void CloseUiView(IUiView* view);

private:
    friend class IDocumentManager;

    IUiDocumentViewManager();

    void Remove(int id);
    void RemoveView(IUiView* view);
    void CloseViewsOfDeletedModelViews(IDocument* document);
    IUiView* OpenDefaultView(IUiDocument& uiDocument);

    std::vector<std::unique_ptr<IUiDocument>> m_uiDocuments;
    IUiView* m_currentView = nullptr;
};

namespace UiDocumentViewUtils {
IDocument* GetCurrentDocument();

/// Saves a local document, asking for a file if it has none and telling of a failure. False when it
/// was not saved.
bool SaveLocalDocument(IDocument& document);
} // namespace UiDocumentViewUtils

} // namespace tund
