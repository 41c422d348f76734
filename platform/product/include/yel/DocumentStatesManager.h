#pragma once

#include <map>
#include <string>

namespace tund {
class IDocument;
}

namespace yel {

enum class DocumentState { None = 0, Local = 1, CloudWorkUnit = 2 };

class DocumentStatesManager
{
public:
    static DocumentStatesManager* Get();

    /// Derived from whether the document has a work-unit record.
    DocumentState GetDocumentState(const tund::IDocument* document) const;

    /// Has the state derived anew when it is next asked for.
    void ClearDocumentState(const tund::IDocument* document);

    const std::wstring& GetWorkingDatatsetId() const { return m_workingDatasetId; }
    void SetWorkingDatasetId(const std::wstring& datasetId) { m_workingDatasetId = datasetId; }
    std::wstring GetApplicationType() const { return L"VESK"; }

private:
    mutable std::map<int, DocumentState> m_settledStates;
    std::wstring m_workingDatasetId;
};

namespace YelDocumentUtils {
bool IsCollaborationDocument(const tund::IDocument* document);
}

} // namespace yel
