#include <vesk/Component.h>

#include <tund/Archive.h>

namespace vesk {

TUND_REGISTER_ELEMENT(Component);

Component::Component()
    : ElementOf(tund::UniIdentity())
{}

Component::Component(tund::UniIdentity category, std::wstring name, const tund::Box3d& box, tund::ElementId levelId)
    : ElementOf(std::move(category), std::move(name))
    , m_box(box)
{
    if (levelId.IsValid())
        SetOwnerIds({levelId});
}

bool Component::MoveBy(const tund::Vector3d& offset)
{
    Touch();
    m_box = {m_box.min + offset, m_box.max + offset};
    return true;
}

void Component::Serialize(tund::Archive& archive)
{
    IGenericElement::Serialize(archive);
    archive(m_box);
}

} // namespace vesk
