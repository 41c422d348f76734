#pragma once

#include <tund/Canvas.h>
#include <tund/IElement.h>

namespace yel {

/// What grids and levels share: two ends, each with or without a head. A view shows the global ends
/// unless the datum is local in it, and then has ends of its own.
class Datum : public tund::IGenericElement
{
public:
    struct Ends
    {
        tund::Vector3d start;
        tund::Vector3d end;
        double startHeadOffset = 800; ///< How far beyond its end a head stands.
        double endHeadOffset = 800;
        double bottom = -2'000; ///< How far a grid reaches down and up, seen from the side.
        double top = 12'000;

        void Serialize(tund::Archive& archive);
    };

    enum class End { Start, End };

    /// The straight line that a view shows of a datum.
    struct Line
    {
        const tund::Vector3d& PointAt(End which) const { return which == End::Start ? start : end; }
        tund::Vector3d HeadAt(End which) const;

        tund::Vector3d start;
        tund::Vector3d end;
        tund::Vector3d direction; ///< Of length 1, in the view's plane, from start to end.
        double startHeadOffset;
        double endHeadOffset;
    };

    virtual Line GetLine(const tund::IModelView& view) const = 0;

    /// Both move by that distance along the line, outwards. A head goes no further in than its end.
    virtual void ExtendEnd(const tund::IModelView& view, End which, double distance);
    void ExtendHead(const tund::IModelView& view, End which, double distance);

    /// As the view shows them; the global ones without a view.
    const Ends& GetEnds(tund::ElementId viewId = {}) const;

    /// Changes the view's own ends where the datum is local, else the global ones.
    void SetEnds(const Ends& ends, tund::ElementId viewId = {});

    bool IsLocalInView(tund::ElementId viewId) const { return m_localEnds.count(viewId) > 0; }

    /// Going local starts from the global ends; going global drops the view's own.
    void SetLocalInView(tund::ElementId viewId, bool local);

    bool HasStartHead() const { return m_startHead; }
    bool HasEndHead() const { return m_endHead; }
    void SetHeads(bool start, bool end);

    bool IsShownInLinks() const override { return true; }
    void Serialize(tund::Archive& archive) override;

protected:
    Datum(tund::UniIdentity category, std::wstring name, const Ends& ends);

    const Ends& GetEndsIn(const tund::IModelView& view) const;
    void DrawHeads(tund::Canvas& canvas, tund::Shape::Kind kind, const std::wstring& text) const;

    /// Moves the global ends and those of every view.
    bool MoveBy(const tund::Vector3d& offset) override;

private:
    Ends m_ends;
    std::map<tund::ElementId, Ends> m_localEnds;
    bool m_startHead = true;
    bool m_endHead = true;
};

} // namespace yel
