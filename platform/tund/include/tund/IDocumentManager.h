#pragma once

#include <tund/IDocument.h>

#include <QObject>

#include <algorithm>

namespace tund {

/// The handlers of one kind of event. A handler may remove itself, or another, while it is called.
template <class Handler>
class EventSource
{
public:
    void AddHandler(Handler* handler)
    {
        if (!Holds(handler))
            m_handlers.push_back(handler);
    }

    void RemoveHandler(Handler* handler)
    {
        m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
    }

    template <class Event>
    void Raise(const Event& event) const
    {
        for (Handler* handler : std::vector<Handler*>(m_handlers)) {
            if (Holds(handler))
                handler->On(event);
        }
    }

private:
    bool Holds(Handler* handler) const { return std::count(m_handlers.begin(), m_handlers.end(), handler) > 0; }

    std::vector<Handler*> m_handlers;
};

/// The document and its work-unit record can be read during both.
enum class DocumentEventType { Opened = 1, Closing = 4 };

struct DocumentEvent
{
    DocumentEventType type;
    IDocument* document;
};

class IDocumentEventHandler
{
public:
    virtual ~IDocumentEventHandler() = default;
    virtual void On(const DocumentEvent& event) = 0;
};

enum class ElementChangeKind { Deleted = 2 };

/// Raised for a user document just before elements go, by a deletion or an undo, not by a rollback.
struct IElementsChangeEvent
{
    ElementChangeKind GetChangeKind() const { return kind; }

    ElementChangeKind kind;
    std::vector<IElement*> elements;
};

class IElementsChangeEventHandler
{
public:
    virtual ~IElementsChangeEventHandler() = default;
    virtual void On(const IElementsChangeEvent& event) = 0;
};

/// Owns the open documents.
class IDocumentManager
{
public:
    static IDocumentManager* Get();

    std::vector<IDocument*> GetAllDocuments() const;

    /// The user document that was opened or whose view was activated last. It need not have a window.
    IDocument* GetCurrentDocument() const { return m_current; }
    void SetCurrentDocument(IDocument* document) { m_current = document; }

    /// Takes the document over and raises Opened. A user document becomes the current one.
    IDocument* OpenDocument(std::shared_ptr<IDocument> document, DocumentKind kind = DocumentKind::User);

    /// Closes the document and its window without asking, and raises Closing.
    bool CloseDocument(int runtimeId);
    void CloseCurrentDocument();
    void CloseAllDocuments();

    EventSource<IDocumentEventHandler>* GetDocumentEvent() { return &m_documentEvent; }
    EventSource<IElementsChangeEventHandler>* GetElementsChangeEvent() { return &m_elementsChangeEvent; }

private:
    std::vector<std::shared_ptr<IDocument>> m_documents;
    IDocument* m_current = nullptr;
    EventSource<IDocumentEventHandler> m_documentEvent;
    EventSource<IElementsChangeEventHandler> m_elementsChangeEvent;
};

} // namespace tund

Q_DECLARE_INTERFACE(tund::IElementsChangeEventHandler, "tund::IElementsChangeEventHandler")
