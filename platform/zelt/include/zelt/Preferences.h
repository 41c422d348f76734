#pragma once

#include <QVariant>

#include <map>
#include <memory>
#include <string>

namespace zelt {

class PreferenceEntry
{
public:
    virtual ~PreferenceEntry() = default;

protected:
    friend class Preferences;

    QVariant m_value;
};

class BooleanPreferenceEntry : public PreferenceEntry
{
public:
    explicit BooleanPreferenceEntry(bool value) { m_value = value; }

    bool value() const { return m_value.toBool(); }
    void setValue(bool value) { m_value = value; }
};

/// Small choices of a person, kept in the group "preferences" of the home's settings.
class Preferences
{
public:
    /// The entry takes the stored value, if there is one.
    void add(const std::wstring& key, std::unique_ptr<PreferenceEntry> entry);

    /// Null for an unknown key. An entry's type is told with dynamic_cast.
    PreferenceEntry* rEntryBy(const std::wstring& key);

    void persist() const;

private:
    std::map<std::wstring, std::unique_ptr<PreferenceEntry>> m_entries;
};

} // namespace zelt
