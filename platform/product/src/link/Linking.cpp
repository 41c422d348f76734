/*
 * Links a dataset into the current document and keeps its tags, rights and specialty in order.
 * LinkDataset leads: it remembers the tagged targets, deletes the old link, creates a type with
 * its filter, loads it, places the link, locks it and tags the targets again. A type that fails to
 * load or to be placed is deleted together with its filter. The specialty is fetched once when the
 * type is created and then read back from a parameter on the type.
 */
#include <vesk/VeskRoxUtils.h>

#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <tund/IModelView.h>
#include <tund/IProgressReporter.h>
#include <vesk/Component.h>
#include <vesk/VeskCollaborationUtils.h>
#include <vesk/VeskTagFilted.h>
#include <zelt/MessageBoard.h>

namespace vesk {
namespace {

using tund::ElementRight;
using tund::LinkLoadResult;

/// Kept on the type, so that the specialty of a link is known without the cloud.
const std::wstring SpecialtyParameter = L"SpecialtyType";

// The filter goes first, because its name is read from the type, which must still exist at that
// point.
void DeleteType(tund::ILinkDocumentType& type)
{
    tund::IDocument& document = *type.GetDocument();
    tund::IDatasetFilterManager::DeleteFilter(document, type.GetFilterName());
    document.DeleteElement(type.GetElementId());
}

/// By their ids in the linked document, which a new link of the same work unit shares.
std::multiset<tund::ElementId> GetTaggedTargets(const tund::IDocument& document, const std::wstring& datasetId)
{
    // A multiset keeps one entry per tag: a target with two tags is counted twice, and TagTargets
    // gives it two tags again.
    std::multiset<tund::ElementId> targets;
    for (const auto& [tag, proxy] : VeskTagFilted::CollectedTagInstancesTargProxyElement(document)) {
        if (VeskRoxUtils::GetDatasetIdByElement(proxy->GetLinkDocumentElement()) == datasetId)
            targets.insert(proxy->GetTargetElementId());
    }
    return targets;
}

void TagTargets(const tund::ILinkDocumentElement& link, const std::multiset<tund::ElementId>& targets)
{
    // Goes by the proxies of the new link, so a target that the new version or its filter no
    // longer contains gets no tag.
    for (const tund::ILinkElementProxy* proxy : link.GetProxies()) {
        for (size_t count = targets.count(proxy->GetTargetElementId()); count > 0; --count)
            tag::IIndependentTag::Create(*proxy);
    }
}

} // namespace

SpecialtyType VeskRoxUtils::GetSpecialtyType(const tund::ILinkDocumentType* type)
{
    const std::wstring stored = type ? type->GetParameter(SpecialtyParameter).value_or(L"") : L"";
    // A null type, a missing parameter and a text that is no number all become 0, since toInt
    // gives 0 on failure.
    return static_cast<SpecialtyType>(QString::fromStdWString(stored).toInt());
}

// Creates the type with a filter holding one child per code, all with the same action. The codes
// to leave out or keep are thus fixed before the first load.
tund::ILinkDocumentType* VeskRoxUtils::CreateLinkDocumentType(tund::IDocument* document, const std::wstring& datasetId,
                                                              const std::wstring& name, int version,
                                                              const std::vector<std::wstring>& codes,
                                                              tund::FilterAction action)
{
    std::wstring filterName;
    // If AllCodes is among the codes, no filter is made and filterName stays empty, whatever else
    // the list holds. An empty list still makes a filter, one without children.
    if (std::find(codes.begin(), codes.end(), AllCodes) == codes.end()) {
        std::vector<tund::IDatasetActionFilter> children;
        for (const std::wstring& code : codes) {
            if (!code.empty())
                children.push_back({StandardCodeParameter, code, action});
        }
        filterName = tund::IDatasetFilterManager::AddFilter(*document, datasetId, std::move(children)).GetName();
    }

    const SpecialtyType specialty = VeskCollaborationWithNetworkUtils::GetSpecialtyTypeByDatasetId(datasetId);
    auto* type =
        tund::ILinkDocumentType::Create(document, datasetId, version, filterName, specialty != SpecialtyType::Mep);
    type->SetName(name);
    // Written as a decimal number, which is the form GetSpecialtyType parses.
    type->SetParameter(SpecialtyParameter, std::to_wstring(static_cast<int>(specialty)));
    return type;
}

// Gives a text only for results that another attempt would not change. An empty string tells
// LoadLink to treat the result as an error that may be retried.
std::wstring VeskRoxUtils::GetLinkRefusal(LinkLoadResult result)
{
    switch (result) {
    case LinkLoadResult::OpenAsMainDocument:
        return L"被参照的文件已在应用中以主文档方式打开";
    case LinkLoadResult::HasLinks:
        return L"参照文件中存在参照嵌套，目前暂不加载嵌套部分";
    case LinkLoadResult::Family:
        return L"参照文件为族文件，目前暂不支持参照族文件";
    case LinkLoadResult::AlreadyLinked:
        return L"被参照的文件已被当前文档参照";
    default:
        return {};
    }
}

// Repeats the load until it succeeds, is refused, or the user stops retrying. For example, an
// error answered with Retry and followed by HasLinks calls onError once and onRefusal once, then
// returns HasLinks.
LinkLoadResult VeskRoxUtils::LoadLink(const tund::ILinkDocumentType& type, const std::function<LinkLoadResult()>& load,
                                      const LinkErrorHandler& onError, const LinkRefusalHandler& onRefusal)
{
    for (;;) {
        const LinkLoadResult result = load();
        if (result == LinkLoadResult::Loaded)
            return result;
        if (const std::wstring refusal = GetLinkRefusal(result); !refusal.empty()) {
            onRefusal(refusal);
            return result;
        }
        // The error is read from the type after each attempt, so the handler sees the latest one.
        if (onError(type.GetLastError(), L"参照失败") != RetType::Retry)
            return result;
    }
}

// Returns the placed and locked link, or null if there is no current document or if loading or
// placing fails. An earlier link to the same dataset is replaced.
tund::ILinkDocumentElement* VeskRoxUtils::LinkDataset(const std::wstring& datasetId, int version,
                                                      const std::wstring& name,
                                                      const std::vector<std::wstring>& leftOutCodes,
                                                      const LinkErrorHandler& onError,
                                                      const LinkRefusalHandler& onRefusal, const LinkPlacer& place)
{
    tund::IDocument* document = tund::IDocumentManager::Get()->GetCurrentDocument();
    if (!document)
        return nullptr;
    const auto progress = tund::IProgressReporter::CreateProgressReporter(L"LinkDataset");
    // The reporter may be null, so each use is guarded.
    if (progress) {
        progress->SetText(L"参照工作单元");
        progress->SetValue(20);
    }

    // Must come before the deletion: the tagged proxies are matched to the dataset through their
    // link element and its type, which the next step removes.
    const std::multiset<tund::ElementId> tagged = GetTaggedTargets(*document, datasetId);
    // The old link is gone before the new one loads, and the failure paths below do not bring it
    // back.
    DeleteLinkWorkUnit(document, datasetId);
    auto* type = CreateLinkDocumentType(document, datasetId, name, version, leftOutCodes, tund::FilterAction::LeaveOut);
    const auto load = [type] { return type->Load(); };
    if (LoadLink(*type, load, onError, onRefusal) != LinkLoadResult::Loaded) {
        DeleteType(*type);
        return nullptr;
    }
    if (progress)
        progress->SetValue(50);

    auto* link = tund::ILinkDocumentElement::Create(document, type->GetElementId());
    // The placer works on the link that already exists in the document. If it returns false, the
    // type made above is removed again.
    if (!place(*link)) {
        zelt::ShowMessageBoard(L"放置参照对象失败", L"错误");
        DeleteType(*type);
        return nullptr;
    }
    // Comes after placing, because it takes away the rights to move and rotate that a placer may
    // need.
    LockLink(*link);
    TagTargets(*link, tagged);
    return link;
}

// Tells whether a linked type was found and deleted. A null document counts as not found.
bool VeskRoxUtils::DeleteLinkWorkUnit(tund::IDocument* document, const std::wstring& datasetId)
{
    tund::ILinkDocumentType* type = GetLinkDocumentTypeByDatasetId(document, datasetId);
    if (type)
        DeleteType(*type);
    return type != nullptr;
}

// The link loses five rights, while its proxies lose only Move.
void VeskRoxUtils::LockLink(tund::ILinkDocumentElement& link)
{
    for (const ElementRight right :
         {ElementRight::Move, ElementRight::Rotate, ElementRight::Mirror, ElementRight::Copy, ElementRight::Delete})
        link.GetStatus().SetRight(right, false);
    for (tund::ILinkElementProxy* proxy : link.GetProxies())
        proxy->GetStatus().SetRight(ElementRight::Move, false);
}

// Gathers the codes of all proxies into one text on the link. The set drops duplicates and sorts,
// so proxies with B, A and B give "A, B" whatever their order.
void VeskRoxUtils::AddStandardCodeAttributeForLinkElement(tund::ILinkDocumentElement& link)
{
    const std::wstring key = StandardCodeParameter;
    std::set<std::wstring> codes;
    for (const tund::ILinkElementProxy* proxy : link.GetProxies()) {
        if (std::optional<std::wstring> code = proxy->GetParameter(key))
            codes.insert(std::move(*code));
    }
    std::wstring joined;
    for (const std::wstring& code : codes)
        joined += (joined.empty() ? L"" : L", ") + code;
    // Compared first, so an unchanged text causes no write. A link that lacks the parameter
    // differs even from an empty text and gets it.
    if (link.GetParameter(key) != joined)
        link.SetParameter(key, joined);
}

void VeskCollaborationUtils::SetUnderlayByCurrentviewDisciplineMode(tund::IModelView* view,
                                                                    const tund::ILinkDocumentElement& link)
{
    // The host's specialty comes from its dataset, the link's from the parameter on its type.
    // Without a view or a host dataset, nothing is asked or changed.
    const tund::IDataset* host = tund::IDatasetManager::Get()->GetDataset(link.GetDocument());
    if (view && host &&
        VeskCollaborationWithNetworkUtils::GetSpecialtyTypeByDatasetId(host->GetId()) !=
            VeskRoxUtils::GetSpecialtyType(link.GetElementType()))
        view->AddToUnderlay(link.GetElementId());
}

} // namespace vesk
