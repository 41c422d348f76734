/*
 * Turns uploads of project files and templates into queued jobs. An interface call runs inside
 * gate::Call, builds a FileUpload and hands it to Queue, which checks it and adds a FileJob to the
 * JobQueue. Later a queue thread runs Transfer: it copies the bytes first, then opens a
 * transaction in which the upload's enter function writes the rows. Files and templates differ
 * only in that function and in the job type. A true answer therefore means that the upload is
 * queued, not that it has succeeded.
 */
#include "Disk.h"
#include "Gate.h"
#include "JobQueue.h"
#include "Transfers.h"
#include "store/Accounts.h"
#include "store/Files.h"

#include <rox/ICollaborationFileManager.h>
#include <rox/ITemplateManager.h>

#include <QFileInfo>

namespace rox {
namespace {

using store::Access;

struct FileUpload
{
    JobType type;
    QString projectId;
    QString fileId;
    QString name;
    QString path;

    /// Writes the rows that name the stored content, inside the job's transaction.
    std::function<void(const QString& contentId)> enter;
};

class FileJob : public Job, public IUploadFileJobEntity
{
public:
    // The line is named after the project, so its file and template uploads run one after another,
    // while those of other projects may run beside them. The transfer is listed from here on,
    // before the job is in the queue. It reads m_upload because upload has been moved from by
    // then, so m_upload must stay declared before m_transfer.
    explicit FileJob(FileUpload upload)
        : Job(upload.type, "files of " + upload.projectId)
        , m_upload(std::move(upload))
        , m_transfer(TransferList::Get().Add(rox::Transfer::Direction::Up, m_upload.name, m_upload.projectId,
                                             m_upload.path, GetCreateTime(), GetUserId()))
    {}

    std::wstring GetFileName() const override { return m_upload.name.toStdWString(); }
    std::wstring GetFileId() const override { return m_upload.fileId.toStdWString(); }
    std::string GetProjectId() const override { return m_upload.projectId.toStdString(); }

    void Requeue() override
    {
        Job::Requeue();
        m_transfer->Requeue();
    }

    // Also called by Queue for a job that the queue refused, so it must work without a Transfer
    // before it.
    void End(const ErrorCode& error) override
    {
        Job::End(error);
        m_transfer->End(error);
    }

private:
    void Transfer(const QString& userId, const disk::StopFlag& stop) override
    {
        // Measured anew in each attempt, since the file may have changed while the job waited.
        const qint64 size = QFileInfo(m_upload.path).size();
        m_transfer->Begin(size);
        // Refuses a hopeless upload before its bytes are copied.
        RequireRoomAndRight(userId, size);
        store::NewContent content(m_upload.path, stop, [this](qint64 moved) { m_transfer->Moved(moved); });

        // Asked again under the store's write lock, which the transaction takes at its start: while the
        // bytes were copied the session may have ended, the member been removed, or another upload have
        // taken the room.
        sql::Transaction transaction;
        gate::RequireSessionOf(userId);
        RequireRoomAndRight(userId, size);
        // The rows need the content's id, which Enter gives only here, inside the transaction.
        m_upload.enter(content.Enter(userId));
        transaction.Commit();
        // Reached only when the rows that name the content are committed; a failure above leaves
        // the function without it.
        content.Keep();
    }

    void RequireRoomAndRight(const QString& userId, qint64 size) const
    {
        store::RequireProject(m_upload.projectId, userId, Access::Write);
        store::RequireStorage(userId, size);
    }

    const FileUpload m_upload;
    const std::shared_ptr<rox::Transfer> m_transfer;
};

// Checks what can be known at once, before the constructor lists a transfer, so that a refused
// call leaves no entry behind. Storage room is first checked when the job runs. The result is true
// or a failure is thrown, never false.
bool Queue(FileUpload upload, const QString& userId)
{
    store::RequireProject(upload.projectId, userId, Access::Write);
    if (!QFileInfo(upload.path).isFile())
        Fail(errors::ReadFile, "文件不存在：" + upload.path);
    const auto job = std::make_shared<FileJob>(std::move(upload));
    try {
        JobQueue::Get().Add(job);
    } catch (const Failure& failure) {
        job->End(failure.error); // Its transfer is listed already, and must not wait for ever.
        throw;
    }
    return true;
}

// Only the last part of a path counts: "a/b.txt" gives "b.txt", also when it was passed as a name.
QString FileNameOf(const std::wstring& path)
{
    return QFileInfo(ToQt(path)).fileName();
}

} // namespace

bool ICollaborationFileManager::IsFileExistInProject(const std::string& projectId, const std::wstring& folderId,
                                                     const std::wstring& path, std::wstring& fileId)
{
    return gate::Call(__func__, [&](const QString& user) {
        store::RequireProject(ToQt(projectId), user, Access::Read);
        // The access check covers only the project, so the folder must be shown to belong to it.
        store::RequireFolderOf(ToQt(projectId), ToQt(folderId));
        const auto found = store::FindFile(ToQt(folderId), FileNameOf(path));
        // When nothing is found, fileId keeps the value the caller gave it.
        if (found)
            fileId = found->toStdWString();
        return found.has_value();
    });
}

bool ICollaborationFileManager::UploadFileByJob(const std::string& projectId, const std::wstring& folderId,
                                                const std::wstring& path, const std::wstring& name)
{
    return gate::Call(__func__, [&](const QString& user) {
        store::RequireFolderOf(ToQt(projectId), ToQt(folderId));
        // Chosen now and not in the job, so that GetFileId can answer while the job waits and a
        // retry enters the same file.
        const QString fileId = NewId();
        const QString fileName = FileNameOf(name.empty() ? path : name);
        // Captures copies, because it runs on a queue thread after this call and its arguments are
        // gone.
        const auto enter = [=](const QString& contentId) {
            store::AddFile(fileId, ToQt(folderId), fileName);
            store::AddFileVersion(fileId, contentId);
        };
        return Queue({JobType::File, ToQt(projectId), fileId, fileName, ToQt(path), enter}, user);
    });
}

bool ICollaborationFileManager::UpdateFileByJob(const std::string& projectId, const std::wstring& folderId,
                                                const std::wstring& fileId, const std::wstring& path)
{
    return gate::Call(__func__, [&](const QString& user) {
        const sql::Row file = store::RequireFile(ToQt(fileId));
        // Queue checks write access to the project that the caller names, so the file must really
        // lie in that project and folder.
        if (file.Wide("folder") != folderId || file.Utf8("project") != projectId)
            Refuse(http::NotFound, "文件不存在");
        const auto enter = [=](const QString& contentId) { store::AddFileVersion(ToQt(fileId), contentId); };
        // The transfer shows the stored name of the file, whatever the local file is called.
        return Queue({JobType::File, ToQt(projectId), ToQt(fileId), file.Text("name"), ToQt(path), enter}, user);
    });
}

ITemplateManager* ITemplateManager::Get()
{
    static ITemplateManager manager;
    return &manager;
}

bool ITemplateManager::IsTemplateExist(const std::wstring& projectId, const std::wstring& fileName,
                                       ErrorCode& error) const
{
    return gate::Call(__func__, error, [&](const QString& user) {
        store::RequireProject(ToQt(projectId), user, Access::Read);
        return sql::First("SELECT 1 FROM templates WHERE project = ? AND name = ?", {projectId, fileName}).has_value();
    });
}

bool ITemplateManager::UploadTemplate(const std::wstring& fileName, const std::wstring& projectId,
                                      const std::wstring& path, ErrorCode& error)
{
    return gate::Call(__func__, error, [&](const QString& user) {
        // A template has no file id of its own here, so GetFileId answers an empty string for its
        // job.
        const auto enter = [=](const QString& contentId) {
            store::AddTemplate({}, ToQt(projectId), ToQt(fileName), contentId);
        };
        return Queue({JobType::Template, ToQt(projectId), {}, ToQt(fileName), ToQt(path), enter}, user);
    });
}

} // namespace rox
