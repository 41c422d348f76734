/*
 * Handles clicks in a view: one on a shape handle sends the configured command with the handle's
 * ID, and one elsewhere finishes the action as successful.
 */
#include <tund/IPickPointAction.h>

#include <tund/HostEvents.h>
#include <tund/ICommandManager.h>
#include <tund/IElementShapeHandle.h>

#include <QLineF>

namespace tund {
namespace {

const IElementShapeHandle* FindGripAt(const IUiView& view, const Vector3d& point)
{
    constexpr double ReachInPixels = 8;
    const Camera& camera = view.GetCamera();
    const int height = view.GetWindow() ? view.GetWindow()->height() : 0;

    const IElementShapeHandle* nearest = nullptr;
    // Scales the reach to the zoom: at zoom 1000 in a window 500 pixels high it is 16. Without a
    // window height only a minimal distance is left.
    double reach = height > 0 ? ReachInPixels * camera.zoom / height : Constants::MIN_MODEL_SIZE;
    for (const IElementShapeHandle* grip : IElementShapeHandle::GetAll(*view.GetUiDocument()->GetDocument())) {
        // Both points are projected first, so depth along the view does not count.
        const double distance = QLineF(camera.Project(grip->GetPosition()), camera.Project(point)).length();
        if (grip->GetPositionIndex() != IElementShapeHandle::NoPoint && distance <= reach) {
            nearest = grip;
            // Narrowing the reach leaves the nearest grip as the result; at equal distance the
            // later one wins.
            reach = distance;
        }
    }
    return nearest;
}

} // namespace

OwnerPtr<IPickPointAction> IPickPointAction::Create(PickPointExchangeData data)
{
    return MakeOwner<IPickPointAction>(std::move(data));
}

IPickPointAction::IPickPointAction(PickPointExchangeData data)
    : m_data(std::move(data))
{
    // The member as context object ends the connection when the action is destroyed.
    QObject::connect(HostEvents::Get(), &HostEvents::documentChanged, &m_connectionScope,
                     [](const IDocument* document) {
                         for (IElementShapeHandle* grip : IElementShapeHandle::GetAll(*document))
                             grip->Regenerate();
                     });
}

bool IPickPointAction::OnLButtonDown(IUiView* view, const Vector3d& point)
{
    // A null view counts as a miss and finishes the action.
    if (const IElementShapeHandle* grip = view ? FindGripAt(*view, point) : nullptr)
        ICommandManager::Get()->SendCommand(m_data.gripCommandId, {{L"ElementId", grip->GetElementId().AsInt64()}});
    else
        MarkFinishStatus(ActionFinishStatus::Successful);
    return true;
}

} // namespace tund
