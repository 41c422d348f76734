#pragma once

#include <tund/ElementId.h>
#include <vesk/VeskCommandBase.h>

namespace vesk {

enum class DatumKind { Grid, Level };

/// What the commands on selected grids and levels ask about the view and the selection.
class DatumCommandBase : public VeskCommandBase
{
protected:
    DatumCommandBase(const std::wstring& commandId, DatumKind kind);

    DatumKind GetKind() const { return m_kind; }

    /// Grids are edited in plans, elevations and sections, levels in the last two.
    bool IsEditedIn(const tund::IModelView& view) const;

    /// The same of the current view. False without a document.
    bool IsEditedInCurrentView() const;

    static const std::vector<tund::ElementId>& GetSelection();

    /// False, with a warning, without a view to drag in or with fewer than two elements selected.
    static bool CanStartBatch(const char* warningOfTooFew);

private:
    DatumKind m_kind;
};

} // namespace vesk
