#pragma once

#include <tund/IDocument.h>

#include <map>
#include <set>
#include <unordered_map>

namespace tund {

/// The elements of a document, their indexes and their history. A scope (an open transaction or
/// group) keeps the earlier value of each element that it touches, so ending or undoing it costs
/// what it changed.
class ElementTable
{
public:
    static ElementTable& Of(const IDocument& document) { return *document.m_elements; }

    explicit ElementTable(IDocument& document)
        : m_document(document)
    {}

    IElement* Find(ElementId id) const;
    std::vector<IElement*> FindAll() const;
    std::vector<IElement*> FindByCategory(const UniIdentity& category) const;
    std::vector<IElement*> FindByOwner(ElementId ownerId) const;

    IElement* Add(std::unique_ptr<IElement> element);

    /// Removes the elements and all that they own.
    void Remove(const std::vector<ElementId>& ids);
    void KeepEarlierValue(IElement& element);

    /// Runs a change of an element's category or owners.
    void Reindex(IElement& element, const std::function<void()>& change);

    int BeginScope(const std::wstring& name);
    bool IsOpen(int scopeId) const;
    int GetInnermostScope() const { return m_scopes.empty() ? 0 : m_scopes.back().id; }
    void CommitInnermostScope();

    /// Scopes inside it are rolled back too.
    void RollbackScope(int scopeId);

    std::vector<std::wstring> GetUndoNames() const;
    bool Undo();
    void ClearHistory() { m_history.clear(); }

    void Write(Archive& archive) const;
    void Read(Archive& archive);

private:
    struct Change
    {
        bool created = false;
        std::unique_ptr<IElement> earlierValue;
        std::unique_ptr<IElement> removed; ///< The object itself, so that pointers to it outlast a rollback.
    };

    struct Scope
    {
        int id;
        std::wstring name;
        std::unordered_map<ElementId, Change> changes;
    };

    /// Where to note a change of the element; null when it is not to be undone.
    Change* NoteChange(const IElement& element);
    void Revert(Scope& scope);
    void AnnounceDeletion(std::vector<IElement*> elements) const;

    IElement* Attach(std::unique_ptr<IElement> element);
    std::unique_ptr<IElement> Detach(ElementId id);
    void AddToIndexes(IElement& element);
    void RemoveFromIndexes(const IElement& element);

    using Index = std::map<ElementId, IElement*>;

    IDocument& m_document;
    std::unordered_map<ElementId, std::unique_ptr<IElement>> m_elements;
    std::map<UniIdentity, Index> m_byCategory;
    std::unordered_map<ElementId, Index> m_byOwner;
    std::int64_t m_nextId = 1;
    std::vector<Scope> m_scopes;
    std::vector<Scope> m_history;
    int m_lastScopeId = 0;
};

/// Null for a class that nobody has registered.
std::unique_ptr<IElement> CreateElementOfClass(const std::string& classId);

} // namespace tund
