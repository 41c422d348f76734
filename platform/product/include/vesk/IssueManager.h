#pragma once

#include <tund/Geometry.h>

#include <string>

namespace tund {
class IDocument;
}

namespace vesk {

/// Knows which work unit the issue that is being created belongs to.
class IssueManager
{
public:
    static IssueManager* Get();

    /// Begins a new issue: nothing of the former one is kept.
    void SetIssueDatasetId(const std::wstring& datasetId) { m_datasetId = datasetId; }

    /// The inverse of the link's placement when the document links the issue's work unit, else the identity.
    tund::Matrix4d GetTransFormMatrix4dFromCurrentDatasetToIssueDataset(const tund::IDocument* document) const;

private:
    std::wstring m_datasetId;
};

} // namespace vesk
