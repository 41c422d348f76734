/*
 * Creates shape handles as elements owned by a master element and leaves their drawing to a
 * behaviour object. The handle owns the behaviour, which points back to it from construction on.
 */
#include <tund/IElementShapeHandle.h>

#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>

namespace tund {

using BuiltInCategoryUniIdentities::BICU_SHAPE_HANDLE;

IElementShapeHandle* IElementShapeHandle::Create(OwnerPtr<IShapeHandleBehavior> behavior, ElementId masterId,
                                                 const Vector3d& position, int positionIndex)
{
    // The behaviour must not be null, and its document has to be read before it is moved into the
    // handle.
    IDocument* document = behavior->GetDocument();
    // Checked before creation, so no handle is left without a master.
    if (!document->GetElement(masterId))
        return nullptr;
    auto* handle = document->CreateElement<IElementShapeHandle>(std::move(behavior), position, positionIndex);
    handle->SetOwnerIds({masterId});
    return handle;
}

std::vector<IElementShapeHandle*> IElementShapeHandle::GetAll(const IDocument& document)
{
    return document.GetElementsByCategory<IElementShapeHandle>(BICU_SHAPE_HANDLE);
}

IElementShapeHandle::IElementShapeHandle(OwnerPtr<IShapeHandleBehavior> behavior, const Vector3d& position,
                                         int positionIndex)
    : ElementOf(BICU_SHAPE_HANDLE)
    , m_behavior(std::move(behavior))
    , m_position(position)
    , m_positionIndex(positionIndex)
{
    m_behavior->m_handle = this;
}

void IElementShapeHandle::Draw(Canvas& canvas) const
{
    // The behaviour names one view, and in others the handle draws nothing.
    if (canvas.GetView().GetElementId() == m_behavior->GetViewId())
        m_behavior->Draw(canvas);
}

} // namespace tund
