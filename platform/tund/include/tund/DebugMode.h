#pragma once

#include <map>
#include <string>
#include <vector>

namespace tund {

/// The headings under which the switches are listed.
namespace DebugGroup {
inline constexpr int Timing = 1;
inline constexpr int Collaboration = 24;
} // namespace DebugGroup

/// A named switch, defined as a static object. It is off unless "debug/<name>" is true in the settings.
class DebugMode
{
public:
    DebugMode(std::wstring name, std::wstring title, int group, std::wstring description);
    DebugMode(const DebugMode&) = delete;
    DebugMode& operator=(const DebugMode&) = delete;
    ~DebugMode();

    bool IsOn() const;

    const std::wstring name;
    const std::wstring title;
    const int group;
    const std::wstring description;
};

/// Holds the state of the switches by name, also of those that no library defines.
class DebugModeManager
{
public:
    static DebugModeManager& Singleton();

    bool IsDebugModeSet(const std::wstring& name) const;
    void SetDebugMode(const std::wstring& name, bool on) { m_states[name] = on; }
    const std::vector<const DebugMode*>& GetDebugModes() const { return m_modes; }

private:
    friend class DebugMode;

    std::vector<const DebugMode*> m_modes;
    mutable std::map<std::wstring, bool> m_states;
};

extern const DebugMode DEBUG_MODE_OnlySaveDatasetToLocal;
extern const DebugMode DEBUG_MODE_NotUseROXProjectComponents;

} // namespace tund
