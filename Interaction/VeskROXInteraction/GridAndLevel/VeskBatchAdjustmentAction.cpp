/*
 * Runs the interaction around a batch: InitAction puts a frame and its point grips into the
 * document, then starts a child action that picks points with the drag command. A subclass chooses
 * the grips in CreateAuxiliaryElements. It has to call CreateRectangleGrip first, which stores the
 * corners that place the point grips, and link the grips last. The destructor deletes them and
 * turns the property panel on again.
 */
#include "VeskBatchAdjustmentAction.h"

#include "VeskGuard.h"

#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <tund/IPickPointAction.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/VeskPresetParameterUiUtils.h>

namespace vesk {

using tund::IElementShapeHandle;

BatchAdjustmentAction::BatchAdjustmentAction(std::vector<tund::ElementId> members, std::wstring dragCommandId)
    : m_members(std::move(members))
    , m_dragCommandId(std::move(dragCommandId))
{
    VeskPresetParameterUiUtils::EnablePropertyPanel(false);
}

BatchAdjustmentAction::~BatchAdjustmentAction()
{
    // The document is held weakly: if it has gone before the action, there are no grips left to
    // delete.
    if (const auto document = m_document.lock())
        ClearInsertPt(*document);
    VeskPresetParameterUiUtils::EnablePropertyPanel(true);
}

void BatchAdjustmentAction::InitAction(tund::IUiView* view)
{
    VESK_CHECK(view, "pCurrentView为空", return );
    if (const tund::IModelView* modelView = view->GetModelView()) {
        // GetBehaviorOf locks this pointer while the subclass links its grips, so it must be set
        // before CreateAuxiliaryElements runs.
        m_document = modelView->GetDocument()->weak_from_this();
        CreateAuxiliaryElements(*modelView);
    } else {
        VESK_WARN("view为空");
    }
    UpdateView();
    StartPickPointAction();
}

bool BatchAdjustmentAction::OnLButtonDown(tund::IUiView*, const tund::Vector3d&)
{
    MarkFinishStatus(tund::ActionFinishStatus::Cancelled);
    return true;
}

void BatchAdjustmentAction::OnChildActionFinished(tund::IUiView*, tund::ActionFinishStatus)
{
    MarkFinishStatus(tund::ActionFinishStatus::Successful);
}

bool BatchAdjustmentAction::CreateRectangleGrip(tund::OwnerPtr<RectangleShapeHandleBehavior> behavior)
{
    // The corners are read before the behavior is moved into the new element, since the moved-from
    // pointer can't be used any more. The batch must not be empty here, because the element is
    // created with its first member.
    m_corners = behavior->GetRectangleCornerPoints();
    const auto* grip =
        IElementShapeHandle::Create(std::move(behavior), m_members.front(), {}, IElementShapeHandle::NoPoint);
    VESK_CHECK(grip, "pElementShapeHandle为空", return false);
    m_rectangleId = grip->GetElementId();
    return true;
}

void BatchAdjustmentAction::CreatePointGrip(tund::OwnerPtr<BatchAdjustmentShapeHandleBehavior> behavior, int segment)
{
    // Segment 2 takes corners 4 and 5, and if these are (0, 0, 0) and (10, 0, 0), its grip sits at
    // (5, 0, 0). A frame of six corners has no pair for segment 3, so that grip is left out and
    // its id stays the default one.
    const size_t firstCorner = 2 * static_cast<size_t>(segment);
    if (firstCorner + 1 >= m_corners.size())
        return;
    const tund::Vector3d middle = (m_corners[firstCorner] + m_corners[firstCorner + 1]) * 0.5;
    const auto* grip = IElementShapeHandle::Create(std::move(behavior), m_members.front(), middle, segment);
    VESK_CHECK(grip, "pointHandle为空", return );
    m_pointGripIds.at(segment) = grip->GetElementId();
}

void BatchAdjustmentAction::SetReference(int segment, int referenceSegment)
{
    if (auto* behavior = GetBehaviorOf(segment))
        behavior->SetReferenceGripPointId(m_pointGripIds.at(referenceSegment));
}

void BatchAdjustmentAction::SetAssociated(int segment, int associatedSegment)
{
    if (auto* behavior = GetBehaviorOf(segment))
        behavior->SetAssociatedGripPointId(m_pointGripIds.at(associatedSegment));
}

BatchAdjustmentShapeHandleBehavior* BatchAdjustmentAction::GetBehaviorOf(int segment) const
{
    const auto* grip = m_document.lock()->GetElement<IElementShapeHandle>(m_pointGripIds.at(segment));
    return grip ? dynamic_cast<BatchAdjustmentShapeHandleBehavior*>(grip->GetBehavior()) : nullptr;
}

void BatchAdjustmentAction::StartPickPointAction()
{
    StartChildAction(tund::IPickPointAction::Create({m_dragCommandId}));
}

void BatchAdjustmentAction::ClearInsertPt(tund::IDocument& document)
{
    // Each id is reset as its element is deleted, so that no member goes on naming a deleted grip.
    for (tund::ElementId& id : m_pointGripIds)
        document.DeleteElement(std::exchange(id, {}));
    document.DeleteElement(std::exchange(m_rectangleId, {}));
    UpdateView();
}

} // namespace vesk
