/*
 * Saves or publishes the open work unit by handing it to the collaboration client, which uploads
 * it as a job after the command has ended. Both roads run their checks first, then record the
 * configuration references, make the upload call under a progress bar through HandOver, and
 * announce the job only when that succeeded. A save of a work unit unknown to the cloud first runs
 * the save-new command as a child. A publish may also ask for views and a note, and other code can
 * start it through PublishDatasetAsync. When the session, edit token or project setting check
 * refuses, the page gets a cancel status.
 */
#include "Command/WorkUnit/VeskSavePublishDatasetCommand.h"

#include "Command/WorkUnit/PublishViews.h"
#include "Command/WorkUnit/SavePublishChecks.h"
#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/ElementCloudStandardContentPublisher.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/VeskCollaborationUtils.h>
#include <zelt/ZeltProgressBar.h>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

/// Tells the page, which waits for an outcome, that there will be no job.
void SendCancelMsg(const tund::IDataset& dataset, const char* action)
{
    SendToPage(action, {{keys::DatasetId, ToString(dataset.GetId())}, {keys::Status, keys::Cancel}});
}

/// Records on the work unit which versions of its building's configuration it was made with.
bool UpdateProjectConfigRelationship(tund::IDataset& dataset, const tund::IDocument& document)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&document);
    const CollaborationBuildingConfig* building = configs ? configs->GetBuildingConfig() : nullptr;
    // A document without configs and configs without a building both end here, since each
    // reference below is stored with the building's id.
    VESK_CHECK(building, "pBuildingConfig为空", return false);

    // Yields true without writing when there is no such config or when its version is already the
    // recorded one. With version 3 recorded, a config of version 3 is skipped, while one of
    // version 4 is written with the ids of the building and the config.
    const auto refer = [&](rox::ConfigType type, const CollaborationConfig* config) {
        const tund::IProjectConfigRelationship* reference = dataset.GetProjectConfigRelationship(type);
        return !config || (reference && reference->GetVersion() == config->GetVersion()) ||
               dataset.SetProjectConfigRelationship(type, building->GetId(), config->GetId(), config->GetVersion());
    };
    if (!refer(rox::ConfigType::Building, building))
        return false;
    // The level set is required, whereas a missing grid set or coordinate config passes refer as
    // nothing to record.
    VESK_CHECK(configs->GetLevelConfigSet(), "pLevelConfigSet为空", return false);
    // The chain stops at the first reference that cannot be written, so the ones before it stay
    // recorded and the ones after it are not tried.
    return refer(rox::ConfigType::LevelSet, configs->GetLevelConfigSet()) &&
           refer(rox::ConfigType::GridSet, configs->GetGridConfigSet()) &&
           refer(rox::ConfigType::Coordinate, configs->GetCoordinateConfig());
}

/// The work matters more than its references, so a failure stops nothing.
void RecordConfigReferences(tund::IDataset& dataset, const tund::IDocument& document)
{
    if (!UpdateProjectConfigRelationship(dataset, document))
        CollaborationMessageBox::ShowStrong(Tr(L"警告"), Tr(L"项目配置引用关系更新失败"), {MessageBoxOptions::Ok});
}

/// Runs the save or publish call under a progress bar, and reports its failure.
bool HandOver(const std::wstring& failure, const std::function<void(std::string& errorText)>& upload)
{
    // The callback runs to its end before this method returns, so callers may capture their locals
    // by reference. It reports through errorText, which stays empty if the call has nothing to
    // say.
    zelt::ZeltProgressBar progress;
    progress.start();
    progress.setValue(10);
    std::string errorText;
    upload(errorText);
    progress.setValue(100);
    // The bar is finished before the outcome is judged, because CheckHandOver may put a message in
    // front of the user.
    progress.finish();
    return CheckHandOver(errorText, failure);
}

void AnnounceCompletion(const tund::IDataset& dataset)
{
    // The id lets a replay wait for the job of this very work unit.
    AnnounceUpload(Tr(L"数据处理完成，您可以通过协同面板-传输列表中查看上传进度，也可以继续工作啦"), dataset.GetId());
}

int MvdOptionOf(const tund::CommandParameters& parameters)
{
    const int usual = CollaborationCommandUtils::GetMvdOption();
    const auto given = parameters.find(L"MvdOption");
    // A parameter that is missing or not an integer falls back to the usual option instead of
    // failing the publish.
    return given != parameters.end() && given->second.IsInt() ? given->second.AsInt() : usual;
}

/// The work unit's project, or null when it may not be published.
std::shared_ptr<rox::ICollaborationProject> CheckBeforePublish(tund::IDocument& document, tund::IDataset& dataset)
{
    // Gives the null project that makes PublishDatasetAsync stop, and releases the page from
    // waiting in the same step.
    const auto refuse = [&] {
        SendCancelMsg(dataset, keys::WorkUnitCommitted);
        return nullptr;
    };
    // The checks run from left to right and stop at the first refusal, so the edit token is looked
    // at only within a valid session.
    if (!CheckSession() || !CheckEditTokenOrTurnReadOnly(dataset, UploadKind::Publish) || !CheckEditMode(document))
        return refuse();
    // The outcome of this check does not decide here whether the publish goes on.
    CheckDocValidateData(document);

    auto project = rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(ToString(dataset.GetId()));
    VESK_CHECK_OR_FAIL(project, "spProject is nullptr", return nullptr);
    if (!CheckConfigVersions(*project, document))
        return refuse();

    // UpdateProjectConfigRelationship needs the level set as well, so a publish without one ends
    // here, before the user is asked to select views.
    const auto* configs = ICollaborationProjectConfigs::Get(&document);
    VESK_CHECK_OR_FAIL(configs && configs->GetLevelConfigSet(), "pLevelConfigSet为空", return nullptr);
    if (!CheckUnpublishedChanges(*project, document) || !CheckProjectSetting(project->GetProjectId()))
        return refuse();
    return project;
}

void Save(const tund::IDocument& document, tund::IDataset& dataset)
{
    const std::wstring& projectId = CollaborationProjectSettingForPS::Instance()->GetWorkingProjectId();
    // An unmodified document has nothing to send and counts as cancelled. The edit token comes
    // last, so it is checked only when there is something to save.
    if (!CheckProjectSetting(projectId) || !document.IsModified() ||
        !CheckEditTokenOrTurnReadOnly(dataset, UploadKind::Save)) {
        SendCancelMsg(dataset, keys::WorkUnitSaved);
        return;
    }

    CollaborationJournalState::Get()->SetSavedDatasetId(dataset.GetId());
    // Recorded before the upload call as the current version plus one: a work unit at version 4 is
    // noted as 5.
    CollaborationJournalState::Get()->SetSavedDatasetVersion(dataset.GetDatasetVersion()->GetVersion() + 1);
    RecordConfigReferences(dataset, document);
    // Only a save that was handed over is announced. Otherwise HandOver has already dealt with the
    // error text.
    const bool handedOver = HandOver(Tr(L"保存失败"), [&](std::string& errorText) {
        dataset.Save(ElementCloudStandardContentPublisher::Get(), CollaborationCommandUtils::GetMvdOption(), errorText);
    });
    if (handedOver)
        AnnounceCompletion(dataset);
}

} // namespace

/// A command that only the page and other commands run, by its id.
class UploadDatasetCommand : public VeskCollaborationCommandBase
{
protected:
    using VeskCollaborationCommandBase::VeskCollaborationCommandBase;

private:
    // Running a save or publish leaves the actions that are already active in place.
    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }
    bool IsEnabledImpl() const override { return false; }
    bool IsVisibleImpl() const override { return false; }
};

class SaveDatasetCommand : public UploadDatasetCommand
{
public:
    SaveDatasetCommand()
        : UploadDatasetCommand(L"SyncToCloudCmd")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        const tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});
        if (CollaborationCommandUtils::IsExampleDataset(document))
            return {};

        tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        VESK_CHECK(dataset, "pDataset为空", return {});
        // The session is checked before the new work unit branch, because the child command
        // already makes calls to the cloud.
        if (!CheckSession()) {
            SendCancelMsg(*dataset, keys::WorkUnitSaved);
            return {};
        }

        if (VeskCollaborationUtils::IsNewDataset(document)) {
            // The child command hands back no result, so the same question is asked again
            // afterwards. If the work unit is still new, the save ends without a second cancel
            // message, as the child sends its own when the user gives up.
            RunChildCommand(L"veskSaveNewDatasetCommand");
            if (VeskCollaborationUtils::IsNewDataset(document))
                return {};
        }
        // After a successful save-new the document is marked as modified, so Save does not skip it
        // and sends the content that the child left out.
        Save(*document, *dataset);
        return {};
    }
};

class PublishDatasetCommand : public UploadDatasetCommand
{
public:
    PublishDatasetCommand()
        : UploadDatasetCommand(L"PublishDatasetCmd")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) override
    {
        tund::IDocument* document = GetCurrentDocument();
        // Either pointer may be null here, as PublishDatasetAsync checks both. Its result is
        // dropped because the command has nothing further to do in either case.
        PublishDatasetAsync(document, tund::IDatasetManager::Get()->GetDataset(document), /*withViewSelection=*/true,
                            /*withCompletionNotice=*/true, parameters);
        return {};
    }
};

VESK_REGISTER_COMMAND(SaveDatasetCommand);
VESK_REGISTER_COMMAND(PublishDatasetCommand);

// Stands below PublishDatasetCommand because it makes a temporary one to reach the network check,
// which needs the complete class.
bool PublishDatasetAsync(tund::IDocument* document, tund::IDataset* dataset, bool withViewSelection,
                         bool withCompletionNotice, const tund::CommandParameters& parameters)
{
    VESK_CHECK(document, "pDoc为空", return false);
    VESK_CHECK(dataset, "pDataset为空", return false);
    const auto project = CheckBeforePublish(*document, *dataset);
    if (!project)
        return false;

    // A replay has nobody to answer the selector, so it goes on with a default ViewSelection, as
    // does a caller that wants no selection.
    const bool asksForViews = withViewSelection && !tund::JournalUtils::IsInReplay();
    const auto selection = asksForViews ? SelectViews(*document, project->GetProjectName()) : ViewSelection();
    // Only SelectViews can leave this empty, which means that the user backed out. A default
    // selection has a value and passes.
    if (!selection) {
        SendCancelMsg(*dataset, keys::WorkUnitCommitted);
        return false;
    }

    // The selector may have been open for long.
    if (!PublishDatasetCommand().CheckNetworkValid())
        return false;

    // Comes after the selector, so a publish cancelled there does not reach the recording of
    // references.
    RecordConfigReferences(*dataset, *document);
    // Link views are sent before the publish call, and only when the selection differs from what
    // was there.
    if (selection->changed)
        UploadLinkView(*document, selection->views);
    const bool handedOver = HandOver(Tr(L"提交失败"), [&](std::string& errorText) {
        dataset->Publish(ElementCloudStandardContentPublisher::Get(), MvdOptionOf(parameters), selection->note,
                         errorText);
    });
    if (handedOver && withCompletionNotice)
        AnnounceCompletion(*dataset);
    // True means that the job was handed over, not that its upload has finished.
    return handedOver;
}

} // namespace vesk
