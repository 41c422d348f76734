#pragma once

#include <yel/INoltPlanView.h>

namespace yel {

/// A plan that belongs to a named scheme of areas, such as fire compartments.
class IAreaPlanView : public tund::ElementOf<IAreaPlanView, INoltPlanView>
{
public:
    static constexpr char ClassName[] = "AreaPlanView";

    explicit IAreaPlanView(std::wstring name = {}, tund::ElementId levelId = {}, std::wstring groupName = {});

    const std::wstring& GetGroupName() const { return m_groupName; }

    bool BlocksViewLocalGrids() const override { return true; }
    void Serialize(tund::Archive& archive) override;

private:
    std::wstring m_groupName;
};

} // namespace yel
