#pragma once

#include <string>

namespace rox {

/// The files of a project. An upload answers whether its job was queued; the job reads the file later.
class ICollaborationFileManager
{
public:
    /// Compares the file-name part of `path`, which need not exist, with the folder's files.
    static bool IsFileExistInProject(const std::string& projectId, const std::wstring& folderId,
                                     const std::wstring& path, std::wstring& fileId);

    /// A new file, under its own name unless another is given.
    static bool UploadFileByJob(const std::string& projectId, const std::wstring& folderId, const std::wstring& path,
                                const std::wstring& name = {});

    /// A new version of a file, which keeps its name.
    static bool UpdateFileByJob(const std::string& projectId, const std::wstring& folderId, const std::wstring& fileId,
                                const std::wstring& path);
};

} // namespace rox
