#include "Link/VeskCollaborationDatasetUtil.h"

#include "VeskGuard.h"

#include <tund/FileSystem.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/IFamily.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/IVeskDataset.h>
#include <vesk/VeskFilePathSettings.h>

namespace vesk {
namespace {

std::wstring datasetUpdaterTool;

void CopyDefaultProductFilesToCurrent()
{
    using namespace VeskFilePathSettings;
    const std::pair<std::wstring, std::wstring> copies[] = {
        {DefaultProductFolderPath(), GetCurrentProductFolderPath()},
        {DefaultProduct2DFolderPath(), GetCurrentProduct2DFolderPath()},
        {DefaultProductDBFilePath(), GetCurrentProductDBFilePath()},
        {DefaultDatasetFilePath(), GetCurrentDatasetFilePath()},
    };
    for (const auto& [from, to] : copies) {
        tund::FileUtility::CreateDirectories(tund::FilePath::GetDirectoryName(to));
        tund::FileUtility::Copy(from, to);
    }
}

} // namespace

bool CollaborationDatasetUtil::LoadCollaborationProjectComponentAndSetting()
{
    CopyDefaultProductFilesToCurrent();
    const auto settings = IVeskDataset::Create(VeskFilePathSettings::GetCurrentDatasetFilePath(),
                                               VeskFilePathSettings::GetCurrentProductDBFilePath());
    VESK_CHECK(settings, "opVeskDataset is null", return false);

    IVeskDataset::IdMap componentIds;
    IVeskDataset::IdMap publicIds;
    VESK_CHECK(settings->UpdateAllComponentId(componentIds, publicIds), "UpdateAllComponentId fail", return false);
    CollaborationProjectSettingForPS::Instance()->SetComponentIdAndPublicIdMap(std::move(publicIds));
    VESK_CHECK(settings->ReplaceFittingComponentId(componentIds), "ReplaceFittingComponentId fail", return false);
    return true;
}

bool CollaborationDatasetUtil::LoadCollaborationFamilys(tund::IDocument* document, const tund::IDataset* dataset)
{
    VESK_CHECK(document, "pDoc为空", return false);
    VESK_CHECK(dataset, "pDataset为空", return false);
    if (!dataset->GetDocument())
        return true;

    std::set<std::wstring> present;
    for (const tund::IFamily* family : tund::IFamily::GetAllFamilies(document))
        present.insert(family->GetName());
    for (const tund::IFamily* family : tund::IFamily::GetAllFamilies(dataset->GetDocument())) {
        if (!present.count(family->GetName()))
            document->CreateElement<tund::IFamily>(family->GetName(), family->GetComponent());
    }
    return true;
}

const std::wstring& CollaborationDatasetUtil::GetDatasetUpdaterTool()
{
    return datasetUpdaterTool;
}

bool CollaborationDatasetUtil::SetDatasetUpdaterTool(const std::wstring& path)
{
    datasetUpdaterTool = path;
    return true;
}

} // namespace vesk
