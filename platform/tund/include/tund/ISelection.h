#pragma once

#include <tund/ElementId.h>

#include <vector>

namespace tund {

/// Elements of the current document, in the order in which they were added. Elements leave when they
/// are deleted, and all do when another document becomes current.
class ElementSet
{
public:
    const std::vector<ElementId>& GetElementIds() const { return m_ids; }
    bool Contains(ElementId id) const;
    void Set(std::vector<ElementId> ids);
    void Add(ElementId id);
    void Clear() { Set({}); }

protected:
    ElementSet();

private:
    std::vector<ElementId> m_ids;
    int m_documentId = 0;
};

class ISelection : public ElementSet
{
public:
    static ISelection* Get();
};

/// What is drawn emphasised without being selected.
class IHighlights : public ElementSet
{
public:
    static IHighlights* Get();
};

} // namespace tund
