#pragma once

#include "VeskExport.h"

#include <vesk/BatchShapeHandleBehaviors.h>
#include <vesk/VeskActionBase.h>

namespace tund {
class IModelView;
}

namespace vesk {

/// Frames a batch of grids or levels with grips, and waits until the user clicks beside them. The
/// property panel is off meanwhile.
class VESK_EXPORT BatchAdjustmentAction : public VeskActionBase
{
public:
    ~BatchAdjustmentAction() override;

    void InitAction(tund::IUiView* view) override;
    bool OnLButtonDown(tund::IUiView* view, const tund::Vector3d& point) override;
    void OnChildActionFinished(tund::IUiView* view, tund::ActionFinishStatus status) override;

protected:
    /// Which sides of the batch have a head.
    struct Heads
    {
        bool start = false;
        bool end = false;
    };

    BatchAdjustmentAction(std::vector<tund::ElementId> members, std::wstring dragCommandId);

    virtual void CreateAuxiliaryElements(const tund::IModelView& view) = 0;

    const std::vector<tund::ElementId>& GetMembers() const { return m_members; }
    tund::ElementId GetRectangleId() const { return m_rectangleId; }

    bool CreateRectangleGrip(tund::OwnerPtr<RectangleShapeHandleBehavior> behavior);

    /// Places the grip in the middle of that segment of the frame.
    void CreatePointGrip(tund::OwnerPtr<BatchAdjustmentShapeHandleBehavior> behavior, int segment);

    /// Both do nothing when either segment has no grip.
    void SetReference(int segment, int referenceSegment);
    void SetAssociated(int segment, int associatedSegment);

private:
    void StartPickPointAction();
    void ClearInsertPt(tund::IDocument& document);
    BatchAdjustmentShapeHandleBehavior* GetBehaviorOf(int segment) const;

    std::vector<tund::ElementId> m_members;
    std::wstring m_dragCommandId;
    std::weak_ptr<tund::IDocument> m_document; ///< The one that holds the grips, current or not.
    std::vector<tund::Vector3d> m_corners;
    tund::ElementId m_rectangleId;
    std::array<tund::ElementId, 4> m_pointGripIds;
};

} // namespace vesk
