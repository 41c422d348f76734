#pragma once

#include <vesk/CollaborationConfig.h>
#include <yel/Datum.h>

namespace vesk {

/// One grid of a building. The id is the same in every document; the element is each document's own.
struct CollaborationGridConfig
{
    std::wstring id;
    std::wstring name;
    yel::Datum::Ends ends = {};
    double sagitta = 0;
    tund::ElementId gridId = {};

    void Serialize(tund::Archive& archive);
};

class CollaborationGridConfigSet : public CollaborationConfig
{
public:
    const std::vector<CollaborationGridConfig>& GetGridConfigs() const { return m_grids; }
    std::vector<CollaborationGridConfig>& GetGridConfigsFW() { return m_grids; }

    /// Null when there is no such record.
    const CollaborationGridConfig* GetGridConfig(const std::wstring& id) const;
    const CollaborationGridConfig* GetGridConfig(tund::ElementId gridId) const;

    void Serialize(tund::Archive& archive);

private:
    std::vector<CollaborationGridConfig> m_grids;
};

} // namespace vesk
