#pragma once

#include <string>
#include <vector>

namespace tund {
class IDocument;
class IElement;
class ILinkDocumentElement;
class ILinkDocumentType;
} // namespace tund

/// The product's operations on linked work units.
namespace vesk::VeskRoxUtils {

/// Both are null when the document does not link that work unit.
tund::ILinkDocumentElement* GetLinkDocumentElementByDatasetId(const tund::IDocument* document,
                                                              const std::wstring& datasetId);
tund::ILinkDocumentType* GetLinkDocumentTypeByDatasetId(const tund::IDocument* document, const std::wstring& datasetId);

/// The work unit that a link element shows; empty for any other element.
std::wstring GetDatasetIdByElement(const tund::IElement* element);

/// The standard codes that the current document's link to that work unit leaves out.
std::vector<std::wstring> GetStandCodesBydatasetId(const std::wstring& datasetId);

/// The path of the work-unit updater, relative to the executable's folder.
inline std::wstring GetDatasetUpdaterTool()
{
    return L"vesk-updater";
}

} // namespace vesk::VeskRoxUtils
