#pragma once

#include "VeskBatchAdjustmentAction.h"

namespace vesk {

/// Lets the user drag the ends and the heads of parallel grids together.
class VESK_EXPORT GridBatchAdjustmentAction : public BatchAdjustmentAction
{
public:
    explicit GridBatchAdjustmentAction(std::vector<tund::ElementId> gridIds);

private:
    void CreateAuxiliaryElements(const tund::IModelView& view) override;
    Heads FindHeads(const tund::IModelView& view) const;
};

} // namespace vesk
