/*
 * Ties work units to their documents and to their counterpart in the cloud. IDatasetManager loads
 * or creates a dataset, builds its document from stored bytes or a template, and registers both
 * through Open. From then on the IDataset saves, publishes, caches or rescues that document
 * through m_cloud. Uploads run asynchronously: their futures gather in m_uploads, and
 * GetDatasetVersion later takes the new version from them. A dataset refers to its document by
 * plain pointer, and Forget drops the dataset by that pointer.
 */
#include <tund/IDataset.h>

#include "DatasetErrors.h"

#include <tund/DebugMessageMgr.h>
#include <tund/DebugMode.h>
#include <tund/GuidUtils.h>
#include <tund/HostEvents.h>
#include <tund/IDocumentManager.h>
#include <tund/IModelView.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/StringUtil.h>

#include <os/Paths.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProjectManager.h>

namespace tund {
namespace {

// Gives a future that is ready at once with a default outcome, so a caller can wait on a refused
// upload just as on a real one.
IDataset::Future FailedUpload()
{
    std::promise<rox::UploadOutcome> promise;
    promise.set_value({});
    return promise.get_future().share();
}

bool HasEnded(const IDataset::Future& upload)
{
    // A wait of zero seconds only polls, so asking for the version does not block on a running
    // upload.
    return upload.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool MayEdit(const rox::IDataset& cloud)
{
    // The debug modes waive only the edit permission; being online is required in either case.
    const bool waived = DEBUG_MODE_OnlySaveDatasetToLocal.IsOn() ||
                        DebugModeManager::Singleton().IsDebugModeSet(L"CloseAskReadOnlyPermission");
    return rox::IApplication::Get()->IsOnline() && (waived || cloud.IsEditableHere());
}

std::wstring InstalledTemplatePath()
{
    return (os::ExecutableDirectory() + "/Templates/DefaultTemplate.vesk").toStdWString();
}

} // namespace

std::string UnreadableContentError(const std::wstring& reason)
{
    return rox::ErrorCode(rox::errors::ReadFile, reason).ToJson();
}

IDataset::IDataset(std::wstring id, std::wstring name)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_cloud(rox::IDataset::Create(StringUtil::ToString(m_id)))
{}

const IDatasetVersion* IDataset::GetDatasetVersion() const
{
    // Harvests from the front and stops at the first upload still running, so outcomes are applied
    // in the order of sending. With the first ended, the second running and the third ended, only
    // the first is taken now. A failed upload is dropped without changing the version.
    while (!m_uploads.empty() && HasEnded(m_uploads.front())) {
        if (const rox::UploadOutcome& outcome = m_uploads.front().get(); outcome.succeeded)
            m_version = IDatasetVersion(outcome.version);
        m_uploads.erase(m_uploads.begin());
    }
    // An upload tells only how its first attempt ended; one that was retried has sent its version nonetheless.
    if (const int sent = m_cloud->GetBaseVersion(); sent > m_version.GetVersion())
        m_version = IDatasetVersion(sent);
    return &m_version;
}

bool IDataset::IsNew() const
{
    if (!m_mayBeUnknownToCloud)
        return false;
    // A work unit that a save-new made is the cloud's for good only once it holds a version: the save-new may
    // still be given up, and the work unit go with the permission that this application held meanwhile.
    if (m_cloud->IsEditableHere())
        return false;
    const auto known = m_cloud->GetCloudVersionInfo();
    if (known && known->GetVersion() > 0)
        m_mayBeUnknownToCloud = false;
    // No version information counts as new. A unit known at version 0 is not new, but the flag
    // stays set, so the next call asks again; from version 1 on the cloud is not asked any more.
    return !known;
}

const IProjectConfigRelationship* IDataset::GetProjectConfigRelationship(rox::ConfigType type) const
{
    const auto reference = m_references.find(type);
    return reference == m_references.end() ? nullptr : &reference->second;
}

bool IDataset::SetProjectConfigRelationship(rox::ConfigType type, const std::wstring& hostBuildingId,
                                            const std::wstring& configId, int version)
{
    if (hostBuildingId.empty())
        return false;
    // Replaces an earlier reference of the same type, so there is at most one per type.
    m_references[type] = {{type, hostBuildingId, configId, version}};
    return true;
}

IDataset::Future IDataset::Save(const IContentPublisher* publisher, int mvdOption, std::string& errorText)
{
    rox::DatasetUpload upload;
    upload.mvdOption = mvdOption;
    return Upload(publisher, std::move(upload), errorText);
}

IDataset::Future IDataset::Publish(const IContentPublisher* publisher, int mvdOption, const std::wstring& note,
                                   std::string& errorText)
{
    rox::DatasetUpload upload;
    upload.publish = true;
    upload.mvdOption = mvdOption;
    upload.note = note;
    return Upload(publisher, std::move(upload), errorText);
}

IDataset::Future IDataset::Upload(const IContentPublisher* publisher, rox::DatasetUpload upload, std::string& errorText)
{
    errorText.clear();
    // A refusal here or by the cloud fills errorText and returns a future that has already ended;
    // neither touches the modified flag.
    if (!m_document || m_document->IsReadOnly()) {
        errorText = rox::ErrorCode(rox::errors::InvalidArgument, L"工作单元没有可保存的文档").ToJson();
        return FailedUpload();
    }

    upload.bytes = m_document->ToBytes();
    for (const auto& [type, reference] : m_references)
        upload.references.push_back(reference);
    // Comes after the bytes and references are filled in, so the publisher describes an upload
    // that already holds them.
    if (publisher)
        publisher->Describe(*m_document, upload);

    rox::ErrorCode error;
    Future future = m_cloud->Upload(std::move(upload), error);
    if (!future.valid()) {
        errorText = error.ToJson();
        return FailedUpload();
    }
    m_uploads.push_back(future);
    // Cleared as soon as the upload is accepted, not when it ends; the outcome is picked up later
    // by GetDatasetVersion.
    m_document->SetModified(false);
    return future;
}

void IDataset::CacheUnsavedEdits()
{
    // An open transaction rules caching out, since the copy would hold a half-made change.
    const bool hasEdits = m_document && m_document->IsUserDocument() && m_document->IsModified() &&
                          !m_document->IsReadOnly() && !m_document->HasOpenTransaction();
    // IsNew comes last because it may have to ask the cloud, which the cheaper tests often spare.
    if (!hasEdits || !rox::IApplication::Get()->GetAutoCache() || IsNew())
        return;
    if (rox::ErrorCode error; !m_cloud->WriteLocalCopy(m_document->ToBytes(), error))
        DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, __func__, L"自动缓存失败: " + error.GetErrorMessage(),
                                       "tund");
}

bool IDataset::RescueUnsavedEdits(std::wstring* reason, rox::RescueReason why)
{
    if (!m_document || !m_document->IsUserDocument())
        return true;
    const bool modified = m_document->IsModified();
    const QByteArray bytes = modified ? m_document->ToBytes() : QByteArray();
    // An unmodified document still makes this call, with null in place of bytes.
    if (rox::ErrorCode error; !m_cloud->RescueUnsentWork(modified ? &bytes : nullptr, why, error)) {
        DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, __func__, L"找回副本失败: " + error.GetErrorMessage(),
                                       "tund");
        if (reason)
            *reason = error.GetErrorMessage();
        return false;
    }
    // Reached only after a successful rescue; on failure the document stays marked as modified.
    m_document->SetModified(false);
    return true;
}

bool IDataset::GiveUpEditing(rox::RescueReason why, std::wstring* reason)
{
    if (!m_document)
        return false;
    // Where the cloud cannot be asked, all that is known is what became of the permission.
    const auto cloud = m_cloud->GetCloudVersionInfo();
    // If this dataset stands at version 5 and the cloud at 7, the reason becomes Overtaken,
    // whatever the caller gave. With equal versions, or no answer from the cloud, the caller's
    // reason stands.
    const bool overtaken = cloud && cloud->GetVersion() > GetDatasetVersion()->GetVersion();
    // Rescue precedes the switch to read-only, so a failed rescue leaves the document editable and
    // its edits in place.
    if (!RescueUnsavedEdits(reason, overtaken ? rox::RescueReason::Overtaken : why))
        return false;
    if (!m_document->IsReadOnly()) {
        m_document->SetReadOnly(true);
        emit HostEvents::Get()->documentChanged(m_document);
    }
    return true;
}

NewNoltProjectDocumentInitializer::NewNoltProjectDocumentInitializer(std::wstring projectName)
    : m_projectName(std::move(projectName))
{}

NewNoltProjectDocumentInitializer::NewNoltProjectDocumentInitializer(NewDocumentType) {}

void NewNoltProjectDocumentInitializer::Initialize(IDocument& document) const
{
    struct StandardView
    {
        const wchar_t* type;
        const wchar_t* name;
        Vector3d direction;
    };
    const StandardView standardViews[] = {
        {ViewTypeNames::ThreeD, L"三维视图", {1, 1.4, -1}},
        {ViewTypeNames::Elevation, L"南立面", {0, 1, 0}},
        {ViewTypeNames::Elevation, L"东立面", {-1, 0, 0}},
    };
    const Vector3d up{0, 0, 1};
    const Vector3d middleOfSite{6000, 6000, 3000};

    // Taken once before the loop, so the south elevation created there does not keep the east one,
    // of the same type, from being added. A template that brings any elevation gets neither.
    const std::vector<IModelView*> existing = IModelView::GetAllModelViews(&document);
    for (const StandardView& view : standardViews) {
        const auto isOfItsType = [&](const IModelView* other) { return other->GetViewTypeName() == view.type; };
        if (std::none_of(existing.begin(), existing.end(), isOfItsType))
            document.CreateElement<IModelView>(view.type, view.name, Camera::Looking(view.direction, up, middleOfSite));
    }
    // A name that came with the template wins over the project name.
    if (document.GetName().empty())
        document.SetName(m_projectName);
}

IDatasetManager* IDatasetManager::Get()
{
    static IDatasetManager manager;
    return &manager;
}

IDataset* IDatasetManager::GetDataset(const IDocument* document) const
{
    for (const auto& dataset : m_datasets) {
        // The null test matters: a dataset created without a document holds a null pointer and
        // would otherwise match a null argument.
        if (document && dataset->GetDocument() == document)
            return dataset.get();
    }
    return nullptr;
}

void IDatasetManager::SetDocumentInitializer(OwnerPtr<NewNoltProjectDocumentInitializer> initializer)
{
    if (initializer)
        m_initializer = std::move(initializer);
}

IDataset* IDatasetManager::LoadDataset(const std::wstring& datasetId, std::string& errorText)
{
    return Load(datasetId, std::nullopt, errorText);
}

IDataset* IDatasetManager::LoadDatasetVersion(const std::wstring& datasetId, int version, std::string& errorText)
{
    return Load(datasetId, version, errorText);
}

// Shared by both load methods: a given localVersion reads that local copy, none reads the latest
// content. Nothing is closed or registered until the document has been built, so a failed load
// leaves the open documents and datasets as they were.
IDataset* IDatasetManager::Load(const std::wstring& datasetId, std::optional<int> localVersion, std::string& errorText)
{
    errorText.clear();
    auto dataset = std::make_unique<IDataset>(datasetId, std::wstring());
    rox::IDataset& cloud = *dataset->m_cloud;
    rox::ErrorCode error;
    const auto content = localVersion ? cloud.LoadLocalCopy(*localVersion, error) : cloud.LoadLatest(error);
    if (!content) {
        errorText = error.ToJson();
        return nullptr;
    }

    std::wstring reason;
    // Version 0 with no bytes means a work unit that was never filled, which starts from the
    // template. Version 0 with bytes is still read as content.
    const bool hasContent = content->version > 0 || !content->bytes.isEmpty();
    std::shared_ptr<IDocument> document =
        hasContent ? IDocument::FromBytes(content->bytes, &reason) : MakeNewDocument(m_templatePath, reason);
    if (!document) {
        errorText = UnreadableContentError(reason);
        return nullptr;
    }
    CloseDocumentsWithoutWindow(datasetId);

    const auto description =
        rox::ICollaborationProjectManager::Get()->GetDatasetDescription(StringUtil::ToString(datasetId));
    if (!description.name.empty())
        document->SetName(description.name);
    document->SetReadOnly(!MayEdit(cloud));
    // Needs the read-only state set just above. An editable local copy with cached content opens
    // as modified, so its edits count as unsaved.
    document->SetModified(localVersion && cloud.HasLocalCache() && !document->IsReadOnly());

    dataset->m_name = document->GetName();
    dataset->m_version = IDatasetVersion(content->version);
    for (const rox::ConfigReference& reference : content->references)
        dataset->m_references[reference.type] = {reference};
    return Open(std::move(dataset), std::move(document));
}

IDataset* IDatasetManager::CreateDataset(const std::wstring& datasetId, const std::wstring& name, Document document)
{
    // An empty id gets a freshly generated one.
    auto dataset =
        std::make_unique<IDataset>(datasetId.empty() ? GuidUtils::ToString(GuidUtils::Generate()) : datasetId, name);
    dataset->m_mayBeUnknownToCloud = true;
    // Without a document the dataset is registered alone; Open is skipped.
    if (document == Document::None)
        return m_datasets.emplace_back(std::move(dataset)).get();

    std::wstring reason;
    std::shared_ptr<IDocument> created = MakeNewDocument(InstalledTemplatePath(), reason);
    // The dataset has not been registered yet, so a template that cannot be read leaves no trace
    // in the manager.
    if (!created)
        return nullptr;
    created->SetName(name);
    created->SetModified(false);
    return Open(std::move(dataset), std::move(created));
}

IDataset* IDatasetManager::Open(std::unique_ptr<IDataset> dataset, std::shared_ptr<IDocument> document)
{
    IDataset* opened = m_datasets.emplace_back(std::move(dataset)).get();
    // Registration and document pointer come before OpenDocument, so code that runs during the
    // opening can already find the dataset through GetDataset. Ownership of the document passes on
    // in the next call; the dataset keeps only the pointer.
    opened->SetDocument(document.get());
    IDocumentManager::Get()->OpenDocument(std::move(document));
    return opened;
}

std::shared_ptr<IDocument> IDatasetManager::MakeNewDocument(const std::wstring& templatePath,
                                                            std::wstring& reason) const
{
    // An empty template path gives a blank document. The initializer runs on either kind, and a
    // null result means that the template could not be read.
    std::shared_ptr<IDocument> document =
        templatePath.empty() ? IDocument::Create() : IDocument::FromTemplate(templatePath, &reason);
    if (document)
        m_initializer->Initialize(*document);
    return document;
}

void IDatasetManager::CloseDocumentsWithoutWindow(const std::wstring& datasetId)
{
    for (IDocument* document : IDocumentManager::Get()->GetAllDocuments()) {
        const IDataset* dataset = GetDataset(document);
        // Spares documents without a dataset, those that are not user documents and those shown in
        // a window. The rest are closed whichever work unit they belong to, not only the one being
        // loaded.
        if (!dataset || !document->IsUserDocument() ||
            IUiDocumentViewManager::Get()->GetUiDocument(document->GetRuntimeId()))
            continue;
        // Closing it as a user document would give up the permission that this load has just been given.
        if (dataset->GetId() == datasetId)
            document->SetKind(DocumentKind::Background);
        IDocumentManager::Get()->CloseDocument(document->GetRuntimeId());
    }
}

void IDatasetManager::CacheUnsavedEdits()
{
    for (const auto& dataset : m_datasets)
        dataset->CacheUnsavedEdits();
}

void IDatasetManager::Forget(const IDocument* document)
{
    const auto isOfDocument = [&](const auto& dataset) { return dataset->GetDocument() == document; };
    // Destroys the dataset, so pointers to it that the load and create methods returned are
    // invalid from here on.
    m_datasets.erase(std::remove_if(m_datasets.begin(), m_datasets.end(), isOfDocument), m_datasets.end());
}

} // namespace tund
