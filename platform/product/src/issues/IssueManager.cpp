/*
 * Hands out one shared object that derives the transform from a given document into the dataset
 * m_datasetId, by inverting the transform of the link that shows this dataset.
 */
#include <vesk/IssueManager.h>

#include <tund/ILinkDocument.h>
#include <vesk/VeskRoxUtils.h>

namespace vesk {

IssueManager* IssueManager::Get()
{
    static IssueManager manager;
    return &manager;
}

tund::Matrix4d IssueManager::GetTransFormMatrix4dFromCurrentDatasetToIssueDataset(const tund::IDocument* document) const
{
    const tund::ILinkDocumentElement* link = VeskRoxUtils::GetLinkDocumentElementByDatasetId(document, m_datasetId);
    tund::Matrix4d transform = link ? link->GetTransform() : tund::Matrix4d();
    // Without a matching link, or when the inverse fails, callers get a default matrix and no sign
    // of the failure.
    return transform.MakeInverse() ? transform : tund::Matrix4d();
}

} // namespace vesk
