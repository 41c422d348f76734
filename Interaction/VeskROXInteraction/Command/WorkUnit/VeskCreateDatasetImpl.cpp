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
                                                       const std::wstring& buildingId)
{
    return RebuildProjectConfig(project, document, buildingId) &&
           EnsureAssociation(project, dataset.GetId(), buildingId) && UploadLevelImpl::UploadLevel(&document) &&
           UploadGridImpl::UploadGrid(&document);
}

} // namespace vesk
