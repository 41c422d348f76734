#pragma once

#include <QByteArray>
#include <QDataStream>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace tund {

/// Reads or writes the fields of a saved document, so that one list of fields serves both ways:
/// `void Serialize(Archive& archive) { archive(m_name, m_height); }`. Damaged input makes the
/// archive fail; it never reads past the end or allocates more than the input could fill.
class Archive
{
public:
    static Archive Writing(QByteArray& bytes) { return Archive(&bytes); }
    static Archive Reading(const QByteArray& bytes) { return Archive(bytes); }

    bool HasFailed() const { return m_stream.status() != QDataStream::Ok; }
    void Fail() { m_stream.setStatus(QDataStream::ReadCorruptData); }

    template <class... Fields>
    void operator()(Fields&... fields)
    {
        (Transfer(fields), ...);
    }

    /// Writes `count`, or reads it and checks that so many entries can follow.
    size_t Count(size_t count);

private:
    explicit Archive(QByteArray* output);
    explicit Archive(const QByteArray& input);

    template <class Stored, class T>
    void TransferAs(T& value)
    {
        auto stored = static_cast<Stored>(value);
        if (m_reading) {
            m_stream >> stored;
            value = static_cast<T>(stored);
        } else {
            m_stream << stored;
        }
    }

    template <class T>
    void Transfer(T& value)
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, QByteArray> || std::is_floating_point_v<T>)
            TransferAs<T>(value);
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            TransferAs<typename QIntegerForSizeof<T>::Signed>(value);
        else
            value.Serialize(*this);
    }

    void Transfer(std::string& text);
    void Transfer(std::wstring& text);

    template <class First, class Second>
    void Transfer(std::pair<First, Second>& pair)
    {
        (*this)(pair.first, pair.second);
    }

    template <class T>
    void Transfer(std::optional<T>& value)
    {
        bool present = value.has_value();
        Transfer(present);
        if (present)
            Transfer(value ? *value : value.emplace());
        else
            value.reset();
    }

    template <class T>
    void Transfer(std::vector<T>& values)
    {
        const size_t count = Count(values.size());
        if (m_reading)
            values.clear();
        for (size_t index = 0; index < count && !HasFailed(); ++index)
            Transfer(m_reading ? values.emplace_back() : values[index]);
    }

    template <class Entry, class Container>
    void TransferAsList(Container& container)
    {
        std::vector<Entry> entries(container.begin(), container.end());
        Transfer(entries);
        if (m_reading)
            container = Container(entries.begin(), entries.end());
    }

    template <class T>
    void Transfer(std::set<T>& values)
    {
        TransferAsList<T>(values);
    }

    template <class Key, class Value>
    void Transfer(std::map<Key, Value>& values)
    {
        TransferAsList<std::pair<Key, Value>>(values);
    }

    QDataStream m_stream;
    bool m_reading;
};

} // namespace tund
