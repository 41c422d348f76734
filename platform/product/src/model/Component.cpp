/*
 * Models a building part as a box that can be moved, stored and drawn, either as the box itself
 * or, for pipes, as a single centre line. Colour and the choice of shape come from the document's
 * specialty settings.
 */
#include <vesk/Component.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <vesk/SpecialtySettings.h>

namespace vesk {
namespace {

/// The line through the middle of the box, along its longest side.
std::vector<tund::Vector3d> AxisOf(const tund::Box3d& box)
{
    const tund::Vector3d size = box.max - box.min;
    // Comparing with == is exact here, because longest is a copy of one of the three sizes. On a
    // tie x comes before y, and y before z. A box of 200 by 3000 by 200 gives a 3000 long line
    // along y.
    const double longest = std::max({size.x, size.y, size.z});
    const tund::Vector3d along = size.x == longest   ? tund::Vector3d{longest, 0, 0}
                                 : size.y == longest ? tund::Vector3d{0, longest, 0}
                                                     : tund::Vector3d{0, 0, longest};
    return {box.GetCenter() - along * 0.5, box.GetCenter() + along * 0.5};
}

} // namespace

TUND_REGISTER_ELEMENT(Component);

Component::Component()
    : ElementOf(tund::UniIdentity())
{}

Component::Component(tund::UniIdentity category, std::wstring name, const tund::Box3d& box, tund::ElementId levelId)
    : ElementOf(std::move(category), std::move(name))
    , m_box(box)
{
    // Without a valid level the component simply has no owner.
    if (levelId.IsValid())
        SetOwnerIds({levelId});
}

bool Component::MoveBy(const tund::Vector3d& offset)
{
    Touch();
    m_box = {m_box.min + offset, m_box.max + offset};
    return true;
}

void Component::Draw(tund::Canvas& canvas) const
{
    const SpecialtySettings* settings = SpecialtySettings::Get(GetDocument());
    // Only fills a gap, so a colour set on the canvas before this call is kept.
    if (settings && !canvas.Style().lineColor)
        canvas.Style().lineColor = settings->GetColorOf(*this);

    // Without settings, a pipe is drawn as a box too.
    if (settings && !settings->GetValues().contourLines && GetCategory().GetGuidString() == L"Pipe")
        canvas.Add(tund::Shape::Kind::Polyline, AxisOf(m_box));
    else
        canvas.AddBox(m_box);
}

void Component::Serialize(tund::Archive& archive)
{
    IGenericElement::Serialize(archive);
    archive(m_box);
}

} // namespace vesk
