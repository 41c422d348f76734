#pragma once

#include <rox/ConfigType.h>

#include <string>
#include <vector>

namespace rox {

/// One thing that work which was given up left in the store.
struct UndoStep
{
    enum class Kind {
        GiveBackPermission, ///< The edit permission of a work unit that this application took.
        RemoveWorkUnit,     ///< A work unit that the work created.
        TakeBackSet,        ///< A level or grid set that the work sent to a building.
        RemoveProject,      ///< A project that the work created, with its groups and buildings.
    };

    Kind kind = Kind::RemoveWorkUnit;
    std::wstring projectId;
    std::wstring datasetId;  ///< Of a permission or a work unit.
    std::wstring buildingId; ///< Of a set.
    ConfigType type = ConfigType::LevelSet;
    int version = 0;      ///< Of the set as it was sent.
    std::wstring content; ///< The set as it was sent, so that only that very set is taken back.
};

/// Takes back what a save that was given up left in the store, so that nobody meets it half made. What
/// the store cannot be told now is kept in the home, for the account and the store, and sent again with
/// the next call that reaches the store, at the latest at the next login or start.
class IUndoManager
{
public:
    static IUndoManager* Get();

    /// Takes the steps in their order, as far as the store allows. It gives back only a permission of
    /// this application, removes a work unit only while it has no version and nobody edits it, takes back
    /// a set only while the building's latest is the one sent and by the store's rule for taking one back,
    /// and removes a project only while it holds no work unit and the user owns it. What the store refuses stays as it
    /// is; a step that fails otherwise is kept, with those that follow it. The signed-in user does the steps, and
    /// `name` tells the work to the person. Answers the kinds of the steps that were kept for later: none when all is
    /// undone.
    std::vector<UndoStep::Kind> Undo(const std::wstring& name, const std::vector<UndoStep>& steps);

    /// The names of the work whose steps are kept for the signed-in account and this store.
    std::vector<std::wstring> GetOwed() const;
};

} // namespace rox
