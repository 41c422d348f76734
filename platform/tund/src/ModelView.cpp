/*
 * Holds the stored state of a model view and renders its document into a list of shapes. Render
 * walks the elements, skips those that Canvas::Shows rejects and lets each of the others draw
 * itself. The canvas stamps every shape added through Add with the current element ID, transform
 * and style, so Render sets these anew before each Draw.
 */
#include <tund/IModelView.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/IVisibilityFilter.h>
#include <tund/Snapper.h>

namespace tund {

TUND_REGISTER_ELEMENT(IModelView);

std::vector<IModelView*> IModelView::GetAllModelViews(const IDocument* document)
{
    return document->GetElementsByCategory<IModelView>(BuiltInCategoryUniIdentities::BICU_MODEL_VIEW);
}

std::vector<ElementId> IModelView::GetAllModelViewIds(const IDocument* document)
{
    std::vector<ElementId> ids;
    for (const IModelView* view : GetAllModelViews(document))
        ids.push_back(view->GetElementId());
    return ids;
}

IModelView::IModelView(std::wstring typeName, std::wstring name, const Camera& camera)
    : ElementOf(BuiltInCategoryUniIdentities::BICU_MODEL_VIEW, std::move(name))
    , m_typeName(std::move(typeName))
    , m_camera(camera)
{}

bool IModelView::HasPlane() const
{
    return m_typeName == ViewTypeNames::Plan || m_typeName == ViewTypeNames::Elevation ||
           m_typeName == ViewTypeNames::Section;
}

void IModelView::SetExcludedFromUpload(bool excluded)
{
    Touch();
    m_excludedFromUpload = excluded;
}

void IModelView::AddToUnderlay(ElementId id)
{
    // Returns before Touch, so a repeated call does not touch the view.
    if (IsInUnderlay(id))
        return;
    Touch();
    m_underlay.insert(id);
}

void IModelView::RemoveFromUnderlay(ElementId id)
{
    if (!IsInUnderlay(id))
        return;
    Touch();
    m_underlay.erase(id);
}

bool IModelView::Shows(const IElement&) const
{
    // The view itself rules nothing out; status and filters are checked in Canvas::Shows.
    return true;
}

void IModelView::AdjustStyle(const IElement& element, DrawStyle& style) const
{
    // Assigns the flag outright, so it has to run before an element's Draw, where a link proxy may
    // add its own fading.
    style.faded = IsInUnderlay(element.GetElementId());
}

void IModelView::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_typeName, m_camera, m_excludedFromUpload, m_underlay);
}

std::vector<Shape> Canvas::Render(const IModelView& view)
{
    Canvas canvas(view);
    for (const IElement* element : view.GetDocument()->GetAllElements()) {
        if (!canvas.Shows(*element))
            continue;
        canvas.m_elementId = element->GetElementId();
        // A link proxy changes both style and transform while drawing; without the reset they
        // would carry over to the next element.
        canvas.m_style = {};
        canvas.m_transform.reset();
        view.AdjustStyle(*element, canvas.m_style);
        element->Draw(canvas);
    }
    // The snap mark is added directly and not through Add, so the last element's ID, transform and
    // style do not reach it.
    if (const std::optional<Vector3d>& snap = ISnapRender::Get()->GetShownPoint())
        canvas.m_shapes.push_back({Shape::Kind::Label, ElementId::InvalidID, {*snap}, L"＋", {}});
    // A member is not moved implicitly on return, so the explicit move saves copying the shapes.
    return std::move(canvas.m_shapes);
}

Canvas::Canvas(const IModelView& view)
    : m_view(view)
    , m_filters(view.GetDocument()->GetElementsByCategory<const IVisibilityFilter>(IVisibilityFilter::Category))
{}

// All checks must pass, and a single filter that hides the element is enough to drop it. A link
// proxy must also be shown by the linked view, if there is one.
bool Canvas::Shows(const IElement& element) const
{
    if (!element.GetStatus().IsVisible() || !m_view.Shows(element))
        return false;
    if (const auto* proxy = dynamic_cast<const ILinkElementProxy*>(&element); proxy && !proxy->IsShownIn(m_view))
        return false;
    const auto hides = [&](const IVisibilityFilter* filter) { return filter->Hides(m_view.GetElementId(), element); };
    return std::none_of(m_filters.begin(), m_filters.end(), hides);
}

void Canvas::Add(Shape::Kind kind, std::vector<Vector3d> points, std::wstring text)
{
    // Points are converted at this moment, so a transform set later leaves shapes already added as
    // they are.
    if (m_transform) {
        for (Vector3d& point : points)
            point = Vector3dUtils::TransformPoint(point, *m_transform);
    }
    m_shapes.push_back({kind, m_elementId, std::move(points), std::move(text), m_style});
}

void Canvas::AddBox(const Box3d& box)
{
    if (box.IsEmpty())
        return;
    const auto corners = box.GetCorners();
    Add(Shape::Kind::Box, {corners.begin(), corners.end()});
}

} // namespace tund
