#pragma once

#include "VeskBatchAdjustmentAction.h"

namespace vesk {

/// Lets the user drag the ends and the heads of levels together.
class VESK_EXPORT LevelBatchAdjustmentAction : public BatchAdjustmentAction
{
public:
    explicit LevelBatchAdjustmentAction(std::vector<tund::ElementId> levelIds);

private:
    void CreateAuxiliaryElements(const tund::IModelView& view) override;
    Heads FindHeads(const tund::IDocument* document) const;
};

} // namespace vesk
