#pragma once

#include <rox/ErrorCode.h>

namespace rox {

/// The documents that a project's new work units can start from.
class ITemplateManager
{
public:
    static ITemplateManager* Get();

    bool IsTemplateExist(const std::wstring& projectId, const std::wstring& fileName, ErrorCode& error) const;

    /// True when the job was queued. It reads the file at `path` later.
    bool UploadTemplate(const std::wstring& fileName, const std::wstring& projectId, const std::wstring& path,
                        ErrorCode& error);
};

} // namespace rox
