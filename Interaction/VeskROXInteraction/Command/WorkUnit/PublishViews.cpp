/*
 * Lets the user choose the views that accompany a published version, then rebuilds the document's
 * link views from that choice. SelectViews groups the model views into a tree, ticks those that
 * already have a link view, and reads the result back without changing the document.
 * UploadLinkView takes the chosen ids and makes the whole change in one transaction. `changed`
 * tells the caller whether the choice differs from the present link views.
 */
#include "Command/WorkUnit/PublishViews.h"

#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/DebugMode.h>
#include <tund/IDocument.h>
#include <tund/ILinkModelView.h>
#include <tund/IUserTransaction.h>
#include <tund/StringUtil.h>
#include <yel/IAreaPlanView.h>
#include <yel/NoltModelViewTypeUtil.h>
#include <yel/VeskPerformanceTimer.h>
#include <zelt/ZeltUploadSelector.h>

namespace vesk {
namespace {

const tund::DebugMode reportLinkViewTimes(L"GenerateLinkView_Vesk", L"GenerateLinkView_Vesk", tund::DebugGroup::Timing,
                                          L"Record time consuming of generate link views in VESK.");

struct Group
{
    std::wstring name;
    std::vector<zelt::ModelViewEntry> views;
};

// Appends the group when the name is new, so groups keep the order in which their names first
// occur. The reference is valid only until the next group is added and has to be used at once.
Group& AreaGroupNamed(std::vector<Group>& groups, const std::wstring& name)
{
    const auto group =
        std::find_if(groups.begin(), groups.end(), [&](const Group& other) { return other.name == name; });
    return group == groups.end() ? groups.emplace_back(Group{name, {}}) : *group;
}

/// Answers the views that start ticked.
std::set<tund::ElementId> InitModelViewTree(zelt::ZeltUploadSelector& selector, tund::IDocument& document)
{
    const tund::ILinkModelViewManager linkViews(document);
    std::set<tund::ElementId> ticked;
    std::map<std::wstring, std::vector<zelt::ModelViewEntry>> byType;
    std::vector<Group> areaGroups;
    for (const tund::IModelView* view : tund::IModelView::GetAllModelViews(&document)) {
        // An excluded view is kept out of both the tree and the ticked set, so its link view
        // cannot make an untouched selection look changed.
        if (view->IsExcludedFromUpload())
            continue;
        const tund::ElementId id = view->GetElementId();
        const zelt::ModelViewEntry entry{id.AsInt64(), view->GetName(), linkViews.GetLinkModelView(id) != nullptr};
        if (entry.ticked)
            ticked.insert(id);
        // Area plans are sorted by their own group name and never by view type, so they get
        // headings of their own.
        if (const auto* areaPlan = dynamic_cast<const yel::IAreaPlanView*>(view))
            AreaGroupNamed(areaGroups, areaPlan->GetGroupName()).views.push_back(entry);
        else
            byType[view->GetViewTypeName()].push_back(entry);
    }

    // A type without views gets no heading. The lookup adds an empty entry to the map, which does
    // no harm here.
    const auto addType = [&](const wchar_t* type) {
        if (!byType[type].empty())
            selector.addGroup(yel::NoltModelViewTypeUtil::GetModelViewTypeName(type), byType[type]);
    };
    // The order of these calls is the order of the headings: plans, elevations, sections, area
    // groups, drawing layouts.
    addType(tund::ViewTypeNames::Plan);
    addType(tund::ViewTypeNames::Elevation);
    addType(tund::ViewTypeNames::Section);
    for (const Group& group : areaGroups)
        selector.addGroup(group.name, group.views);
    addType(tund::ViewTypeNames::DrawingLayout);
    return ticked;
}

} // namespace

std::optional<ViewSelection> SelectViews(tund::IDocument& document, const std::wstring& projectName)
{
    zelt::ZeltUploadSelector selector(
        Tr(L"选择工作单元"),
        tund::StringUtil::FormatWString(Tr(L"您正在将“%s”提交至“%s”:"), {document.GetName(), projectName}));
    const std::set<tund::ElementId> initial = InitModelViewTree(selector, document);
    if (selector.show() == zelt::ZeltUploadSelector::Result::Cancelled)
        return std::nullopt;

    ViewSelection selection;
    for (const zelt::ZeltModelViewGroup& group : selector.groups()) {
        for (std::int64_t id : group.checkedModelViews())
            selection.views.emplace_back(id);
    }
    // Compared as sets, so order plays no part. With views 3 and 7 ticked at first, a selection of
    // 7, 3 is unchanged and a selection of 7 alone is changed.
    selection.changed = initial != std::set<tund::ElementId>(selection.views.begin(), selection.views.end());
    selection.note = selector.getVersionAnnotation();
    return selection;
}

bool UploadLinkView(tund::IDocument& document, const std::vector<tund::ElementId>& views)
{
    yel::VeskPerformanceTimer timer(L"GenerateLinkView_Vesk", &reportLinkViewTimes);
    yel::VeskPerformanceTimer viewTimer(L"Generate_One_Per_Each");
    timer.AddSubtimer(&viewTimer);
    timer.BeginCalculating();

    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"上传视图至协同"));
    tund::ILinkModelViewManager linkViews(document);
    // Removing everything first also clears the link views of views that are no longer chosen.
    linkViews.RemoveAllLinkModelViews();
    for (tund::ElementId view : views) {
        viewTimer.BeginCalculating();
        linkViews.CreateLinkModelView(view);
        // The new link view is looked up to prove that it exists. On failure the function leaves
        // before the commit, so the removal above is not committed either.
        VESK_CHECK(linkViews.GetLinkModelView(view), "pLinkModelView为空", return false);
        viewTimer.EndCalculating();
    }
    VESK_CHECK(transaction->Commit(), "Failed to commit the user transaction!", return false);

    // The times are reported only for a run that was committed.
    timer.EndCalculating();
    timer.ReportResult();
    return true;
}

} // namespace vesk
