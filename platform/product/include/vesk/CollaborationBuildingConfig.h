#pragma once

#include <vesk/CollaborationConfig.h>

namespace vesk {

enum class BuildingType {
    Site = 0, ///< Its work units show where every ordinary building lies, and may move them.
    Ordinary = 1,
    Invalid = 2,
};

/// A building, called a sub-item in every text for the user.
class CollaborationBuildingConfig : public CollaborationConfig
{
public:
    CollaborationBuildingConfig() = default;
    CollaborationBuildingConfig(const std::wstring& id, std::wstring name, int version, BuildingType type,
                                std::wstring modifier, std::wstring modifyTime);

    const std::wstring& GetName() const { return m_name; }
    void SetName(std::wstring name) { m_name = std::move(name); }
    BuildingType GetBuildingType() const { return m_type; }
    void SetBuildingType(BuildingType type) { m_type = type; }

    void Serialize(tund::Archive& archive);

private:
    std::wstring m_name;
    BuildingType m_type = BuildingType::Invalid;
    std::wstring m_modifyTime;
};

} // namespace vesk
