#include <yel/Datum.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IModelView.h>

namespace yel {

void Datum::Ends::Serialize(tund::Archive& archive)
{
    archive(start, end);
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

const Datum::Ends& Datum::GetEndsOn(const tund::Canvas& canvas) const
{
    // In a link, the view's id would name another view, or none.
    const tund::IModelView& view = canvas.GetView();
    return view.GetDocument() == GetDocument() ? GetEnds(view.GetElementId()) : m_ends;
}

void Datum::SetEnds(const Ends& ends, tund::ElementId viewId)
{
    Touch();
    (IsLocalInView(viewId) ? m_localEnds[viewId] : m_ends) = ends;
}

void Datum::SetLocalInView(tund::ElementId viewId, bool local)
{
    if (local == IsLocalInView(viewId))
        return;
    Touch();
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
    const auto move = [&](Ends& ends) { ends = {ends.start + offset, ends.end + offset}; };
    move(m_ends);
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
