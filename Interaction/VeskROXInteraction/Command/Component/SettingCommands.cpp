/*
 * Two commands bring a work unit in line with its project's settings. One loads the specialty
 * settings into the document within a transaction and then rebuilds the system type tree of the
 * display and pick filter; the other only refreshes the views. Both refuse a document that does
 * not come from a dataset.
 */
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskProjectSettingUtils.h>

namespace vesk {

/// Loads the project's specialty settings into the work unit. The system types that it uses stay.
class CmdROXMEPSpecialtyConfig : public VeskCommandBase
{
public:
    CmdROXMEPSpecialtyConfig()
        : VeskCommandBase(L"UpdateSpecialtyConfigCmd")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document && tund::IDatasetManager::Get()->GetDataset(document), "只支持从数据集打开的文档",
                   return {});
        IVeskDataset* settings = VeskDocument::Get()->CurrentDataset();
        VESK_CHECK(settings, "pDataset为空", return {});
        // The system types already instantiated in the document are collected here, before the
        // load below, so that the settings start out knowing which ones are in use.
        settings->InitSettings({MepSystemUtils::GetInstantiatedSystemTypes(document)});

        const auto transaction = tund::IUserTransaction::Create(document, Tr(L"加载专业配置"));
        VeskProjectSettingFamilyUtils::LoadSettingListToProject();
        // The tree is refreshed after the load, because it has to show the system types that the
        // load leaves in the project, and inside the same transaction.
        VeskProjectSettingUpdateUtils::RefreshDisplayAndPickFilterSystemTypeTree(document);
        transaction->Commit();
        return {};
    }

private:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
};

/// Has the views of a work unit show the project configuration as it now stands.
class UpdateProjectConfigCommand : public VeskCommandBase
{
public:
    UpdateProjectConfigCommand()
        : VeskCommandBase(L"UpdateProjectConfigCmd")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        const tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK_OR_FAIL(document, "pDoc为空", return {});
        VESK_CHECK_OR_FAIL(tund::IDatasetManager::Get()->GetDataset(document), "pDataset为空", return {});
        tund::IUiDocument* uiDocument = GetCurrentUIDoc();
        VESK_CHECK(uiDocument, "pIUiDocument无效", return {});

        // The refresh comes before the panel is looked up, so the views are brought up to date
        // even when there is no panel.
        uiDocument->Refresh();
        VESK_CHECK(FindPanel(), "pDlg is nullptr", return {});
        return {};
    }

    bool ShouldEnableTransactionBackupBeforeExecution() const override { return true; }
};

VESK_REGISTER_COMMAND(CmdROXMEPSpecialtyConfig);
VESK_REGISTER_COMMAND(UpdateProjectConfigCommand);

} // namespace vesk
