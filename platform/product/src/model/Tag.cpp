#include <vesk/VeskTagFilted.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>

namespace tag {

TUND_REGISTER_ELEMENT(IIndependentTag);

IIndependentTag* IIndependentTag::Create(const tund::IElement& target)
{
    const bool isLinked = dynamic_cast<const tund::ILinkElementProxy*>(&target) != nullptr;
    auto* tag = target.GetDocument()->CreateElement<IIndependentTag>(target.GetElementId());
    tag->SetOwnerIds(isLinked ? target.GetOwnerIds() : std::vector{target.GetElementId()});
    tag->UpdateText();
    return tag;
}

IIndependentTag::IIndependentTag(tund::ElementId targetId)
    : ElementOf(Category)
    , m_targetId(targetId)
{}

void IIndependentTag::UpdateText()
{
    if (const tund::IElement* target = GetDocument()->GetElement(m_targetId))
        SetName(target->GetName());
}

void IIndependentTag::Draw(tund::Canvas& canvas) const
{
    const tund::IElement* target = GetDocument()->GetElement(m_targetId);
    if (!target || !canvas.Shows(*target))
        return;
    const tund::Vector3d anchor = target->GetBoundingBox().GetCenter();
    const tund::Vector3d label = anchor + tund::Vector3d{700, 700, 700};
    canvas.Add(tund::Shape::Kind::Polyline, {anchor, label});
    canvas.Add(tund::Shape::Kind::Label, {label}, GetName());
}

void IIndependentTag::Serialize(tund::Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_targetId);
}

} // namespace tag

namespace vesk {

std::vector<tag::IIndependentTag*> VeskTagFilted::CollectedTagInstances(const tund::IDocument& document)
{
    return document.GetElementsByCategory<tag::IIndependentTag>(tag::IIndependentTag::Category);
}

std::vector<VeskTagFilted::TagOnProxy>
VeskTagFilted::CollectedTagInstancesTargProxyElement(const tund::IDocument& document)
{
    std::vector<TagOnProxy> tags;
    for (tag::IIndependentTag* tag : CollectedTagInstances(document)) {
        if (const auto* proxy = document.GetElement<tund::ILinkElementProxy>(tag->GetTargetId()))
            tags.push_back({tag, proxy});
    }
    return tags;
}

} // namespace vesk
