/*
 * Answers questions about a document's dataset and the account's quota, and gives the workstation
 * address from the settings. Each quota question asks the authorization service anew.
 */
#include <vesk/VeskCollaborationUtils.h>

#include <os/Settings.h>
#include <rox/IUserAuthorization.h>
#include <tund/IDataset.h>

namespace vesk {
namespace {

rox::AccountQuota GetQuota()
{
    rox::ErrorCode error;
    // The error is dropped: without an answer, callers work with a default-constructed quota.
    return rox::IUserAuthorization::Get()->GetQuota(error).value_or(rox::AccountQuota());
}

} // namespace

bool VeskCollaborationUtils::IsNewDataset(const tund::IDocument* document)
{
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    return dataset && dataset->IsNew();
}

bool VeskCollaborationUtils::HasSurplusOfCollaborationQuota()
{
    const rox::AccountQuota quota = GetQuota();
    // A project count equal to the limit leaves no surplus.
    return quota.projectCount < quota.projectLimit;
}

std::uint64_t VeskCollaborationUtils::GetCurrentRemainingStorageSpace()
{
    return GetQuota().remainingBytes;
}

std::wstring VeskCollaborationUtils::GetCollabortionWorkStationUrl()
{
    return os::GetSetting("product/workStationUrl", "https://vesk.invalid/workstation").toString().toStdWString();
}

} // namespace vesk
