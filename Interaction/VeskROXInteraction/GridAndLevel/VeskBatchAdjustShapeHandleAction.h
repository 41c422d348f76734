#pragma once

#include "VeskExport.h"

#include <tund/IUserTransaction.h>
#include <vesk/BatchShapeHandleBehaviors.h>
#include <vesk/VeskActionBase.h>

namespace vesk {

/// One drag of a batch's point grip. Each move starts again from where the batch was, so that the
/// release commits a single change, and Esc none.
class VESK_EXPORT BatchAdjustShapeHandleAction : public VeskActionBase
{
public:
    bool OnMovePoint(tund::IUiView* view, const tund::Vector3d& point) override;
    bool OnLButtonUp(tund::IUiView* view, const tund::Vector3d& point) override;

protected:
    explicit BatchAdjustShapeHandleAction(tund::ElementId gripId);

    /// Null, with a warning, unless the element is a point grip of the action's kind.
    virtual BatchAdjustmentShapeHandleBehavior* GetPointBehavior(const tund::IElementShapeHandle* grip) const = 0;

private:
    void RestartTransaction(tund::IDocument& document, tund::ElementId rectangleId);

    tund::ElementId m_gripId;
    tund::OwnerPtr<tund::IUserTransaction> m_transaction;
};

class VESK_EXPORT GridBatchAdjustShapeHandleAction : public BatchAdjustShapeHandleAction
{
public:
    explicit GridBatchAdjustShapeHandleAction(tund::ElementId gripId);

private:
    BatchAdjustmentShapeHandleBehavior* GetPointBehavior(const tund::IElementShapeHandle* grip) const override;
};

class VESK_EXPORT LevelBatchAdjustShapeHandleAction : public BatchAdjustShapeHandleAction
{
public:
    explicit LevelBatchAdjustShapeHandleAction(tund::ElementId gripId);

private:
    BatchAdjustmentShapeHandleBehavior* GetPointBehavior(const tund::IElementShapeHandle* grip) const override;
};

} // namespace vesk
