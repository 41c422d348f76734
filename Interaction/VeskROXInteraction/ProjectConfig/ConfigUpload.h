#pragma once

#include <rox/ICollaborationProject.h>
#include <tund/IUserTransaction.h>

namespace vesk {

class CollaborationConfig;
class ICollaborationProjectConfigs;

/// The transaction of an upload. What it records is known to the cloud and needs no saving, so its
/// commit leaves an unmodified document unmodified. Other unsaved edits keep the flag.
class UploadTransaction
{
public:
    UploadTransaction(tund::IDocument& document, const std::wstring& name);

    bool Commit();

private:
    tund::IDocument& m_document;
    bool m_wasModified;
    tund::OwnerPtr<tund::IUserTransaction> m_transaction;
};

/// What the uploads of a level set and of a grid set share.
namespace ConfigUpload {

/// Tells the user to update first.
void RefuseAsStale(const std::wstring& text);

/// Gives the set of a first upload its id and its building.
void Initialize(CollaborationConfig& set, const ICollaborationProjectConfigs& configs);

/// Makes the signed-in user the set's modifier. False without a user or a building.
bool Sign(CollaborationConfig& set);

/// Stores the text as the building's first configuration of that type, or on top of the set's version.
bool Send(rox::ICollaborationProject& project, rox::ConfigType type, const CollaborationConfig& set,
          const std::wstring& text, bool first);

/// Hands a copy of a set that was just created in the cloud to `created`, with the version that it
/// has there: the first, until the cloud has told otherwise.
template <class Set>
void NoteCreated(const Set& set, bool first, Set* created)
{
    if (!first || !created)
        return;
    *created = set;
    if (created->GetVersion() == 0)
        created->SetVersion(rox::ICollaborationProject::FirstConfigVersion);
}

} // namespace ConfigUpload
} // namespace vesk
