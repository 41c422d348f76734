#pragma once

#include <rox/ErrorCode.h>

#include <functional>
#include <string>
#include <vector>

namespace rox {

/// What a step of owed work undoes, each of one thing that the work made in the store.
enum class OwedKind {
    RemoveProject,      ///< A project that the work created, with its buildings.
    RemoveTeam,         ///< A group that the work created.
    RemoveWorkUnit,     ///< A work unit that the work created.
    GiveBackPermission, ///< An edit permission that the work took, or that was given up out of reach.
    Unbind,             ///< A work unit's tie to a building that the work made.
    TakeBackSet,        ///< A level or grid set that the work sent to a building.
    RemoveComponents,   ///< The component library that the work sent to its project.
    RemoveSettings,     ///< The settings that the work sent to its project.
};

/// How the steps of a piece of work that was given up ended.
struct GivenUp
{
    std::vector<OwedKind> kept;    ///< Owed still, to be sent once the store can be told.
    std::vector<OwedKind> dropped; ///< Can no longer be done: what they were for stays in the store.
};

/// Told once of owed work that ended without being undone whole, or of a record that was put aside.
struct OwedWorkEnd
{
    std::wstring name;   ///< The work, as it was named to the person.
    std::wstring reason; ///< Why what is left of it stays.
};

/// The client's journal of owed store work, in the home: what a save-as or a save-new made in the store,
/// written before each thing is asked for, so that work that is given up, or whose application ends
/// before its end, leaves nothing half made; and the edit permissions that were given up while the store
/// could not be told. Each step names what it undoes by a key that the client chose and the store keeps
/// in the thing's row, and is done as the account that owed it. Steps that cannot be sent now go after
/// the next login, when the network comes back, at the next start, and on a timer that backs off.
class IOwedWork
{
public:
    static IOwedWork* Get();

    /// Opens a piece of work on this thread, in the journal before anything of it is made. While it is
    /// open, each thing that the client's calls make on this thread is a step of it, written before the
    /// call asks the store. False, with the reason, when the journal cannot be written or already holds
    /// as much owed work as it can send in one go: the work must not start then.
    bool Begin(const std::wstring& name, ErrorCode& error);

    /// Whether a piece of work is open on this thread.
    bool IsOpen() const;

    /// The open work is finished, and its last change handed over: it owes nothing once the store holds that
    /// change, a version of the work unit that it made. Should the application end before, the next start in
    /// the home looks that up in the store, and undoes the work only when it never reached its end.
    void Finish();

    /// Gives up the open work: its steps are sent, the last made first, as far as the store allows.
    GivenUp GiveUp();

    /// The names of the work that is owed for the signed-in account and this store.
    std::vector<std::wstring> GetOwed() const;

    /// Called on the UI thread, after the call that learnt of it, for each owed work that ended with
    /// something left or a record that was put aside.
    void SetEndHandler(std::function<void(const OwedWorkEnd&)> handler);
};

} // namespace rox
