#include "Command/WorkUnit/VeskCreateDatasetImpl.h"

#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "ProjectConfig/VeskUploadGridImpl.h"
#include "ProjectConfig/VeskUploadLevelImpl.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/IUserTransaction.h>
#include <vesk/ProjectConfigUtils.h>
#include <yel/BuiltInCategoryUniIdentities.h>

namespace vesk {
namespace {

void DropProjectConfig(tund::IDocument& document)
{
    if (const auto* configs = ICollaborationProjectConfigs::Get(&document))
        document.DeleteElement(configs->GetElementId());

    for (auto* coordinate :
         document.GetElementsByCategory<tund::IGenericElement>(yel::BuiltInCategoryUniIdentities::BICU_COORDINATE)) {
        ProjectConfigUtils::AllowDeletion(*coordinate);
        document.DeleteElement(coordinate->GetElementId());
    }
}

bool RebuildProjectConfig(const rox::ICollaborationProject& project, tund::IDocument& document,
                          const std::wstring& buildingId)
{
    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"加载子项"));
    DropProjectConfig(document);
    return ICollaborationProjectConfigs::Create(&document)->LoadBuilding(&project, buildingId) &&
           CollaborationCommandUtils::LoadProjectCoordinateConfigs(&project, &document) ==
               ProjectItemUpdateResult::Success &&
           transaction->Commit();
}

bool EnsureAssociation(rox::ICollaborationProject& project, const std::wstring& datasetId,
                       const std::wstring& buildingId)
{
    std::vector<std::wstring> buildingIds;
    if (!project.GetDatasetBuildingIds(datasetId, buildingIds))
        return false;
    return std::count(buildingIds.begin(), buildingIds.end(), buildingId) > 0 ||
           project.AssociateDatasetBuilding(datasetId, buildingId);
}

/// What the document holds of one kind of set, and how its upload fills the set from the document.
template <class Set>
struct SetKind
{
    bool (*upload)(tund::IDocument*, Set*);
    void (ICollaborationProjectConfigs::*install)(Set);
    Set* (ICollaborationProjectConfigs::*writable)();
    void (*fill)(tund::IDocument&, Set&);
    const wchar_t* transactionName;
};

const SetKind<CollaborationLevelConfigSet> Levels = {
    &UploadLevelImpl::UploadLevel,
    &ICollaborationProjectConfigs::SetLevelConfigSet,
    &ICollaborationProjectConfigs::GetLevelConfigSetFW,
    [](tund::IDocument& document, CollaborationLevelConfigSet& set) {
        ProjectConfigUtils::WriteProjectLevelsIntoConfig(&document, set);
    },
    L"更新本地空间配置",
};

const SetKind<CollaborationGridConfigSet> Grids = {
    &UploadGridImpl::UploadGrid,
    &ICollaborationProjectConfigs::SetGridConfigSet,
    &ICollaborationProjectConfigs::GetGridConfigSetFW,
    [](tund::IDocument& document, CollaborationGridConfigSet& set) {
        ProjectConfigUtils::UpdateGridConfigSet(&document, set);
    },
    L"更新本地轴网配置",
};

/// The building holds the set that an earlier try sent from a copy of the same document: this document
/// takes it up as its upload would have left it, without sending it again.
template <class Set>
bool TakeUp(tund::IDocument& document, const SetKind<Set>& kind, const Set& sent)
{
    const auto transaction = tund::IUserTransaction::Create(&document, kind.transactionName);
    ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(&document);
    VESK_CHECK(configs, "pConstProjectConfigs is nullptr", return false);
    (configs->*kind.install)(sent);
    kind.fill(document, *(configs->*kind.writable)());
    return transaction->Commit();
}

/// Uploads the document's set, or takes up the one that an earlier try sent; what is sent is noted.
template <class Set>
bool Place(tund::IDocument& document, const SetKind<Set>& kind, std::optional<Set>* sent)
{
    if (sent && *sent)
        return TakeUp(document, kind, **sent);
    // A set that went up stays noted when a later step fails: the cloud holds it all the same. Only a
    // set that went up gets a version.
    Set created;
    const bool uploaded = kind.upload(&document, sent ? &created : nullptr);
    if (sent && created.GetVersion() != 0)
        *sent = std::move(created);
    return uploaded;
}

} // namespace

std::optional<std::wstring> CreateDatasetImpl::GetSpecialty(const rox::ICollaborationProject& project, int key)
{
    std::map<int, std::wstring> specialties;
    VESK_CHECK(project.GetSpecialtyTypes(specialties), "fail to get specialty types!", return {});
    VESK_CHECK(!specialties.empty(), "the count of speciatlty types is not normal!", return {});
    return specialties[key];
}

bool CreateDatasetImpl::UploadProjectConfigAfterCreate(rox::ICollaborationProject& project,
                                                       const tund::IDataset& dataset, tund::IDocument& document,
                                                       const std::wstring& buildingId, SentConfigs* sent)
{
    return RebuildProjectConfig(project, document, buildingId) &&
           EnsureAssociation(project, dataset.GetId(), buildingId) &&
           Place(document, Levels, sent ? &sent->levels : nullptr) &&
           Place(document, Grids, sent ? &sent->grids : nullptr);
}

} // namespace vesk
