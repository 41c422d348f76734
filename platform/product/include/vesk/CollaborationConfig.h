#pragma once

#include <string>

namespace tund {
class Archive;
}

namespace vesk {

/// What every configuration of a building has. Host building and version are the cloud record's: the
/// text form holds neither.
class CollaborationConfig
{
public:
    const std::wstring& GetId() const { return m_id; }
    void SetId(std::wstring id) { m_id = std::move(id); }
    const std::wstring& GetHostBuildingId() const { return m_hostBuildingId; }
    void SetHostBuildingId(std::wstring id) { m_hostBuildingId = std::move(id); }
    int GetVersion() const { return m_version; }
    void SetVersion(int version) { m_version = version; }
    const std::wstring& GetModifier() const { return m_modifier; }
    void SetModifier(std::wstring userName) { m_modifier = std::move(userName); }

protected:
    void Serialize(tund::Archive& archive);

private:
    std::wstring m_id;
    std::wstring m_hostBuildingId;
    int m_version = 0;
    std::wstring m_modifier;
};

/// How bringing a configuration into a document ended.
enum class ProjectItemUpdateResult {
    Success = 0,
    NotInCloud = 1, ///< Nothing was changed.
    Failed = 3,
    Stopped = 4, ///< By the user, or because the level that is being worked on would go.
};

} // namespace vesk
