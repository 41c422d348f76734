/*
 * Passes the collaboration configs to an archive and looks up level and grid records in their
 * sets. Each config class archives the shared base members first and then its own, while the
 * level, style and grid records have no base part. Lookups by text id and by element id go through
 * the same linear search.
 */
#include <vesk/CollaborationBuildingConfig.h>
#include <vesk/CollaborationCoordinateConfig.h>
#include <vesk/CollaborationGridConfigSet.h>
#include <vesk/CollaborationLevelConfigSet.h>

#include <tund/Archive.h>

#include <algorithm>

namespace vesk {
namespace {

// Returns the first match in list order, or null when there is none. The pointer refers into the
// vector itself, so it holds only until the vector is changed.
template <class Record, class Key>
const Record* FindRecord(const std::vector<Record>& records, Key Record::*member, const Key& key)
{
    const auto found =
        std::find_if(records.begin(), records.end(), [&](const Record& record) { return record.*member == key; });
    return found == records.end() ? nullptr : &*found;
}

} // namespace

void CollaborationConfig::Serialize(tund::Archive& archive)
{
    // Values reach the archive without names, so their position is what tells them apart.
    archive(m_id, m_hostBuildingId, m_version, m_modifier);
}

CollaborationBuildingConfig::CollaborationBuildingConfig(const std::wstring& id, std::wstring name, int version,
                                                         BuildingType type, std::wstring modifier,
                                                         std::wstring modifyTime)
    : m_name(std::move(name))
    , m_type(type)
    , m_modifyTime(std::move(modifyTime))
{
    SetId(id);
    // A building is its own host, so both ids start out the same.
    SetHostBuildingId(id);
    SetVersion(version);
    SetModifier(std::move(modifier));
}

void CollaborationBuildingConfig::Serialize(tund::Archive& archive)
{
    CollaborationConfig::Serialize(archive);
    archive(m_name, m_type, m_modifyTime);
}

void CollaborationCoordinateConfig::Serialize(tund::Archive& archive)
{
    CollaborationConfig::Serialize(archive);
    archive(m_placement);
}

void CollaborationLevelStyleConfig::Serialize(tund::Archive& archive)
{
    archive(startX, endX, startY, endY, headerDirection, startHead, endHead, startHeadOffset, endHeadOffset);
}

void CollaborationLevelConfig::Serialize(tund::Archive& archive)
{
    // Unlike the text form, the archive also gets levelId, the key of the second GetLevelConfig
    // overload.
    archive(id, name, elevation, major, finishThickness, style, levelId);
}

const CollaborationLevelConfig* CollaborationLevelConfigSet::GetLevelConfig(const std::wstring& id) const
{
    return FindRecord(m_levels, &CollaborationLevelConfig::id, id);
}

const CollaborationLevelConfig* CollaborationLevelConfigSet::GetLevelConfig(tund::ElementId levelId) const
{
    return FindRecord(m_levels, &CollaborationLevelConfig::levelId, levelId);
}

void CollaborationLevelConfigSet::Serialize(tund::Archive& archive)
{
    CollaborationConfig::Serialize(archive);
    archive(m_levels);
}

void CollaborationGridConfig::Serialize(tund::Archive& archive)
{
    archive(id, name, ends, sagitta, gridId);
}

const CollaborationGridConfig* CollaborationGridConfigSet::GetGridConfig(const std::wstring& id) const
{
    return FindRecord(m_grids, &CollaborationGridConfig::id, id);
}

const CollaborationGridConfig* CollaborationGridConfigSet::GetGridConfig(tund::ElementId gridId) const
{
    return FindRecord(m_grids, &CollaborationGridConfig::gridId, gridId);
}

void CollaborationGridConfigSet::Serialize(tund::Archive& archive)
{
    CollaborationConfig::Serialize(archive);
    archive(m_grids);
}

} // namespace vesk
