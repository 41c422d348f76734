/*
 * Stores a document's elements by id, with indexes by category and owner, and records changes so
 * that they can be rolled back or undone. Each change is noted in the innermost open scope through
 * NoteChange. Committing an inner scope merges it into the one around it, and committing the
 * outermost makes it an undo step. Rollback and undo both go through Revert. Attach and Detach
 * keep the indexes in step with the main map, so elements should enter and leave only through
 * them.
 */
#include "ElementTable.h"

#include <tund/Archive.h>
#include <tund/HostEvents.h>
#include <tund/IDocumentManager.h>

#include <algorithm>
#include <unordered_set>

namespace tund {
namespace {

/// Far above any real id, and far enough below the limit that counting on cannot overflow.
constexpr std::int64_t HighestPlausibleId = std::int64_t(1) << 53;

// Returns a copy in ascending id order, so a caller may change the table while going through the
// result. An unknown key gives an empty list.
template <class Indexes, class Key>
std::vector<IElement*> Lookup(const Indexes& indexes, const Key& key)
{
    std::vector<IElement*> elements;
    if (const auto index = indexes.find(key); index != indexes.end()) {
        elements.reserve(index->second.size());
        for (const auto& [id, element] : index->second)
            elements.push_back(element);
    }
    return elements;
}

bool IsTransient(const IElement* element)
{
    return element->IsTransient();
}

} // namespace

IElement* ElementTable::Find(ElementId id) const
{
    const auto entry = m_elements.find(id);
    return entry == m_elements.end() ? nullptr : entry->second.get();
}

// Merges the category indexes, each already sorted by id, into one ascending list. Categories
// holding ids 1, 4 and 2, 3 give 1, 2, 3, 4. Write depends on this order, because Read rejects ids
// that do not rise.
std::vector<IElement*> ElementTable::FindAll() const
{
    std::vector<std::pair<ElementId, IElement*>> entries;
    entries.reserve(m_elements.size());
    for (const auto& [category, index] : m_byCategory) {
        const auto added = entries.insert(entries.end(), index.begin(), index.end());
        std::inplace_merge(entries.begin(), added, entries.end());
    }

    std::vector<IElement*> elements;
    elements.reserve(entries.size());
    for (const auto& [id, element] : entries)
        elements.push_back(element);
    return elements;
}

std::vector<IElement*> ElementTable::FindByCategory(const UniIdentity& category) const
{
    return Lookup(m_byCategory, category);
}

std::vector<IElement*> ElementTable::FindByOwner(ElementId ownerId) const
{
    return Lookup(m_byOwner, ownerId);
}

IElement* ElementTable::Add(std::unique_ptr<IElement> element)
{
    // The id is set before Attach, which uses it as the key in the map and the indexes.
    element->m_id = ElementId(m_nextId++);
    IElement* added = Attach(std::move(element));
    if (Change* change = NoteChange(*added))
        change->created = true;
    return added;
}

void ElementTable::Remove(const std::vector<ElementId>& ids)
{
    std::vector<IElement*> doomed;
    // Keeps an element from being listed twice when ids repeat, when it has several doomed owners
    // or when ownership runs in a circle.
    std::unordered_set<ElementId> seen;
    const auto doom = [&](IElement* element) {
        if (element && seen.insert(element->m_id).second)
            doomed.push_back(element);
    };
    for (ElementId id : ids)
        doom(Find(id));
    // The list grows while it is walked, hence the index instead of an iterator. If 1 owns 2 and 2
    // owns 3, removing 1 appends 2, then 3.
    for (size_t next = 0; next < doomed.size(); ++next) {
        for (IElement* owned : FindByOwner(doomed[next]->m_id))
            doom(owned);
    }

    // Listeners are told before anything is detached, so they can still look the elements up.
    AnnounceDeletion(doomed);
    for (IElement* element : doomed) {
        std::unique_ptr<IElement> removed = Detach(element->m_id);
        // With a scope open, the object itself moves into the change and lives on. Otherwise it is
        // destroyed at the end of this pass.
        if (Change* change = NoteChange(*removed))
            change->removed = std::move(removed);
    }
}

void ElementTable::KeepEarlierValue(IElement& element)
{
    // Skips an element that is not the one stored under its id, such as one that has already been
    // detached.
    if (Find(element.m_id) != &element)
        return;
    Change* change = NoteChange(element);
    // Only the first value in a scope matters, since rollback returns to the scope's start. A
    // created element needs none, because rollback removes it.
    if (change && !change->created && !change->earlierValue)
        change->earlierValue = element.Clone();
}

void ElementTable::Reindex(IElement& element, const std::function<void()>& change)
{
    if (Find(element.m_id) != &element)
        return change();
    // The element leaves the indexes under its old keys and returns under the new ones. Changing
    // it first would leave the old entries behind.
    RemoveFromIndexes(element);
    change();
    AddToIndexes(element);
}

// Transient elements are not recorded and do not mark the document as modified. With no scope
// open, a change marks the document at once but cannot be undone.
ElementTable::Change* ElementTable::NoteChange(const IElement& element)
{
    if (element.IsTransient())
        return nullptr;
    if (!m_scopes.empty())
        return &m_scopes.back().changes[element.m_id];
    m_document.m_modified = true;
    return nullptr;
}

int ElementTable::BeginScope(const std::wstring& name)
{
    m_scopes.push_back({++m_lastScopeId, name, {}});
    return m_lastScopeId;
}

bool ElementTable::IsOpen(int scopeId) const
{
    return std::any_of(m_scopes.begin(), m_scopes.end(), [&](const Scope& scope) { return scope.id == scopeId; });
}

void ElementTable::CommitInnermostScope()
{
    // Needs at least one open scope, as back() on an empty vector is undefined.
    Scope scope = std::move(m_scopes.back());
    m_scopes.pop_back();
    if (scope.changes.empty())
        return;

    if (m_scopes.empty()) {
        m_history.push_back(std::move(scope));
        m_document.m_modified = true;
        emit HostEvents::Get()->documentChanged(&m_document);
        return;
    }
    for (auto& [id, change] : scope.changes) {
        // An entry already in the outer scope keeps its earlier value, which is the older one. If
        // a name goes from A to B in the outer scope and from B to C in the inner one, rolling
        // back the outer scope must restore A.
        const auto [outer, isFirstChange] = m_scopes.back().changes.try_emplace(id, std::move(change));
        if (!isFirstChange && change.removed) // NOLINT(bugprone-use-after-move): moved only when first
            outer->second.removed = std::move(change.removed);
    }
}

void ElementTable::RollbackScope(int scopeId)
{
    // Scopes are reverted from the innermost outwards, so each finds the state in which it ended.
    // An id that is not open reverts nothing, but the signal is still sent.
    while (IsOpen(scopeId)) {
        Revert(m_scopes.back());
        m_scopes.pop_back();
    }
    emit HostEvents::Get()->documentChanged(&m_document);
}

std::vector<std::wstring> ElementTable::GetUndoNames() const
{
    std::vector<std::wstring> names;
    for (const Scope& step : m_history)
        names.push_back(step.name);
    return names;
}

bool ElementTable::Undo()
{
    // Undo is refused while a scope is open, because the state may then differ from the one in
    // which the last step ended.
    if (m_history.empty() || !m_scopes.empty())
        return false;

    Scope step = std::move(m_history.back());
    m_history.pop_back();
    std::vector<IElement*> created;
    for (const auto& [id, change] : step.changes) {
        // Undoing a creation is a deletion, so it is announced as one. An element created and
        // removed within the same step is no longer found and is left out.
        if (IElement* element = change.created ? Find(id) : nullptr)
            created.push_back(element);
    }
    AnnounceDeletion(std::move(created));

    Revert(step);
    m_document.m_modified = true;
    emit HostEvents::Get()->documentChanged(&m_document);
    return true;
}

void ElementTable::Revert(Scope& scope)
{
    for (auto& [id, change] : scope.changes) {
        if (change.created) {
            // The returned pointer is dropped, which destroys the element. If it was already
            // removed, Detach finds nothing and the object dies with the scope.
            Detach(id);
            continue;
        }
        // A removed element comes back as the same object, with the value it had on removal. An
        // earlier value, if kept, is then assigned over it.
        IElement* element = change.removed ? Attach(std::move(change.removed)) : Find(id);
        const IElement* earlier = change.earlierValue.get();
        if (!element || !earlier)
            continue;
        // Equal category and owners mean equal index keys, so the cheaper plain assignment will
        // do.
        if (element->m_category == earlier->m_category && element->m_ownerIds == earlier->m_ownerIds)
            element->Assign(*earlier);
        else
            Reindex(*element, [&] { element->Assign(*earlier); });
    }
}

void ElementTable::AnnounceDeletion(std::vector<IElement*> elements) const
{
    elements.erase(std::remove_if(elements.begin(), elements.end(), IsTransient), elements.end());
    if (m_document.IsUserDocument() && !elements.empty()) {
        const IElementsChangeEvent event{ElementChangeKind::Deleted, std::move(elements)};
        IDocumentManager::Get()->GetElementsChangeEvent()->Raise(event);
    }
}

IElement* ElementTable::Attach(std::unique_ptr<IElement> element)
{
    IElement* attached = element.get();
    attached->m_document = &m_document;
    AddToIndexes(*attached);
    m_elements.emplace(attached->m_id, std::move(element));
    return attached;
}

std::unique_ptr<IElement> ElementTable::Detach(ElementId id)
{
    // Extracting the node keeps the element alive while its index entries are erased.
    auto entry = m_elements.extract(id);
    if (!entry)
        return nullptr;
    RemoveFromIndexes(*entry.mapped());
    return std::move(entry.mapped());
}

void ElementTable::AddToIndexes(IElement& element)
{
    // The hint makes insertion cheap when ids rise, as they do in Add and Read. Other orders still
    // land correctly, and an owner listed twice gives one entry.
    const auto add = [&](Index& index) { index.emplace_hint(index.end(), element.m_id, &element); };
    add(m_byCategory[element.m_category]);
    for (ElementId ownerId : element.m_ownerIds)
        add(m_byOwner[ownerId]);
}

void ElementTable::RemoveFromIndexes(const IElement& element)
{
    m_byCategory[element.m_category].erase(element.m_id);
    for (ElementId ownerId : element.m_ownerIds)
        m_byOwner[ownerId].erase(element.m_id);
}

void ElementTable::Write(Archive& archive) const
{
    std::vector<IElement*> elements = FindAll();
    elements.erase(std::remove_if(elements.begin(), elements.end(), IsTransient), elements.end());

    // The next id is saved too, so the ids of deleted elements are not handed out again after
    // loading. The archive gets a local copy because the member is const here.
    std::int64_t nextId = m_nextId;
    archive(nextId);
    archive.Count(elements.size());
    for (IElement* element : elements) {
        std::string classId = element->GetClassId();
        archive(classId, element->m_id, *element);
    }
}

// Elements enter through Attach without NoteChange, so loading neither marks the document as
// modified nor leaves an undo step.
void ElementTable::Read(Archive& archive)
{
    archive(m_nextId);
    if (m_nextId < 1 || m_nextId > HighestPlausibleId)
        return archive.Fail();

    ElementId previous(0);
    for (size_t remaining = archive.Count(0); remaining > 0 && !archive.HasFailed(); --remaining) {
        std::string classId;
        ElementId id;
        archive(classId, id);
        std::unique_ptr<IElement> element = CreateElementOfClass(classId);
        // Ids must rise strictly and stay below the next id, which rules out duplicates and later
        // clashes. With a next id of 10, the ids 3, 7 pass, while 7, 7 or a 10 fail.
        if (!element || !(previous < id && id < ElementId(m_nextId)))
            return archive.Fail();
        archive(*element);
        element->m_id = previous = id;
        Attach(std::move(element));
    }
}

} // namespace tund
