/*
 * Uploads the coordinates of the buildings from a work unit of the site, then places the linked
 * work units again. The command refuses when the project has newer coordinates; otherwise
 * UploadCoordinates walks the mapping's items and sends them one by one through UploadCoordinate.
 * Each item then takes the version that the project reports, which the next upload sends along.
 * The success notice waits for the commit of the surrounding transaction.
 */
#include "Command/ProjectConfig/VeskConfigCommandBase.h"

#include "ProjectConfig/ConfigUpload.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IUserAuthorization.h>
#include <tund/IDataset.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/CollaborationProjectMapping.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

// Sends one item and records its new version. Setting the version is the last step, so an item
// whose upload or query failed keeps the version it had.
bool UploadCoordinate(rox::ICollaborationProject& project, ProjectCoordinateMappingItem& item)
{
    const yel::ICoordinate* element = yel::ICoordinate::Get(item.GetDocument(), item.GetLocalElementId());
    VESK_CHECK(element, "pCoord is nullptr", return false);

    CollaborationCoordinateConfig coordinate;
    coordinate.SetId(item.GetItemId());
    coordinate.SetModifier(rox::IUserAuthorization::Get()->GetUserName());
    coordinate.SetPlacement(element->GetPlacement());
    std::wstring text;
    VESK_CHECK(WriteParseProjectConfigUtils::WriteCoordinate(coordinate, text), "fail to WriteCoordinate",
               return false);

    constexpr auto type = rox::ConfigType::Coordinate;
    // The building id is the key for both the update and the query after it; the item's own id
    // travels inside the written text.
    const std::wstring& buildingId = item.GetHostBuildingId();
    rox::ItemError error;
    VESK_CHECK(project.UpdateProjectItemConfig(error, buildingId, type, item.GetCoordinateVersion(), text),
               "fail to UpdateProjectItemConfig", return false);

    // The version is asked for again, because the update call gives none back. If 4 was sent and
    // the project now reports 5, the item keeps 5 and its next upload starts from there.
    rox::ProjectItemConfig latest;
    VESK_CHECK(project.GetLatestProjectItemConfig(buildingId, type, latest), "fail to GetLatestProjectItemConfig",
               return false);
    item.SetCoordinateVersion(latest.version);
    return true;
}

// Stops at the first item that fails, so the ones after it are not sent and the commit is not
// reached.
bool UploadCoordinates(rox::ICollaborationProject& project, tund::IDocument& document)
{
    UploadTransaction transaction(document, L"更新定位配置");
    CollaborationProjectMapping* mapping = CollaborationProjectMapping::GetFW(&document);
    VESK_CHECK(mapping, "pProjectMapping is nullptr", return false);
    for (ProjectCoordinateMappingItem* item : mapping->GetCoordinateItemsFW()) {
        // The site's own coordinate is passed over; the others are sent.
        if (item->GetCoordinateType() != yel::CoordinateType::Site && !UploadCoordinate(project, *item))
            return false;
    }
    // Done before the commit, so the new versions and the places of the links are kept in the same
    // transaction.
    VESK_CHECK(UpdateCoordinatesOfLinks(&project, &document), "fail to UpdateLinkedDatasetCoordinate", return false);
    return transaction.Commit();
}

/// Sends the places of the buildings, as a work unit of the site shows them, to the project.
class UploadCollaborationCoordinateCommand : public VeskCommandBase
{
public:
    UploadCollaborationCoordinateCommand()
        : VeskCommandBase(L"veskUploadCollaborationCoordinateCommand")
    {}

private:
    // Repeats the test of ConfigCommandBase::IsWorkUnitOpen, as this class derives from
    // VeskCommandBase directly.
    bool IsEnabledImpl() const override { return yel::YelDocumentUtils::IsCollaborationDocument(GetCurrentDocument()); }

    bool IsVisibleImpl() const override
    {
        // Visibility is narrower than being enabled: it also needs a configuration, and one whose
        // building type is Site.
        const ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::Get(GetCurrentDocument());
        return IsEnabledImpl() && configs && configs->GetBuildingType() == BuildingType::Site;
    }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return nullptr);
        VESK_CHECK(tund::IDatasetManager::Get()->GetDataset(document), "pDataset为空", return nullptr);
        const auto project = ProjectConfigUtils::GetCurColloborationProject(document);
        VESK_CHECK(project, "spProject is nullptr", return nullptr);

        // Tested before the transaction opens, so a refusal sends nothing to the project.
        if (CollaborationCommandUtils::GetHasNewerCoordinateState(project.get(), document))
            ConfigUpload::RefuseAsStale(L"当前定位配置非最新，请更新后再次上传");
        else if (UploadCoordinates(*project, *document))
            CollaborationMessageBox::ShowWeak(Tr(L"定位上传成功"), zelt::AnnouncementLevel::Success);
        return nullptr;
    }
};

VESK_REGISTER_COMMAND(UploadCollaborationCoordinateCommand);

} // namespace
} // namespace vesk
