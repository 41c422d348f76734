#pragma once

#include <rox/ConfigType.h>
#include <rox/IOwedWork.h>

#include <QString>

/// What the client's own calls tell the record of owed work.
namespace rox::owed {

/// One thing that a piece of work made, by what the store gave it once and never again.
struct Step
{
    OwedKind kind = OwedKind::RemoveWorkUnit;
    QString id; ///< The step's own, by which every application of the home tells it.
    QString projectId;
    QString datasetId;  ///< Of a work unit, a permission or a tie to a building.
    QString buildingId; ///< Of a set or a tie.
    QString teamId;
    QString token;   ///< Of a permission's grant, or of a tie.
    qint64 serial{}; ///< Of a set, in the store's order.
    ConfigType type = ConfigType::LevelSet;
    /// A step carried over from a record of an earlier version names a set by the version and digest with
    /// which it was sent, and a permission by the application that held it.
    int version = 0;
    QString digest;
    QString instance;
};

/// Adds the step to the work that is open on this thread, if any, in the record. Called inside the
/// store transaction that makes the thing, before its commit: throws a Failure when the record cannot
/// be written, so that the thing is not made.
void Note(Step step);

/// A permission given up while the store could not be told, to be given back as the signed-in account.
void OweRelease(const QString& datasetId, const QString& grant);

/// A grant that this process holds still, and takes again, is no longer to be given back.
void ForgetRelease(const QString& datasetId, const QString& grant);

/// For each call that reaches the store, and after a login: what is owed for the session's account
/// is sent, on the UI thread.
void Send();

/// At the start: the record of an earlier version is carried over, and what is owed is sent.
void Start();

/// At the close: what this process owed may now be sent by another application of the home.
void Close();

} // namespace rox::owed
