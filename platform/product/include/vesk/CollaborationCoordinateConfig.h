#pragma once

#include <vesk/CollaborationConfig.h>
#include <yel/Placement.h>

namespace vesk {

/// Where a building lies in its project.
class CollaborationCoordinateConfig : public CollaborationConfig
{
public:
    const yel::Placement& GetPlacement() const { return m_placement; }
    void SetPlacement(const yel::Placement& placement) { m_placement = placement; }

    void Serialize(tund::Archive& archive);

private:
    yel::Placement m_placement;
};

} // namespace vesk
