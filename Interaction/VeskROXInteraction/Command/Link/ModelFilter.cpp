/*
 * Asks the user which models of a work unit to link and returns the opposite, the codes to leave
 * out. UpdateFilter fetches the filter as JSON, keeps the entries of the work unit's specialty and
 * turns them into a tree of items, checked according to the codes that the present link leaves
 * out. After the dialog closes, AskForLeftOutCodes gathers the codes of that tree and removes the
 * selected ones.
 */
#include "Command/Link/ModelFilter.h"

#include "Link/VeskCollaborationDatasetUtil.h"
#include "Protocol/VeskJson.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IDataset.h>
#include <tund/StringUtil.h>
#include <vesk/VeskRoxUtils.h>
#include <zelt/ZeltLinkFilter.h>

namespace vesk {
namespace {

using Codes = std::vector<std::wstring>;

/// Far deeper than any real filter. It keeps a malformed one from exhausting the stack.
constexpr int MaxDepth = 32;

bool Holds(const Codes& codes, const std::wstring& code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

Codes GetExistingCodes(const tund::IDocument& document, const std::wstring& datasetId)
{
    for (const LinkedWorkUnitInfo& link : CollaborationDatasetUtil::GetLinkedWorkUnits(&document, datasetId)) {
        if (link.datasetId == datasetId)
            return link.dataCodes;
    }
    // Without a present link the list is empty, which CreateFilterItem takes as nothing left out,
    // so every item starts checked.
    return {};
}

zelt::ZeltFilterItem CreateFilterItem(const JsonObject& object, const Codes& existing, int depth = 0)
{
    const auto text = [&](const char* key) { return object.WideText(key).value_or(L""); };
    zelt::ZeltFilterItem item{text("category"), text("filterName"), text("filterCode")};

    const auto children = object.Objects("children");
    // With existing {"B"}, a leaf "A" is checked and a leaf "B" is not, and an item that has
    // children or lacks a code is unchecked. With an empty list, or one that holds just the "all"
    // entry, every item is checked.
    item.checked = existing.empty() || existing == Codes{VeskRoxUtils::AllCodes} ||
                   (!item.filterCode.empty() && !Holds(existing, item.filterCode) && !children);
    // The outermost item has depth 0, so an item at depth 32 is still made, but its children are
    // dropped.
    if (children && depth < MaxDepth) {
        for (const JsonObject& child : *children)
            item.children.push_back(CreateFilterItem(child, existing, depth + 1));
    }
    return item;
}

bool UpdateFilter(zelt::ZeltLinkFilter& dialog, const tund::IDocument& document, const std::wstring& datasetId)
{
    const Codes existing = GetExistingCodes(document, datasetId);

    std::wstring text;
    rox::ErrorCode error;
    rox::IDataset::Create(tund::StringUtil::ToString(datasetId))->GetElementFileter(text, error);
    rapidjson::Document json;
    VESK_CHECK(ParseJson(tund::StringUtil::ToString(text), json), "json parse error.", return false);
    VESK_CHECK(json.IsArray(), "json is not array.", return false);

    zelt::ZeltFilterItem group{Tr(L"机电"), Tr(L"全部选择"), {}};
    const std::wstring specialty = VeskRoxUtils::GetSpecialtyNameByDatasetId(datasetId);
    for (const rapidjson::Value& entry : json.GetArray()) {
        if (const JsonObject object(entry); object.WideText("category").value_or(L"") == specialty)
            group.children.push_back(CreateFilterItem(object, existing));
    }
    dialog.addGroup(std::move(group));
    return true;
}

void GetZeltFilterItemCodes(const zelt::ZeltFilterItem& item, Codes& codes)
{
    // The group made in UpdateFilter has no code of its own. Items like it add nothing, but their
    // children are still visited.
    if (!item.filterCode.empty())
        codes.push_back(item.filterCode);
    for (const zelt::ZeltFilterItem& child : item.children)
        GetZeltFilterItemCodes(child, codes);
}

} // namespace

ModelChoice AskForLeftOutCodes(const tund::IDocument& document, const std::wstring& datasetId,
                               const std::wstring& caption)
{
    zelt::ZeltLinkFilter dialog(caption, Tr(L"选择模型"));
    if (!UpdateFilter(dialog, document, datasetId))
        return {};
    if (dialog.show() == zelt::ZeltLinkFilter::Result::Cancelled)
        return {std::nullopt, true};

    const Codes selected = dialog.getSelectedCodes();
    // Neither a list nor a cancel is returned here, so the caller can tell an empty selection from
    // a closed dialog.
    if (selected.empty())
        return {};
    if (selected.front() == VeskRoxUtils::AllCodes)
        return {selected};

    Codes codes;
    for (const zelt::ZeltFilterItem& group : dialog.items())
        GetZeltFilterItemCodes(group, codes);
    // With codes A, B and C in the tree and A selected, B and C remain. If every code was selected
    // one by one, the result is an empty list, which still counts as a choice.
    const auto isSelected = [&](const std::wstring& code) { return Holds(selected, code); };
    codes.erase(std::remove_if(codes.begin(), codes.end(), isSelected), codes.end());
    return {codes};
}

} // namespace vesk
