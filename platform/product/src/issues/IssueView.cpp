/*
 * Creates views whose camera stands at the elevation of a level, and marks the elements whose ids
 * were handed to the view.
 */
#include <yel/IIssueView.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <yel/ILevel.h>

namespace yel {

TUND_REGISTER_ELEMENT(IIssueView);

IIssueView* IIssueView::Create(const IssueViewInput& input)
{
    // A missing document and an unknown level end alike: null is returned and no element is
    // created.
    const ILevel* level = input.document ? LevelUtils::GetLevelById(input.document, input.levelId) : nullptr;
    if (!level)
        return nullptr;
    const auto camera = tund::Camera::Looking(input.direction, input.up, {0, 0, level->GetElevation()});
    auto* view = input.document->CreateElement<IIssueView>(input.name, camera);
    view->SetOwnerIds({input.levelId});
    return view;
}

IIssueView::IIssueView(std::wstring name, const tund::Camera& camera)
    : ElementOf(TypeName, std::move(name), camera)
{}

void IIssueView::SetElementIds(std::vector<tund::ElementId> ids)
{
    // An equal list returns before Touch, so the view does not count as changed.
    if (ids == m_elementIds)
        return;
    Touch();
    m_elementIds = std::move(ids);
}

void IIssueView::AdjustStyle(const tund::IElement& element, tund::DrawStyle& style) const
{
    IModelView::AdjustStyle(element, style);
    // Set after the base class has adjusted the style, so the id list alone decides the mark, and
    // an element not listed loses it.
    style.marked = std::count(m_elementIds.begin(), m_elementIds.end(), element.GetElementId()) > 0;
}

void IIssueView::Serialize(tund::Archive& archive)
{
    IModelView::Serialize(archive);
    archive(m_elementIds);
}

} // namespace yel
