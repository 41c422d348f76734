/*
 * Keeps preference entries by key and connects them to the settings: add reads an entry's value,
 * and changes are written back only when persist is called.
 */
#include <zelt/Preferences.h>

#include <os/Settings.h>

namespace zelt {
namespace {

QString settingOf(const std::wstring& key)
{
    return "preferences/" + QString::fromStdWString(key);
}

} // namespace

void Preferences::add(const std::wstring& key, std::unique_ptr<PreferenceEntry> entry)
{
    entry->m_value = os::GetSetting(settingOf(key), entry->m_value);
    // Adding a key again replaces its entry, so a pointer from rEntryBy must not be kept across
    // that.
    m_entries[key] = std::move(entry);
}

PreferenceEntry* Preferences::rEntryBy(const std::wstring& key)
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second.get();
}

void Preferences::persist() const
{
    for (const auto& [key, entry] : m_entries)
        os::SetSetting(settingOf(key), entry->m_value);
}

} // namespace zelt
