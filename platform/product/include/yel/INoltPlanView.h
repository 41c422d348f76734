#pragma once

#include <tund/IModelView.h>

namespace yel {

/// The view from above of what stands on one level.
class INoltPlanView : public tund::ElementOf<INoltPlanView, tund::IModelView>
{
public:
    static constexpr char ClassName[] = "PlanView";

    /// Null when the id names no plan view.
    static INoltPlanView* Get(const tund::IDocument* document, tund::ElementId viewId);

    explicit INoltPlanView(std::wstring name = {}, tund::ElementId levelId = {});

    tund::ElementId GetLevelId() const { return m_levelId; }
    double GetElevation() const;

    bool Shows(const tund::IElement& element) const override;
    void Serialize(tund::Archive& archive) override;

private:
    tund::ElementId m_levelId;
};

} // namespace yel
