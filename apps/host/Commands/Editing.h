#pragma once

#include "Form.h"

namespace tund {
class IDocument;
class IElement;
} // namespace tund

/// What the tools that change the shown document share.
namespace host {

/// Makes a change, or gives the reason why it cannot be made.
using Change = std::function<std::wstring(tund::IDocument&)>;

/// A read-only document is not edited, since the edits could not be saved.
bool CanEdit();

/// In the order in which they were selected.
std::vector<tund::IElement*> SelectedElements();

/// Makes the change as one undo step. With a reason against it, nothing of it stays.
std::wstring Apply(const std::wstring& stepName, const Change& change);

/// Runs the form in an edit mode, and applies the change when the form is confirmed.
void ApplyThrough(Form& form, const std::wstring& stepName, const Change& change);

/// The name for a level above the others: the highest storey's number plus one, in that name's form ("2F" gives
/// "3F", "F09" gives "F10"). Names without a number and basements ("B1", "-1F", "地下1层") do not count; without
/// a storey that counts, the name is "1F". A name that is taken gives the next number.
std::wstring NextStoreyName(const std::vector<std::wstring>& levelNamesFromLowToHigh);

/// A level as the proposals for the next one see it.
struct Storey
{
    std::wstring name;
    double elevation = 0;
};

/// Proposed for a new storey without a height of its own.
inline constexpr double StoreyHeight = 3'600;

/// The elevation for the level that NextStoreyName names: above the highest storey by as much as that storey is
/// above the one below it in its series ("2F" at 3000 over "1F" at 0 gives 6000), or by StoreyHeight when there
/// is no such storey. Without any storey, StoreyHeight above the highest level.
double NextStoreyElevation(const std::vector<Storey>& levelsFromLowToHigh);

/// The name for a grid beside the last one: the next in that grid's series, in its form ("3" gives "4", "B" gives
/// "C", "1/A" gives "1/B", "A09" gives "A10"). Letters skip I, O and Z, and Y is followed by AA. A name that is taken
/// gives the next; a last name without a series gives the count of grids plus one.
std::wstring NextGridName(const std::vector<std::wstring>& gridNames);

} // namespace host
