#pragma once

#include <tund/IElement.h>

namespace tund {

/// Offers one model view to those who link the work unit. It goes when that view goes.
class ILinkModelView : public ElementOf<ILinkModelView>
{
public:
    static constexpr char ClassName[] = "LinkModelView";

    static std::vector<ILinkModelView*> GetAll(const IDocument& document);

    explicit ILinkModelView(std::wstring name = {}, ElementId sourceViewId = {});

    ElementId GetSourceModelViewId() const;
};

/// A handle on the link model views of a document.
class ILinkModelViewManager
{
public:
    explicit ILinkModelViewManager(IDocument& document)
        : m_document(document)
    {}

    std::vector<ILinkModelView*> GetLinkModelViews() const { return ILinkModelView::GetAll(m_document); }

    /// The one that was made from that model view, or null.
    ILinkModelView* GetLinkModelView(ElementId modelViewId) const;

    /// Does nothing when the id names no model view, or one that has its link model view.
    void CreateLinkModelView(ElementId modelViewId);
    void RemoveAllLinkModelViews();

private:
    IDocument& m_document;
};

} // namespace tund
