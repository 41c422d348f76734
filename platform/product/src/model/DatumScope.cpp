/*
 * Switches grids and levels between shared ends and ends local to one view, and answers questions
 * about their state. Both kinds go through the same two templates, which look up each id as the
 * wanted type. Grids have one more condition: a view can refuse local ends for them.
 */
#include <yel/IGridNew.h>
#include <yel/ILevel.h>

#include <tund/IDocument.h>
#include <tund/IModelView.h>

namespace yel {
namespace {

using Ids = std::vector<tund::ElementId>;

// An id that does not name a datum of this kind makes the answer false. An empty list gives true.
template <class Kind>
bool AreAllLocal(const tund::IDocument& document, tund::ElementId viewId, const Ids& ids)
{
    return std::all_of(ids.begin(), ids.end(), [&](tund::ElementId id) {
        const Kind* datum = document.GetElement<Kind>(id);
        return datum && datum->IsLocalInView(viewId);
    });
}

template <class Kind>
bool SetLocal(tund::IDocument& document, tund::ElementId viewId, const Ids& ids, bool local)
{
    const auto exists = [&](tund::ElementId id) { return document.GetElement<Kind>(id) != nullptr; };
    // Everything is checked before anything is changed. If the third of three ids is unknown, the
    // first two keep their state and the result is false.
    if (!document.GetElement<tund::IModelView>(viewId) || !std::all_of(ids.begin(), ids.end(), exists))
        return false;
    // Datums already in the wanted state are left alone by SetLocalInView, so mixed lists are
    // fine.
    for (tund::ElementId id : ids)
        document.GetElement<Kind>(id)->SetLocalInView(viewId, local);
    return true;
}

} // namespace

// Null gives false, as dynamic_cast passes it through.
bool GridNewUtils::IsGrid(const tund::IElement* element)
{
    return dynamic_cast<const IGridNew*>(element) != nullptr;
}

tund::Vector3d GridNewUtils::GetGridProjectLineDirectionInCurrentView(const tund::IDocument* document,
                                                                      const tund::IModelView* view,
                                                                      tund::ElementId gridId)
{
    const IGridNew* grid = IGridNew::GetGrid(document, gridId);
    // An unknown grid or a null document gives a default vector. The view must not be null once
    // the grid is found.
    return grid ? grid->GetLine(*view).direction : tund::Vector3d();
}

bool GridNewUtils::AllOfGridsAreLocalInCurrentView(const tund::IDocument* document, tund::ElementId viewId,
                                                   const Ids& ids)
{
    return AreAllLocal<IGridNew>(*document, viewId, ids);
}

bool GridNewUtils::SwitchGridsToLocal(tund::IDocument* document, tund::ElementId viewId, const Ids& ids)
{
    const auto* view = document->GetElement<tund::IModelView>(viewId);
    // The view is asked only on the way to local; switching back to shared ends stays possible in
    // a view that blocks local ones.
    return view && !view->BlocksViewLocalGrids() && SetLocal<IGridNew>(*document, viewId, ids, true);
}

bool GridNewUtils::SwitchGridsToGlobal(tund::IDocument* document, tund::ElementId viewId, const Ids& ids)
{
    return SetLocal<IGridNew>(*document, viewId, ids, false);
}

bool LevelUtils::IsLevel(const tund::IElement* element)
{
    return dynamic_cast<const ILevel*>(element) != nullptr;
}

bool LevelUtils::AllOfLevelsAreLocalInCurrentView(const tund::IDocument* document, tund::ElementId viewId,
                                                  const Ids& ids)
{
    return AreAllLocal<ILevel>(*document, viewId, ids);
}

bool LevelUtils::SwitchLevelsToLocal(tund::IDocument* document, tund::ElementId viewId, const Ids& ids)
{
    // Levels have no counterpart to the blocking check for grids, so an existing view and known
    // ids are enough.
    return SetLocal<ILevel>(*document, viewId, ids, true);
}

bool LevelUtils::SwitchLevelsToGlobal(tund::IDocument* document, tund::ElementId viewId, const Ids& ids)
{
    return SetLocal<ILevel>(*document, viewId, ids, false);
}

} // namespace yel
