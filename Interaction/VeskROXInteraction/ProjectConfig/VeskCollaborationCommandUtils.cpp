/*
 * Provides small helpers for commands: choosing how much a save sends, telling whether a document
 * belongs to a sample dataset, joining element names, and selecting elements in the view. They are
 * static or free functions that reach the host and the cloud through singletons. Two things
 * outlast a call: the debug mode, which GetMvdOption may switch on, and the cache of permissions
 * that IsExampleDataset fills.
 */
#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "VeskGuard.h"

#include <os/Paths.h>
#include <rox/IBaseConfigManager.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/IDatasetPermission.h>
#include <rox/IUserAuthorization.h>
#include <tund/DebugMode.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/StringUtil.h>

namespace vesk {
namespace {

const tund::DebugMode DataDistributedSave(L"DataDistributedSave", L"数据分布保存", tund::DebugGroup::Collaboration,
                                          L"分布保存数据。");

} // namespace

int CollaborationCommandUtils::GetMvdOption()
{
    const std::string environment = rox::IBaseConfigManager::Get()->GetEnvironment();
    if (environment == "production" || environment == "productionstg") {
        // Done before the right is checked, so the mode is left on even for a user who then gets
        // AllData. In these environments the right gives 4, and without it the mode just set leads
        // to 3. Elsewhere the mode's current state decides.
        tund::DebugModeManager::Singleton().SetDebugMode(DataDistributedSave.name, true);
        if (rox::IUserAuthorization::Get()->HasRight("SaveAllData"))
            return MvdOption::AllData;
    }
    return DataDistributedSave.IsOn() ? MvdOption::Distributed : MvdOption::AllData;
}

bool CollaborationCommandUtils::IsExampleDataset(const tund::IDocument* document)
{
    VESK_CHECK(document, "pDoc is null", return false);
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    if (!dataset)
        return false;

    // Kept until the process ends, under the document's runtime id. A permission that changes in
    // the cloud meanwhile is not noticed for a document with an entry.
    static std::map<int, rox::EDatasetPermission> permissions;
    if (const auto known = permissions.find(document->GetRuntimeId()); known != permissions.end())
        return known->second == rox::EDatasetPermission::Sample;

    rox::ErrorCode error;
    const rox::DatasetDescription description = rox::ICollaborationProjectManager::Get()->GetDatasetDescription(
        tund::StringUtil::ToString(dataset->GetId()), error);
    // Nothing is cached on this way out, so the next call asks again.
    VESK_CHECK(!description.id.empty(), "dsInfo id empty!", return false);

    const rox::EDatasetPermission permission = rox::IDatasetPermission::QueryDatasetPermission(description.id, error);
    // Unknown is no answer worth keeping: it counts as "not a sample" for this call only, and the
    // next call repeats the query.
    if (permission != rox::EDatasetPermission::Unknown)
        permissions.emplace(document->GetRuntimeId(), permission);
    return permission == rox::EDatasetPermission::Sample;
}

std::wstring CollaborationCommandUtils::GetJoinedNameContent(const tund::IDocument* document,
                                                             const std::vector<tund::ElementId>& ids)
{
    VESK_CHECK(document, "pDoc is null", return {});
    std::vector<std::wstring> names;
    for (tund::ElementId id : ids) {
        const tund::IElement* element = document->GetElement(id);
        VESK_CHECK(element, "pElement is null", return {});
        names.push_back(element->GetName());
    }
    return JoinWithComma(names);
}

void CollaborationCommandUtils::SelectAndHighLightElement(const tund::IDocument* document,
                                                          const std::vector<tund::ElementId>& ids)
{
    // Cleared before the ids are looked at, so an empty list just removes the old selection. An id
    // without an element ends the loop, and those before it stay selected.
    tund::ISelection::Get()->Clear();
    tund::IHighlights::Get()->Clear();
    for (tund::ElementId id : ids) {
        VESK_CHECK(document && document->GetElement(id), "extrusionGNode为空", return );
        tund::ISelection::Get()->Add(id);
        tund::IHighlights::Get()->Add(id);
    }
}

std::wstring JoinWithComma(const std::vector<std::wstring>& texts)
{
    std::wstring joined;
    // Each text brings its own comma in front, and the first comma is erased at the end: "a" and
    // "b" make ",a,b" and then "a,b". For an empty list, erasing at position 0 of an empty string
    // is allowed and does nothing. An empty text still keeps its place between commas.
    for (const std::wstring& text : texts)
        joined += L',' + text;
    return joined.erase(0, 1);
}

std::wstring GetExecutableDirectory()
{
    return (os::ExecutableDirectory() + '/').toStdWString();
}

} // namespace vesk
