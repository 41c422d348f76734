#pragma once

#include <vesk/SpecialtyType.h>

#include <tund/IDatasetFilter.h>
#include <tund/ILinkDocument.h>

#include <functional>
#include <set>

namespace vesk {

/// What came of telling the user about an error.
enum class RetType { NotHandled = 0, NothingToReport = 1, Reported = 2, Retry = 3 };

} // namespace vesk

/// The product's operations on linked work units.
namespace vesk::VeskRoxUtils {

/// In a list of codes, it stands for every element.
inline constexpr wchar_t AllCodes[] = L"all";

/// Both are null when the document does not link that work unit.
tund::ILinkDocumentElement* GetLinkDocumentElementByDatasetId(const tund::IDocument* document,
                                                              const std::wstring& datasetId);
tund::ILinkDocumentType* GetLinkDocumentTypeByDatasetId(const tund::IDocument* document, const std::wstring& datasetId);

/// The work unit that a link element shows; empty for any other element.
std::wstring GetDatasetIdByElement(const tund::IElement* element);

/// As it was when the work unit was linked.
SpecialtyType GetSpecialtyType(const tund::ILinkDocumentType* type);
std::wstring GetSpecialtyNameByDatasetId(const std::wstring& datasetId);

/// The categories that a link does not show, since the document has its own of them.
const std::set<tund::UniIdentity>& GetHiddenCategory();

/// An unloaded type, with a filter over the standard codes unless "all" is among them.
tund::ILinkDocumentType* CreateLinkDocumentType(tund::IDocument* document, const std::wstring& datasetId,
                                                const std::wstring& name, int version,
                                                const std::vector<std::wstring>& codes, tund::FilterAction action);

/// Why a load was refused, for the user. Empty for one that succeeded or ended in an error.
std::wstring GetLinkRefusal(tund::LinkLoadResult result);

using LinkErrorHandler = std::function<RetType(const std::string& errorText, const std::wstring& failure)>;
using LinkRefusalHandler = std::function<void(const std::wstring& refusal)>;
using LinkPlacer = std::function<bool(tund::ILinkDocumentElement&)>;

/// Runs the load, a first one or one of another version, until it succeeds or the user has been told
/// why not: a refusal at once through `onRefusal`, which is given the text of GetLinkRefusal to word for the
/// user, any other failure through `onError`, which is given the type's last error and has the load run
/// again while it answers Retry. Gives the last result.
tund::LinkLoadResult LoadLink(const tund::ILinkDocumentType& type, const std::function<tund::LinkLoadResult()>& load,
                              const LinkErrorHandler& onError, const LinkRefusalHandler& onRefusal);

/// Links a work unit into the current document, has it placed and locks it. It replaces an earlier
/// link, whose tags it takes over. On null the user has been told, and the caller has to roll back.
tund::ILinkDocumentElement* LinkDataset(const std::wstring& datasetId, int version, const std::wstring& name,
                                        const std::vector<std::wstring>& leftOutCodes, const LinkErrorHandler& onError,
                                        const LinkRefusalHandler& onRefusal, const LinkPlacer& place);

/// Removes the link with its type, filter, proxies, link views and tags. False when there is none.
bool DeleteLinkWorkUnit(tund::IDocument* document, const std::wstring& datasetId);

/// Keeps the link from being changed, and its proxies from being moved, by hand.
void LockLink(tund::ILinkDocumentElement& link);

/// Lists the standard codes of the linked elements among the link's properties.
void AddStandardCodeAttributeForLinkElement(tund::ILinkDocumentElement& link);

/// The standard codes that the link's filter names.
std::vector<std::wstring> GetSubFilterDataCodes(const tund::ILinkDocumentType& type);

/// The same for the current document's link to that work unit.
std::vector<std::wstring> GetStandCodesBydatasetId(const std::wstring& datasetId);

/// The path of the work-unit updater, relative to the executable's folder.
inline std::wstring GetDatasetUpdaterTool()
{
    return L"vesk-updater";
}

} // namespace vesk::VeskRoxUtils
