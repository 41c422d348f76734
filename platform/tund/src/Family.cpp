/*
 * Defines the element that ties a family's name to the component it comes from. Families are found
 * through their built-in category, which the constructor sets, and their component is saved with
 * them.
 */
#include <tund/IFamily.h>

#include <tund/Archive.h>
#include <tund/IDocument.h>

namespace tund {

TUND_REGISTER_ELEMENT(IFamily);

std::vector<IFamily*> IFamily::GetAllFamilies(const IDocument* document)
{
    return document->GetElementsByCategory<IFamily>(BuiltInCategoryUniIdentities::BICU_FAMILY);
}

IFamily::IFamily()
    : IFamily({}, {})
{}

IFamily::IFamily(std::wstring name, Component component)
    : ElementOf(BuiltInCategoryUniIdentities::BICU_FAMILY, std::move(name))
    , m_component(std::move(component))
{}

void IFamily::SetComponent(Component component)
{
    // Comes before the assignment so that undo keeps the old component.
    Touch();
    m_component = std::move(component);
}

void IFamily::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_component.id, m_component.version, m_component.categoryKey);
}

} // namespace tund
