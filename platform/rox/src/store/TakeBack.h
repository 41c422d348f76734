#pragma once

#include "Sql.h"

#include <rox/ConfigType.h>

#include <QStringList>

/// The store's side of owed work: each function takes back one thing that a client made as a step of its
/// work, found only under the key that the client chose for it, of its kind, in its building and project and
/// made by the account, and only while nobody else holds it or can have relied on it. Each expects the
/// caller's transaction, in which the session of the account was checked.
namespace rox::store {

/// A thing as a step of owed work names it.
struct Made
{
    /// The key that the client chose before it asked. A step carried over from an earlier version's record
    /// names the thing by the store's own name instead: a work unit, a group or a project by its id, a set
    /// by its serial, a grant or a tie by its token.
    QString key;
    bool isEarlier = false;
    QString projectId;
    QString datasetId;
    QString buildingId;
    ConfigType type = ConfigType::LevelSet;
};

enum class TakeBackOutcome {
    Done,    ///< Taken back, or there is nothing under the key.
    Dropped, ///< Somebody holds more now or relies on it: it stays, and the reason tells why.
    Kept,    ///< Somebody holds it for now: to be tried again later.
};

struct TakeBack
{
    TakeBackOutcome outcome = TakeBackOutcome::Done;
    QString reason; ///< Of one that was dropped.
};

/// `ownGrants` are the tokens of the grants that the same work took: they keep none of its things.
using TakeBackOperation = TakeBack (*)(const Made& made, const QString& userId, const QStringList& ownGrants);

TakeBack GiveBackGrant(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack RemoveMadeWorkUnit(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack UnbindMadeTie(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack TakeBackMadeSet(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack RemoveMadeComponents(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack RemoveMadeSettings(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack RemoveMadeTeam(const Made& made, const QString& userId, const QStringList& ownGrants);
TakeBack RemoveMadeProject(const Made& made, const QString& userId, const QStringList& ownGrants);

/// Whether the work unit made under the key has a version that the user stored: the work that made it reached
/// its end.
bool HasStoredVersionUnder(const QString& key, const QString& userId);

/// Whether the work unit has a version that the user stored after the first set made under one of the keys.
bool HasVersionStoredSince(const QString& datasetId, const QStringList& keys, const QString& userId);

/// The id of the work unit made under the key, or nothing.
QString WorkUnitUnder(const QString& key);

} // namespace rox::store
