#pragma once

#include <tund/OwnerPtr.h>

#include <rox/IDataset.h>

#include <map>
#include <vector>

namespace tund {

class IDocument;

using IDatasetVersion = rox::IDatasetVersionInfo;

/// The version of one project configuration that a work unit refers to.
struct IProjectConfigRelationship : rox::ConfigReference
{
    int GetVersion() const { return version; }
};

/// Adds to an upload what the cloud shows of a document without opening it.
class IContentPublisher
{
public:
    virtual ~IContentPublisher() = default;
    virtual void Describe(const IDocument& document, rox::DatasetUpload& upload) const = 0;
};

/// The record that makes a document a work unit. It goes when its document closes.
class IDataset
{
public:
    using Future = std::shared_future<rox::UploadOutcome>;

    IDataset(std::wstring id, std::wstring name);

    const std::wstring& GetId() const { return m_id; }
    const std::wstring& GetName() const { return m_name; }
    IDocument* GetDocument() const { return m_document; }
    void SetDocument(IDocument* document) { m_document = document; }

    /// The version that was loaded, or that the last finished upload made. Never null.
    const IDatasetVersion* GetDatasetVersion() const;

    /// True for a work unit that was made here while the cloud has no record of it.
    bool IsNew() const;

    const IProjectConfigRelationship* GetProjectConfigRelationship(rox::ConfigType type) const;
    bool SetProjectConfigRelationship(rox::ConfigType type, const std::wstring& hostBuildingId,
                                      const std::wstring& configId, int version);

    /// Both take the content before they return, hand it to the client as a job and clear the modified
    /// flag. On a failure the flag stays, `errorText` holds an error code's JSON and the future says so.
    Future Save(const IContentPublisher* publisher, int mvdOption, std::string& errorText);
    Future Publish(const IContentPublisher* publisher, int mvdOption, const std::wstring& note, std::string& errorText);

    /// Keeps unsaved edits in the local cache, if automatic caching is on.
    void CacheUnsavedEdits();

    /// For a document whose edits can no longer reach the cloud from here: they, and the unsent work of
    /// the cache, become a rescued copy, whatever automatic caching says, and the document is no longer
    /// modified. False, with the document still modified and the `reason` given, when they could not be written.
    /// `why` is what the copy tells.
    bool RescueUnsavedEdits(std::wstring* reason = nullptr, rox::RescueReason why = rox::RescueReason::ReadOnly);

    /// For a document that may no longer be saved, since its permission is no longer this application's: its
    /// edits are rescued, and then it turns read-only. False when the edits could not be kept: the document then
    /// stays as it is, so that closing it still asks, and the `reason` is given. The copy tells that the cloud
    /// has moved on meanwhile, or else `why`: whether another holds the permission now or nobody does.
    bool GiveUpEditing(rox::RescueReason why, std::wstring* reason = nullptr);

private:
    friend class IDatasetManager;

    Future Upload(const IContentPublisher* publisher, rox::DatasetUpload upload, std::string& errorText);

    std::wstring m_id;
    std::wstring m_name;
    IDocument* m_document = nullptr;
    std::shared_ptr<rox::IDataset> m_cloud;
    std::map<rox::ConfigType, IProjectConfigRelationship> m_references;
    mutable IDatasetVersion m_version{0};
    mutable std::vector<Future> m_uploads;
    mutable bool m_mayBeUnknownToCloud = false;
};

enum class NewDocumentType { Project = 0 };

/// Gives a new document what every project has: a 3D view and two elevations.
class NewNoltProjectDocumentInitializer
{
public:
    explicit NewNoltProjectDocumentInitializer(std::wstring projectName = {});
    explicit NewNoltProjectDocumentInitializer(NewDocumentType type);

    void Initialize(IDocument& document) const;

private:
    std::wstring m_projectName;
};

/// Loads and creates work units. A loaded document is open and current, but has no window yet.
class IDatasetManager
{
public:
    enum class Document { None, Create };

    static IDatasetManager* Get();

    /// Null for a document that is no work unit.
    IDataset* GetDataset(const IDocument* document) const;

    /// What a work unit without content is made from.
    void SetDocumentInitializer(OwnerPtr<NewNoltProjectDocumentInitializer> initializer);
    void SetDefaultTemplatePath(const std::wstring& path) { m_templatePath = path; }

    /// The latest version. The document is read-only offline and without the edit permission.
    IDataset* LoadDataset(const std::wstring& datasetId, std::string& errorText);

    /// The local copy; version -1 is the newest. Unsent work comes back as a modified document.
    IDataset* LoadDatasetVersion(const std::wstring& datasetId, int version, std::string& errorText);

    /// An empty id gets a new one. The document is made from the installed default template.
    IDataset* CreateDataset(const std::wstring& datasetId, const std::wstring& name,
                            Document document = Document::None);

    /// Calls CacheUnsavedEdits on every work unit. The host does so at intervals.
    void CacheUnsavedEdits();

private:
    friend class IDocumentManager;

    IDataset* Load(const std::wstring& datasetId, std::optional<int> localVersion, std::string& errorText);
    IDataset* Open(std::unique_ptr<IDataset> dataset, std::shared_ptr<IDocument> document);
    std::shared_ptr<IDocument> MakeNewDocument(const std::wstring& templatePath, std::wstring& reason) const;
    void CloseDocumentsWithoutWindow(const std::wstring& datasetId);
    void Forget(const IDocument* document);

    std::vector<std::unique_ptr<IDataset>> m_datasets;
    OwnerPtr<NewNoltProjectDocumentInitializer> m_initializer = MakeOwner<NewNoltProjectDocumentInitializer>();
    std::wstring m_templatePath;
};

} // namespace tund
