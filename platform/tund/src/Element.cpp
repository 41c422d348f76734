/*
 * Holds the state that elements have in common and a registry of factories that creates elements
 * from a class id. Setters call Touch before they write, which lets the document's ElementTable
 * keep the old value for undo. Status objects work directly on the fields of their element. An
 * element that belongs to no document changes without any record.
 */
#include <tund/IElement.h>

#include "ElementTable.h"

#include <tund/Archive.h>
#include <tund/Canvas.h>

namespace tund {
namespace {

int Bit(ElementRight right)
{
    return 1 << static_cast<int>(right);
}

std::unordered_map<std::string, ElementClassRegistration::Factory>& Factories()
{
    // A function-local static is built on first use, so registrations that run during static
    // initialization find it ready whatever their order.
    static std::unordered_map<std::string, ElementClassRegistration::Factory> factories;
    return factories;
}

} // namespace

bool IElementStatus::IsVisible() const
{
    return m_element.m_visible;
}

void IElementStatus::SetIsVisible(bool visible)
{
    if (visible == IsVisible())
        return;
    m_element.Touch();
    m_element.m_visible = visible;
}

bool IElementStatus::HasRight(ElementRight right) const
{
    // The mask stores what is withheld, so a mask of 0 grants every right.
    return (m_element.m_withheldRights & Bit(right)) == 0;
}

void IElementStatus::SetRight(ElementRight right, bool granted)
{
    if (granted == HasRight(right))
        return;
    m_element.Touch();
    // Flipping is enough, because the early return above has shown that the bit differs from the
    // wanted state.
    m_element.m_withheldRights ^= Bit(right);
}

IElement::IElement(UniIdentity category, std::wstring name)
    : m_category(std::move(category))
    , m_name(std::move(name))
{}

void IElement::SetName(const std::wstring& name)
{
    if (name == m_name)
        return;
    Touch();
    m_name = name;
}

void IElement::SetOwnerIds(std::vector<ElementId> ownerIds)
{
    Touch();
    const auto change = [&] { m_ownerIds = std::move(ownerIds); };
    // The table's owner index is keyed by these ids, so an attached element changes them inside
    // Reindex; otherwise lookups by owner would go stale.
    m_document ? ElementTable::Of(*m_document).Reindex(*this, change) : change();
}

std::optional<std::wstring> IElement::GetParameter(const std::wstring& key) const
{
    const auto parameter = m_parameters.find(key);
    return parameter == m_parameters.end() ? std::nullopt : std::optional(parameter->second);
}

void IElement::SetParameter(const std::wstring& key, const std::wstring& value)
{
    Touch();
    m_parameters[key] = value;
}

std::wstring IElement::GetDeletionRefusal() const
{
    return GetStatus().CanBeDeleted() ? std::wstring() : L"“" + m_name + L"”不允许删除";
}

void IElement::Draw(Canvas& canvas) const
{
    canvas.AddBox(GetBoundingBox());
}

bool IElement::Move(const Vector3d& offset)
{
    // The right is checked first, so MoveBy does not run for an element that may not move.
    return GetStatus().HasRight(ElementRight::Move) && MoveBy(offset);
}

bool IElement::MoveBy(const Vector3d&)
{
    return false;
}

void IElement::Serialize(Archive& archive)
{
    // The id is left out here, because ElementTable writes and reads it separately.
    archive(m_category, m_name, m_ownerIds, m_parameters, m_visible, m_withheldRights);
}

// Must run before the change, as it copies the element as it is now.
void IElement::Touch()
{
    if (m_document)
        ElementTable::Of(*m_document).KeepEarlierValue(*this);
}

void IGenericElement::SetDeletionComponent(IElementDeletionComponent component)
{
    Touch();
    m_deletion = std::move(component);
}

std::wstring IGenericElement::GetDeletionRefusal() const
{
    // A refusal text set on the component wins; an empty one falls back to the check of the base
    // class.
    return m_deletion.refusal.empty() ? IElement::GetDeletionRefusal() : m_deletion.refusal;
}

void IGenericElement::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_deletion.refusal);
}

ElementClassRegistration::ElementClassRegistration(const char* classId, Factory factory)
{
    Factories()[classId] = factory;
}

std::unique_ptr<IElement> CreateElementOfClass(const std::string& classId)
{
    const auto factory = Factories().find(classId);
    return factory == Factories().end() ? nullptr : factory->second();
}

} // namespace tund
