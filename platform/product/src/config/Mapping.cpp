/*
 * Keeps a document element that owns a list of items, each tying an id from the project to a local
 * element and noting the versions it was last brought to. Create supplies the mapping,
 * AddProjectMappingItem attaches items to it, and lookups walk the elements it owns rather than a
 * list of its own. Coordinate items and items for linked datasets share the base class, and
 * therefore one space of item ids.
 */
#include <vesk/CollaborationProjectMapping.h>

#include <tund/Archive.h>
#include <tund/IDocument.h>

namespace vesk {
namespace {

const tund::UniIdentity MappingCategory{L"ProjectMapping"};
const tund::UniIdentity ItemCategory{L"ProjectMappingItem"};

// A null document and one without a mapping both give null. The const and writable getters share
// this lookup, as FindItem is shared further down.
CollaborationProjectMapping* FindMapping(const tund::IDocument* document)
{
    if (!document)
        return nullptr;
    const auto mappings = document->GetElementsByCategory<CollaborationProjectMapping>(MappingCategory);
    return mappings.empty() ? nullptr : mappings.front();
}

// Searches items of both kinds, so an id finds its item whether it names a coordinate or a
// dataset.
ProjectMappingItem* FindItem(const CollaborationProjectMapping& mapping, const std::wstring& itemId)
{
    for (auto* item : mapping.GetDocument()->GetOwnedElements<ProjectMappingItem>(mapping.GetElementId())) {
        if (item->GetItemId() == itemId)
            return item;
    }
    return nullptr;
}

} // namespace

TUND_REGISTER_ELEMENT(CollaborationProjectMapping);
TUND_REGISTER_ELEMENT(ProjectCoordinateMappingItem);
TUND_REGISTER_ELEMENT(LinkedDatasetProjectCoordinateMappingItem);

ProjectMappingItem::ProjectMappingItem(std::wstring itemId, tund::ElementId localElementId)
    : IElement(ItemCategory)
    , m_itemId(std::move(itemId))
    , m_localElementId(localElementId)
{}

void ProjectMappingItem::Serialize(tund::Archive& archive)
{
    IElement::Serialize(archive);
    // The order of fields is the stored layout. Subclasses call this first and append their own,
    // so inserting or reordering a field here shifts everything behind it.
    archive(m_itemId, m_localElementId);
}

// Delegates so that both ways of making an item run the same setup. The item id stays empty, and
// AddProjectMappingItem refuses such an item until it has one.
ProjectCoordinateMappingItem::ProjectCoordinateMappingItem()
    : ProjectCoordinateMappingItem({}, {}, yel::CoordinateType::Building, {}, {})
{}

ProjectCoordinateMappingItem::ProjectCoordinateMappingItem(std::wstring hostBuildingId, const Versions& versions,
                                                           yel::CoordinateType type, std::wstring itemId,
                                                           tund::ElementId localElementId)
    : ElementOf(std::move(itemId), localElementId)
    , m_hostBuildingId(std::move(hostBuildingId))
    , m_versions(versions)
    , m_type(type)
{
    // Makes the coordinate element an owner of the item. The mapping is added as a second owner in
    // AddProjectMappingItem.
    SetOwnerIds({localElementId});
}

void ProjectCoordinateMappingItem::SetVersions(const Versions& versions)
{
    Touch();
    m_versions = versions;
}

// Changes one of the three versions and leaves those of the building and the grid set, whereas
// SetVersions replaces them together.
void ProjectCoordinateMappingItem::SetCoordinateVersion(int version)
{
    Touch();
    m_versions.coordinate = version;
}

void ProjectCoordinateMappingItem::Serialize(tund::Archive& archive)
{
    ProjectMappingItem::Serialize(archive);
    archive(m_hostBuildingId, m_versions.hostBuilding, m_versions.gridSet, m_versions.coordinate, m_type);
}

// Here the item id is the id of the linked dataset and the local element is the link, so
// GetProjectMappingItem finds the item by dataset id.
LinkedDatasetProjectCoordinateMappingItem::LinkedDatasetProjectCoordinateMappingItem(int coordinateVersion,
                                                                                     std::wstring datasetId,
                                                                                     tund::ElementId linkElementId)
    : ElementOf(std::move(datasetId), linkElementId)
    , m_coordinateVersion(coordinateVersion)
{}

void LinkedDatasetProjectCoordinateMappingItem::SetCoordinateVersion(int version)
{
    Touch();
    m_coordinateVersion = version;
}

void LinkedDatasetProjectCoordinateMappingItem::Serialize(tund::Archive& archive)
{
    ProjectMappingItem::Serialize(archive);
    archive(m_coordinateVersion);
}

const CollaborationProjectMapping* CollaborationProjectMapping::Get(const tund::IDocument* document)
{
    return FindMapping(document);
}

CollaborationProjectMapping* CollaborationProjectMapping::GetFW(tund::IDocument* document)
{
    return FindMapping(document);
}

CollaborationProjectMapping* CollaborationProjectMapping::Create(tund::IDocument* document)
{
    CollaborationProjectMapping* existing = FindMapping(document);
    // Can be called repeatedly: an existing mapping is returned, and a new one is made only if
    // there is none. The result is null just for a null document.
    return existing || !document ? existing : document->CreateElement<CollaborationProjectMapping>();
}

CollaborationProjectMapping::CollaborationProjectMapping()
    : ElementOf(MappingCategory)
{}

const ProjectMappingItem* CollaborationProjectMapping::GetProjectMappingItem(const std::wstring& itemId) const
{
    return FindItem(*this, itemId);
}

ProjectMappingItem* CollaborationProjectMapping::GetProjectMappingItemFW(const std::wstring& itemId)
{
    return FindItem(*this, itemId);
}

std::vector<const ProjectCoordinateMappingItem*> CollaborationProjectMapping::GetCoordinateItems() const
{
    // Asks by type, so items for linked datasets, which derive from the common base instead, are
    // not in the result.
    return GetDocument()->GetOwnedElements<const ProjectCoordinateMappingItem>(GetElementId());
}

std::vector<ProjectCoordinateMappingItem*> CollaborationProjectMapping::GetCoordinateItemsFW()
{
    return GetDocument()->GetOwnedElements<ProjectCoordinateMappingItem>(GetElementId());
}

bool CollaborationProjectMapping::AddProjectMappingItem(std::unique_ptr<ProjectMappingItem> item)
{
    // Item ids are not empty and occur once per mapping, which is what lets FindItem stop at the
    // first match. The item must not be null; a refused one is destroyed on return, as ownership
    // has already passed in. To replace an item, delete the old one first.
    if (item->GetItemId().empty() || GetProjectMappingItem(item->GetItemId()))
        return false;
    // Owners set earlier are kept and the mapping is appended; overwriting them would cut a
    // coordinate item off from its coordinate element. Without the mapping among the owners, the
    // lookups would not see the item.
    std::vector<tund::ElementId> owners = item->GetOwnerIds();
    owners.push_back(GetElementId());
    item->SetOwnerIds(std::move(owners));
    GetDocument()->AddElement(std::move(item));
    return true;
}

} // namespace vesk
