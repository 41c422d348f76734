#pragma once

#include <string>

namespace vesk {

/// Whether a loaded document or an unfinished job of the work unit needs its edit permission.
bool IsEditPermissionNeeded(const std::wstring& datasetId);

/// Gives back an edit permission at the end of a scope, unless a loaded document or an unfinished job
/// needs it by then. Those give it back themselves, when they close and when they end.
class ScopedEditPermission
{
public:
    explicit ScopedEditPermission(std::wstring datasetId)
        : m_datasetId(std::move(datasetId))
    {}

    ScopedEditPermission(const ScopedEditPermission&) = delete;
    ScopedEditPermission& operator=(const ScopedEditPermission&) = delete;
    ~ScopedEditPermission();

private:
    std::wstring m_datasetId;
};

} // namespace vesk
