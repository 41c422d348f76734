#pragma once

#include <vesk/CollaborationConfig.h>
#include <yel/ILevel.h>

namespace vesk {

enum class HeaderDirection { Up = 0, Down = 1 };

/// How a level looks when it first comes into a document.
struct CollaborationLevelStyleConfig
{
    double startX = -20'000;
    double endX = 20'000;
    double startY = -15'000;
    double endY = 15'000;
    HeaderDirection headerDirection = HeaderDirection::Up;
    bool startHead = true;
    bool endHead = true;
    double startHeadOffset = 40;
    double endHeadOffset = 40;

    void Serialize(tund::Archive& archive);
};

/// One level of a building. The id is the same in every document; the element is each document's own.
struct CollaborationLevelConfig
{
    std::wstring id;
    std::wstring name;
    double elevation = 0;
    MajorType major = MajorType::Architecture;
    double finishThickness = 50;
    CollaborationLevelStyleConfig style = {};
    tund::ElementId levelId = {};

    void Serialize(tund::Archive& archive);
};

class CollaborationLevelConfigSet : public CollaborationConfig
{
public:
    const std::vector<CollaborationLevelConfig>& GetLevelConfigs() const { return m_levels; }
    std::vector<CollaborationLevelConfig>& GetLevelConfigsFW() { return m_levels; }

    /// Null when there is no such record.
    const CollaborationLevelConfig* GetLevelConfig(const std::wstring& id) const;
    const CollaborationLevelConfig* GetLevelConfig(tund::ElementId levelId) const;

    void Serialize(tund::Archive& archive);

private:
    std::vector<CollaborationLevelConfig> m_levels;
};

} // namespace vesk
