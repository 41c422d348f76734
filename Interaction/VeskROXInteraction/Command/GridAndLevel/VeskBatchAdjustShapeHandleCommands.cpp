/*
 * Two registered commands turn a press on a batch grip into a drag action. The shared template
 * reads the grip's id from the parameters and constructs the action type given as its argument,
 * while each subclass supplies a command id, a datum kind and that type.
 */
#include "GridAndLevel/VeskBatchAdjustShapeHandleAction.h"
#include "VeskCommandRegister.h"
#include "VeskDatumCommandBase.h"
#include "VeskGuard.h"

namespace vesk {

/// Starts the drag of the grip that "ElementId" names. A press on a batch's grip sends it.
template <class DragAction>
class BatchAdjustShapeHandleCommand : public DatumCommandBase
{
public:
    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        const auto gripId = parameters.find(L"ElementId");
        VESK_CHECK(gripId != parameters.end(), "所需参数ModedId不存在", return {});
        // A zero or negative id ends the command without an action.
        if (gripId->second.AsInt64() <= 0)
            return {};
        return tund::MakeOwner<DragAction>(tund::ElementId(gripId->second.AsInt64()));
    }

protected:
    using DatumCommandBase::DatumCommandBase;

private:
    // The null test has to come first because the second operand dereferences the view. In a plan
    // view the grid command is enabled and the level command is not.
    bool IsEnabledImpl() const override { return GetCurrentModelView() && IsEditedIn(*GetCurrentModelView()); }
};

} // namespace vesk

class BatchAdjustGridShapeHandleCommand
    : public vesk::BatchAdjustShapeHandleCommand<vesk::GridBatchAdjustShapeHandleAction>
{
public:
    BatchAdjustGridShapeHandleCommand()
        : BatchAdjustShapeHandleCommand(L"yelMoveGridBatchAdjustmentCmd", vesk::DatumKind::Grid)
    {}
};

class BatchAdjustLevelShapeHandleCommand
    : public vesk::BatchAdjustShapeHandleCommand<vesk::LevelBatchAdjustShapeHandleAction>
{
public:
    BatchAdjustLevelShapeHandleCommand()
        : BatchAdjustShapeHandleCommand(L"yelMoveLevelBatchAdjustmentCmd", vesk::DatumKind::Level)
    {}
};

VESK_REGISTER_COMMAND(BatchAdjustGridShapeHandleCommand);
VESK_REGISTER_COMMAND(BatchAdjustLevelShapeHandleCommand);
