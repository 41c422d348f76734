/*
 * Keeps the current user's recently opened work units, newest first, in memory and in an ini file
 * under the home directory. SetCurrentUserId loads that user's array and has to come before
 * adding, which is refused while no user is set. Adding and removing both go through Take and then
 * Write, which stores the whole list again.
 */
#include <vesk/LatestOpenedManager.h>

#include <os/Paths.h>
#include <os/Settings.h>

#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace vesk {
namespace {

constexpr size_t MaximumLength = 10;

// Loading and writing both walk this table, so a field listed here is saved and read back alike.
// Changing a key loses what was stored under the old one.
const std::pair<const char*, std::wstring LatestOpenedInfo::*> Fields[] = {
    {"workUnitId", &LatestOpenedInfo::workUnitId},
    {"workUnitName", &LatestOpenedInfo::workUnitName},
    {"projectId", &LatestOpenedInfo::projectId},
    {"projectName", &LatestOpenedInfo::projectName},
};

QSettings OpenFile()
{
    return {os::HomeDirectory() + "/recent.ini", QSettings::IniFormat};
}

QString GroupOf(const std::wstring& userId)
{
    // Encoding keeps a slash out of the group name, where QSettings would read it as a nested
    // group: "a/b" becomes "a%2Fb".
    return QUrl::toPercentEncoding(QString::fromStdWString(userId));
}

} // namespace

LatestOpenedManager* LatestOpenedManager::Get()
{
    static LatestOpenedManager instance;
    return &instance;
}

void LatestOpenedManager::SetCurrentUserId(const std::wstring& userId)
{
    m_userId = userId;
    m_list.clear();
    if (userId.empty())
        return;

    QSettings file = OpenFile();
    // beginReadArray answers 0 for a user with nothing stored, which leaves the list empty. A
    // longer array is cut to its first ten entries.
    m_list.resize(std::min<size_t>(file.beginReadArray(GroupOf(userId)), MaximumLength));
    for (size_t index = 0; index < m_list.size(); ++index) {
        file.setArrayIndex(static_cast<int>(index));
        for (const auto& [key, field] : Fields)
            m_list[index].*field = file.value(key).toString().toStdWString();
    }
    file.endArray();
}

bool LatestOpenedManager::AddLatestOpenedList(const LatestOpenedInfo& info)
{
    if (m_userId.empty())
        return false;
    const LatestOpenedInfo newest = info; // The argument may be an entry of the list.
    // Taking out the entry of the same id first keeps a work unit from being listed twice: adding
    // B to A, B gives B, A.
    Take(newest.workUnitId);
    m_list.insert(m_list.begin(), newest);
    m_list.resize(std::min(m_list.size(), MaximumLength));
    return Write();
}

LatestOpenedInfo LatestOpenedManager::RemoveLatestOpenedListByInvalidWorkUnitId(const std::wstring& workUnitId)
{
    LatestOpenedInfo removed = Take(workUnitId);
    // Take answers an empty record when nothing matches, and then the file needs no rewrite.
    if (!removed.workUnitId.empty())
        Write();
    return removed;
}

LatestOpenedInfo LatestOpenedManager::Take(const std::wstring& workUnitId)
{
    const auto found = std::find_if(m_list.begin(), m_list.end(),
                                    [&](const LatestOpenedInfo& info) { return info.workUnitId == workUnitId; });
    if (found == m_list.end())
        return {};
    LatestOpenedInfo taken = std::move(*found);
    m_list.erase(found);
    return taken;
}

bool LatestOpenedManager::Write() const
{
    QSettings file = OpenFile();
    // Without this, a list that has become shorter would leave the old entries beyond its end in
    // the file.
    file.remove(GroupOf(m_userId));
    file.beginWriteArray(GroupOf(m_userId));
    for (size_t index = 0; index < m_list.size(); ++index) {
        file.setArrayIndex(static_cast<int>(index));
        for (const auto& [key, field] : Fields)
            file.setValue(key, QString::fromStdWString(m_list[index].*field));
    }
    file.endArray();
    return os::SyncWhole(file);
}

} // namespace vesk
