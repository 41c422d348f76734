#pragma once

#include <tund/IElementShapeHandle.h>

#include <array>

namespace vesk {

/// The lines that cross a batch of parallel grids or levels: through its two ends and through its
/// heads. "Start" is where the first member starts.
enum class BatchSide { StartHeads, Start, End, EndHeads };

/// A batch of grids or of levels. Ids that are not the document's own elements of that kind are ignored.
struct DatumBatch
{
    static DatumBatch OfGrids(std::vector<tund::ElementId> ids);
    static DatumBatch OfLevels(std::vector<tund::ElementId> ids);

    std::vector<tund::ElementId> ids;
    tund::UniIdentity category;
    std::array<BatchSide, 4> sideOfSegment;
};

/// The frame around a batch.
class RectangleShapeHandleBehavior : public tund::IShapeHandleBehavior
{
public:
    /// Two points for each of the four segments; none for a batch without members.
    const std::vector<tund::Vector3d>& GetRectangleCornerPoints() const;
    void SetDirty() { m_corners.reset(); }

    void Draw(tund::Canvas& canvas) const override;
    void Regenerate() override { SetDirty(); }

protected:
    RectangleShapeHandleBehavior(tund::IDocument* document, tund::ElementId viewId, DatumBatch batch);

private:
    DatumBatch m_batch;
    mutable std::optional<std::vector<tund::Vector3d>> m_corners;
};

/// A grip in the middle of the frame's segment that its position index names.
class BatchAdjustmentShapeHandleBehavior : public tund::IShapeHandleBehavior
{
public:
    tund::ElementId GetRectangleShapeHandleId() const { return m_rectangleId; }

    /// A drag stops short of the reference grip, and takes the associated grip along.
    void SetReferenceGripPointId(tund::ElementId id) { m_referenceId = id; }
    void SetAssociatedGripPointId(tund::ElementId id) { m_associatedId = id; }

    /// Moves the grip's side of every member as far along the batch as the point is from the grip.
    void Translate(const tund::Vector3d& point);

    void Draw(tund::Canvas& canvas) const override;
    void Regenerate() override;

protected:
    BatchAdjustmentShapeHandleBehavior(tund::IDocument* document, tund::ElementId viewId, DatumBatch batch,
                                       tund::ElementId rectangleId);

private:
    BatchSide GetSide() const { return m_batch.sideOfSegment.at(GetHandle().GetPositionIndex()); }

    DatumBatch m_batch;
    tund::ElementId m_rectangleId;
    tund::ElementId m_referenceId;
    tund::ElementId m_associatedId;
};

/// For grids, segments 1 and 2 cross the ends, 0 and 3 the heads.
struct GridRectangleShapeHandleBehavior : RectangleShapeHandleBehavior
{
    GridRectangleShapeHandleBehavior(tund::IDocument* document, tund::ElementId viewId,
                                     std::vector<tund::ElementId> ids);
};

struct GridBatchAdjustmentShapeHandleBehavior : BatchAdjustmentShapeHandleBehavior
{
    GridBatchAdjustmentShapeHandleBehavior(tund::IDocument* document, tund::ElementId viewId,
                                           std::vector<tund::ElementId> ids, tund::ElementId rectangleId);
};

/// For levels, segments 0 and 1 cross the ends, 2 and 3 the heads.
struct LevelRectangleShapeHandleBehavior : RectangleShapeHandleBehavior
{
    LevelRectangleShapeHandleBehavior(tund::IDocument* document, tund::ElementId viewId,
                                      std::vector<tund::ElementId> ids);
};

struct LevelBatchAdjustmentShapeHandleBehavior : BatchAdjustmentShapeHandleBehavior
{
    LevelBatchAdjustmentShapeHandleBehavior(tund::IDocument* document, tund::ElementId viewId,
                                            std::vector<tund::ElementId> ids, tund::ElementId rectangleId);
};

} // namespace vesk
