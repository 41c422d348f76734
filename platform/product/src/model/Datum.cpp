/*
 * Keeps the two ends of a datum line, shared by all views unless a view has its own local copy.
 * Reads go through GetEndsIn and writes through SetEnds, which both choose between the local and
 * the shared ends. The direction and the line as seen in a view come from GetLine, on which
 * extending and drawing heads rely.
 */
#include <yel/Datum.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IModelView.h>

namespace yel {

void Datum::Ends::Serialize(tund::Archive& archive)
{
    archive(start, end, startHeadOffset, endHeadOffset, bottom, top);
}

tund::Vector3d Datum::Line::HeadAt(End which) const
{
    // Both heads lie outside the line: with a line from 0 to 1000 along x and offsets of 200, they
    // are at -200 and 1200.
    return which == End::Start ? start - direction * startHeadOffset : end + direction * endHeadOffset;
}

Datum::Datum(tund::UniIdentity category, std::wstring name, const Ends& ends)
    : IGenericElement(std::move(category), std::move(name))
    , m_ends(ends)
{}

const Datum::Ends& Datum::GetEnds(tund::ElementId viewId) const
{
    const auto local = m_localEnds.find(viewId);
    return local == m_localEnds.end() ? m_ends : local->second;
}

const Datum::Ends& Datum::GetEndsIn(const tund::IModelView& view) const
{
    // In a link, the view's id would name another view, or none.
    return view.GetDocument() == GetDocument() ? GetEnds(view.GetElementId()) : m_ends;
}

// Writes to the local ends only if the view already has some. Otherwise the change shows in every
// view that uses the shared ends.
void Datum::SetEnds(const Ends& ends, tund::ElementId viewId)
{
    Touch();
    (IsLocalInView(viewId) ? m_localEnds[viewId] : m_ends) = ends;
}

// A positive distance lengthens the line at either end, a negative one shortens it.
void Datum::ExtendEnd(const tund::IModelView& view, End which, double distance)
{
    const tund::Vector3d step = GetLine(view).direction * distance;
    Ends ends = GetEndsIn(view);
    if (which == End::Start)
        ends.start = ends.start - step;
    else
        ends.end = ends.end + step;
    SetEnds(ends, view.GetElementId());
}

void Datum::ExtendHead(const tund::IModelView& view, End which, double distance)
{
    Ends ends = GetEndsIn(view);
    double& offset = which == End::Start ? ends.startHeadOffset : ends.endHeadOffset;
    // Never goes below zero: an offset of 300 changed by -500 becomes 0, so a head cannot slide
    // inside the line.
    offset = std::max(0.0, offset + distance);
    SetEnds(ends, view.GetElementId());
}

void Datum::DrawHeads(tund::Canvas& canvas, tund::Shape::Kind kind, const std::wstring& text) const
{
    const Line line = GetLine(canvas.GetView());
    for (const End which : {End::Start, End::End}) {
        if (which == End::Start ? m_startHead : m_endHead) {
            canvas.Add(tund::Shape::Kind::Polyline, {line.PointAt(which), line.HeadAt(which)});
            canvas.Add(kind, {line.HeadAt(which)}, text);
        }
    }
}

void Datum::SetLocalInView(tund::ElementId viewId, bool local)
{
    // Leaving early also protects local ends, which a second switch to local would overwrite with
    // the shared ones.
    if (local == IsLocalInView(viewId))
        return;
    Touch();
    // The view starts from the shared ends, so nothing moves at the switch. Switching back
    // discards what was changed locally.
    if (local)
        m_localEnds[viewId] = m_ends;
    else
        m_localEnds.erase(viewId);
}

void Datum::SetHeads(bool start, bool end)
{
    Touch();
    m_startHead = start;
    m_endHead = end;
}

bool Datum::MoveBy(const tund::Vector3d& offset)
{
    Touch();
    const auto move = [&](Ends& ends) {
        ends.start = ends.start + offset;
        ends.end = ends.end + offset;
    };
    move(m_ends);
    // Local ends move along, or those views would keep showing the old place. The bottom and top
    // values stay as they are.
    for (auto& [viewId, ends] : m_localEnds)
        move(ends);
    return true;
}

void Datum::Serialize(tund::Archive& archive)
{
    IGenericElement::Serialize(archive);
    archive(m_ends, m_localEnds, m_startHead, m_endHead);
}

} // namespace yel
