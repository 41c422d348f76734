#pragma once

#include <tund/IElement.h>
#include <tund/OwnerPtr.h>

namespace tund {

class IElementShapeHandle;

/// What a grip looks like and where it belongs.
class IShapeHandleBehavior
{
public:
    IShapeHandleBehavior(IDocument* document, ElementId viewId)
        : m_document(document)
        , m_viewId(viewId)
    {}
    virtual ~IShapeHandleBehavior() = default;

    IDocument* GetDocument() const { return m_document; }

    /// The only view that shows the grip.
    ElementId GetViewId() const { return m_viewId; }

    virtual void Draw(Canvas& canvas) const = 0;

    /// Puts the grip back on the geometry.
    virtual void Regenerate() = 0;

protected:
    IElementShapeHandle& GetHandle() const { return *m_handle; }

private:
    friend class IElementShapeHandle;

    IDocument* m_document;
    ElementId m_viewId;
    IElementShapeHandle* m_handle = nullptr;
};

/// A grip. It is drawn and can be hit, but is no part of transactions, undo or saving.
class IElementShapeHandle : public ElementOf<IElementShapeHandle>
{
public:
    static constexpr char ClassName[] = "ShapeHandle";

    /// The position index of a grip that is no point, and cannot be dragged.
    static constexpr int NoPoint = -1;

    /// Adds the grip to the behaviour's document; it goes with its master. Null when the master is missing.
    static IElementShapeHandle* Create(OwnerPtr<IShapeHandleBehavior> behavior, ElementId masterId,
                                       const Vector3d& position, int positionIndex);
    static std::vector<IElementShapeHandle*> GetAll(const IDocument& document);

    IElementShapeHandle(OwnerPtr<IShapeHandleBehavior> behavior, const Vector3d& position, int positionIndex);

    IShapeHandleBehavior* GetBehavior() const { return m_behavior.get(); }
    int GetPositionIndex() const { return m_positionIndex; }
    const Vector3d& GetPosition() const { return m_position; }
    void SetPosition(const Vector3d& position) { m_position = position; }

    bool IsTransient() const override { return true; }
    void Draw(Canvas& canvas) const override;
    void Regenerate() override { m_behavior->Regenerate(); }

private:
    std::shared_ptr<IShapeHandleBehavior> m_behavior;
    Vector3d m_position;
    int m_positionIndex;
};

} // namespace tund
