#pragma once

#include <yel/ICoordinate.h>

namespace vesk {

/// Ties an item of the cloud project to an element of the document. It is an element itself.
class ProjectMappingItem : public tund::IElement
{
public:
    const std::wstring& GetItemId() const { return m_itemId; }
    tund::ElementId GetLocalElementId() const { return m_localElementId; }

    void Serialize(tund::Archive& archive) override;

protected:
    ProjectMappingItem(std::wstring itemId, tund::ElementId localElementId);

private:
    std::wstring m_itemId;
    tund::ElementId m_localElementId;
};

/// One coordinate element, under the id of its coordinate configuration. It goes when its element goes.
class ProjectCoordinateMappingItem : public tund::ElementOf<ProjectCoordinateMappingItem, ProjectMappingItem>
{
public:
    static constexpr char ClassName[] = "CoordinateMappingItem";
    static constexpr int NoGridSet = -1;

    /// What the element was made from.
    struct Versions
    {
        int hostBuilding = 0;
        int gridSet = NoGridSet;
        int coordinate = 0;
    };

    ProjectCoordinateMappingItem();
    ProjectCoordinateMappingItem(std::wstring hostBuildingId, const Versions& versions, yel::CoordinateType type,
                                 std::wstring itemId, tund::ElementId localElementId);

    const std::wstring& GetHostBuildingId() const { return m_hostBuildingId; }
    yel::CoordinateType GetCoordinateType() const { return m_type; }
    const Versions& GetVersions() const { return m_versions; }
    void SetVersions(const Versions& versions);
    int GetCoordinateVersion() const { return m_versions.coordinate; }
    void SetCoordinateVersion(int version);

    void Serialize(tund::Archive& archive) override;

private:
    std::wstring m_hostBuildingId;
    Versions m_versions;
    yel::CoordinateType m_type;
};

/// The coordinate version that a link was placed with, under the linked work unit's id. It outlives the link.
class LinkedDatasetProjectCoordinateMappingItem
    : public tund::ElementOf<LinkedDatasetProjectCoordinateMappingItem, ProjectMappingItem>
{
public:
    static constexpr char ClassName[] = "LinkCoordinateMappingItem";

    explicit LinkedDatasetProjectCoordinateMappingItem(int coordinateVersion = 0, std::wstring datasetId = {},
                                                       tund::ElementId linkElementId = {});

    int GetCoordinateVersion() const { return m_coordinateVersion; }
    void SetCoordinateVersion(int version);

    void Serialize(tund::Archive& archive) override;

private:
    int m_coordinateVersion;
};

/// The owner of a document's mapping items.
class CollaborationProjectMapping : public tund::ElementOf<CollaborationProjectMapping>
{
public:
    static constexpr char ClassName[] = "ProjectMapping";

    /// Null when the document has none.
    static const CollaborationProjectMapping* Get(const tund::IDocument* document);
    static CollaborationProjectMapping* GetFW(tund::IDocument* document);

    /// The document's one mapping, made if it is missing.
    static CollaborationProjectMapping* Create(tund::IDocument* document);

    CollaborationProjectMapping();

    /// Null when no item has the id.
    const ProjectMappingItem* GetProjectMappingItem(const std::wstring& itemId) const;
    ProjectMappingItem* GetProjectMappingItemFW(const std::wstring& itemId);

    /// In the order in which they were added.
    std::vector<const ProjectCoordinateMappingItem*> GetCoordinateItems() const;
    std::vector<ProjectCoordinateMappingItem*> GetCoordinateItemsFW();

    /// False when its id is empty or taken.
    bool AddProjectMappingItem(std::unique_ptr<ProjectMappingItem> item);
};

} // namespace vesk
