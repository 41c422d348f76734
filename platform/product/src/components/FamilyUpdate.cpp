/*
 * Compares the families of a document with the components in the product databases and rewrites
 * those that differ. Families are matched by component id, written as decimal text.
 * FindOldFamilies picks the outdated ones and Replace writes the new version, content and name
 * into a family. UpdateAllOldFamiliesInDocument and Upgrade open transactions themselves;
 * UpdateFamilyInDocument opens none, so that is up to its caller.
 */
#include <vesk/VeskDocumentFamilyUpdateUtils.h>

#include "ComponentDatabase.h"

#include <tund/IDocument.h>
#include <tund/IFamily.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/VeskFilePathSettings.h>
#include <zelt/ZeltProgressBar.h>

namespace vesk {
namespace {

// Pairs a family of the document with the component to replace it by. The component is a copy, so
// it outlives the database it was read from, while the family is merely pointed to.
struct OldFamily
{
    tund::IFamily* family;
    VeskComponent replacement;
};

std::wstring ComponentIdOf(const tund::IFamily& family)
{
    return std::to_wstring(family.GetComponent().id);
}

std::vector<tund::IFamily*> CurrentFamilies()
{
    const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    return document ? tund::IFamily::GetAllFamilies(document) : std::vector<tund::IFamily*>();
}

// The first match wins if several families share a component id.
tund::IFamily* FindFamily(const std::wstring& componentId)
{
    for (tund::IFamily* family : CurrentFamilies()) {
        if (ComponentIdOf(*family) == componentId)
            return family;
    }
    return nullptr;
}

std::vector<OldFamily> FindOldFamilies()
{
    const auto wanted = ComponentDatabase(VeskFilePathSettings::GetCurrentProductDBFilePath()).GetWanted();
    std::vector<OldFamily> old;
    for (tund::IFamily* family : CurrentFamilies()) {
        const auto component = wanted.find(ComponentIdOf(*family));
        // Strictly less, so a family is not taken back to an earlier version: with version 3
        // wanted, a family at 2 is old, but one at 3 or 4 is not.
        if (component != wanted.end() && family->GetComponent().version < component->second.version)
            old.push_back({family, component->second});
    }
    return old;
}

/// The element stays the same, so its instances keep their owner.
void Replace(tund::IFamily& family, const VeskComponent& component, const std::wstring& categoryKey)
{
    // The id stays, and a component without a category takes the key that the caller passes in.
    family.SetComponent(
        {family.GetComponent().id, component.version, component.category.empty() ? categoryKey : component.category});
    family.SetParameter(L"Content", tund::StringUtil::ToWString(component.content));
    // A component without a name leaves the family's name alone.
    if (!component.name.empty())
        family.SetName(component.name);
}

} // namespace

tund::OwnerPtr<IVeskCategoryInfo> IVeskCategoryInfoUtils::GetCategoryInfo(const std::wstring& key) const
{
    static const std::map<std::wstring, std::wstring> names = {
        {L"Beam", L"梁"},        {L"Column", L"柱"},  {L"Door", L"门"},   {L"Duct", L"风管"}, {L"Equipment", L"设备"},
        {L"Fitting", L"管件"},   {L"Floor", L"楼板"}, {L"Pipe", L"管道"}, {L"Room", L"房间"}, {L"Slab", L"楼板"},
        {L"Valve", L"管道附件"}, {L"Wall", L"墙"},    {L"Window", L"窗"},
    };
    // Counted before the key is tested, so lookups with an empty key count too.
    ++m_lookups;
    if (key.empty())
        return nullptr;
    const auto name = names.find(key);
    // An unknown key serves as its own display name, so null is returned for an empty key alone.
    return tund::MakeOwner<IVeskCategoryInfo>(IVeskCategoryInfo{key, name == names.end() ? key : name->second});
}

VeskCategoryInfoUtilsHandler* VeskCategoryInfoUtilsHandler::Get()
{
    static VeskCategoryInfoUtilsHandler handler;
    return &handler;
}

bool VeskDocumentFamilyUpdateUtils::HasOldFamiliesInDocument()
{
    return !FindOldFamilies().empty();
}

int VeskDocumentFamilyUpdateUtils::UpdateAllOldFamiliesInDocument(zelt::ZeltProgressBar* progress)
{
    // The list is complete before the first change, because Replace alters the very versions that
    // the search compares.
    const std::vector<OldFamily> old = FindOldFamilies();
    int updated = 0;
    for (const auto& [family, replacement] : old) {
        const auto transaction = tund::IUserTransaction::Create(family->GetDocument(), L"更新构件");
        // The family's present category is the fallback if the replacement has none.
        Replace(*family, replacement, family->GetComponent().categoryKey);
        // A family whose transaction does not commit is left out of the count and of the progress.
        updated += transaction->Commit() ? 1 : 0;
        // Whole percent, rounded down: 1 of 3 gives 100 * 1 / 3 = 33. The divisor cannot be 0
        // inside the loop.
        if (progress)
            progress->setValue(100 * updated / static_cast<int>(old.size()));
    }
    return updated;
}

bool VeskDocumentFamilyUpdateUtils::GetFamilyVersionInDocument(const std::wstring& componentId, int& version,
                                                               std::wstring& categoryKey)
{
    const tund::IFamily* family = FindFamily(componentId);
    // On false, both outputs keep the values they had.
    if (!family)
        return false;
    version = family->GetComponent().version;
    categoryKey = family->GetComponent().categoryKey;
    return true;
}

bool VeskDocumentFamilyUpdateUtils::UpdateFamilyInDocument(const std::wstring& componentId, int wantedVersion,
                                                           const IVeskCategoryInfo& category)
{
    tund::IFamily* family = FindFamily(componentId);
    if (!family)
        return false;

    const std::wstring& projectId = CollaborationProjectSettingForPS::Instance()->GetWorkingProjectId();
    // The temporary database comes first, so its copy is used when both hold the version. A
    // missing file reads as empty and the search goes on to the next.
    for (const std::wstring& path : {VeskFilePathSettings::GetTemporaryProjectDBFilePath(projectId),
                                     VeskFilePathSettings::GetCurrentProductDBFilePath()}) {
        if (const auto component = ComponentDatabase(path).Find(componentId, wantedVersion)) {
            Replace(*family, *component, category.key);
            return true;
        }
    }
    return false;
}

tund::OwnerPtr<IVeskComponentUpgradeManager> IVeskComponentUpgradeManager::Get(tund::IDocument* document)
{
    // The manager works on a reference to the document, so null has to be stopped here.
    return document ? tund::MakeOwner<IVeskComponentUpgradeManager>(*document) : nullptr;
}

void IVeskComponentUpgradeManager::Upgrade(const std::wstring& projectId)
{
    const auto publicIds =
        ComponentDatabase(VeskFilePathSettings::GetProjectProductDBFilePath(projectId)).GetPublicIds();
    const auto transaction = tund::IUserTransaction::Create(&m_document, L"升级构件");
    for (tund::IFamily* family : tund::IFamily::GetAllFamilies(&m_document)) {
        const std::wstring id = ComponentIdOf(*family);
        // The map runs from component id to public id, so finding a public id takes a search
        // through the values. With an entry from 12 to 900, a family with id 900 gets id 12.
        const auto entry =
            std::find_if(publicIds.begin(), publicIds.end(), [&](const auto& ids) { return ids.second == id; });
        // An id that is itself a component id in the database is left alone. This also keeps a
        // second run from changing families that were already converted.
        if (entry == publicIds.end() || publicIds.count(id))
            continue;
        // Working on a copy of the whole record keeps the version and the category while the id
        // changes.
        tund::IFamily::Component component = family->GetComponent();
        component.id = QString::fromStdWString(entry->first).toLongLong();
        family->SetComponent(component);
    }
    // One transaction covers all families, so they are committed together.
    transaction->Commit();
}

} // namespace vesk
