/*
 * Carries out one drag of a batch's point grip and keeps its changes in one transaction. Each
 * mouse move gets the grip's behavior from the subclass's GetPointBehavior, rolls back the move
 * before it, translates anew and refreshes the frame. The release commits what the last move left.
 * The subclasses differ only in the type of behavior they accept.
 */
#include "VeskBatchAdjustShapeHandleAction.h"

#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/IUiDocumentViewManager.h>

namespace vesk {
namespace {

// The snap result is only shown: OnMovePoint translates by the point as it came, not by the
// snapped one.
void ShowSnap(const tund::IUiView& view, const tund::Vector3d& point)
{
    tund::ISnapContext context = tund::UiSnapUtils::InitSnapContextFromUiView(view);
    context.inputPoint = point;
    tund::ISnapRender::Get()->Show(tund::Snapper::Snap(context));
}

} // namespace

BatchAdjustShapeHandleAction::BatchAdjustShapeHandleAction(tund::ElementId gripId)
    : m_gripId(gripId)
{}

bool BatchAdjustShapeHandleAction::OnMovePoint(tund::IUiView* view, const tund::Vector3d& point)
{
    VESK_CHECK(view, "pCurrentView为空", return false);
    tund::IDocument& document = *view->GetUiDocument()->GetDocument();
    auto* behavior = GetPointBehavior(document.GetElement<tund::IElementShapeHandle>(m_gripId));
    if (!behavior)
        return false;

    // The rollback comes before the snap and the translation, so that both meet the batch as it
    // stood before the drag: a move to 3 and then one to 5 leave what a single move to 5 would.
    RestartTransaction(document, behavior->GetRectangleShapeHandleId());
    ShowSnap(*view, point);
    behavior->Translate(point);

    const auto* rectangle = document.GetElement<tund::IElementShapeHandle>(behavior->GetRectangleShapeHandleId());
    auto* frame = rectangle ? dynamic_cast<RectangleShapeHandleBehavior*>(rectangle->GetBehavior()) : nullptr;
    VESK_CHECK(frame, "pRectangleShapeHandle为空", return false);
    frame->SetDirty();
    UpdateView();
    return true;
}

bool BatchAdjustShapeHandleAction::OnLButtonUp(tund::IUiView* view, const tund::Vector3d&)
{
    VESK_CHECK(view, "无效的pCurrentView指针", return false);
    // A click without a move has created no transaction. There is nothing to commit then, and the
    // action still ends as successful.
    if (m_transaction && m_transaction->IsStarted())
        m_transaction->Commit();
    CleanupTempGraphicsShape();
    MarkFinishStatus(tund::ActionFinishStatus::Successful);
    return true;
}

void BatchAdjustShapeHandleAction::RestartTransaction(tund::IDocument& document, tund::ElementId rectangleId)
{
    // A drag of grids goes by this name too.
    if (!m_transaction)
        m_transaction = tund::IUserTransaction::Create(&document, Tr(L"修改标高"), false);
    // On the first move the transaction is new and not yet started, so only later moves roll back.
    if (m_transaction->IsStarted()) {
        m_transaction->Rollback();
        document.Regenerate({m_gripId, rectangleId});
    }
    m_transaction->Start();
}

GridBatchAdjustShapeHandleAction::GridBatchAdjustShapeHandleAction(tund::ElementId gripId)
    : BatchAdjustShapeHandleAction(gripId)
{}

BatchAdjustmentShapeHandleBehavior*
GridBatchAdjustShapeHandleAction::GetPointBehavior(const tund::IElementShapeHandle* grip) const
{
    VESK_CHECK(grip, "pGripPointShapeHandle为空", return nullptr);
    // A behavior of another type fails this cast. The null makes OnMovePoint return false before
    // it touches the transaction.
    auto* behavior = dynamic_cast<GridBatchAdjustmentShapeHandleBehavior*>(grip->GetBehavior());
    VESK_CHECK(behavior, "pGripPointShapeHandleBehavior为空", return nullptr);
    return behavior;
}

LevelBatchAdjustShapeHandleAction::LevelBatchAdjustShapeHandleAction(tund::ElementId gripId)
    : BatchAdjustShapeHandleAction(gripId)
{}

BatchAdjustmentShapeHandleBehavior*
LevelBatchAdjustShapeHandleAction::GetPointBehavior(const tund::IElementShapeHandle* grip) const
{
    VESK_CHECK(grip, "没获取辅助点", return nullptr);
    auto* behavior = dynamic_cast<LevelBatchAdjustmentShapeHandleBehavior*>(grip->GetBehavior());
    VESK_CHECK(behavior, "没获取辅助点的行为", return nullptr);
    return behavior;
}

} // namespace vesk
