#pragma once

#include <rox/ConfigType.h>
#include <rox/IOwedWork.h>

#include <QString>

/// What the client's own calls tell the journal of owed work.
namespace rox::owed {

/// What a step names besides its key.
struct Thing
{
    QString projectId;
    QString datasetId;  ///< Of a permission or a tie.
    QString buildingId; ///< Of a set or a tie.
    ConfigType type = ConfigType::LevelSet;
};

/// Called before the client asks the store to make something, outside any store transaction. While a
/// work is open on this thread, the step is in the journal under a new key before this answers it, and the
/// store is to keep that key in what it makes; nothing when no work is open. Throws a Failure with the
/// home's reason when the journal cannot take the step: the thing must not be made then.
QString Make(OwedKind kind, const Thing& thing);

/// A permission given up while the store could not be told, to be given back as the signed-in account.
/// `isClosing`: the application closes, and waits a few seconds for the journal rather than lose it.
void OweRelease(const QString& datasetId, const QString& grant, bool isClosing = false);

/// A grant that this process holds still, and takes again, is no longer to be given back.
void ForgetRelease(const QString& datasetId, const QString& grant);

/// After a login and at the start: what is owed for the session's account is sent soon, on the UI
/// thread, a little at a time.
void Send();

/// At the start: the records of earlier versions are carried over, the work of stores that are gone is
/// pruned, and what is owed is sent.
void Start();

/// At the close: what this process owed may now be sent by another application of the home.
void Close();

} // namespace rox::owed
