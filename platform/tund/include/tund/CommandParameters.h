#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace tund {

/// A typed argument of a command. Read as another type, it gives an empty text, 0 or false; only a
/// 32-bit integer also reads as a 64-bit one.
class CommandParameterValue
{
public:
    using Value = std::variant<std::wstring, std::int32_t, std::int64_t, bool>;

    CommandParameterValue() = default;
    CommandParameterValue(std::wstring text)
        : m_value(std::move(text))
    {}
    CommandParameterValue(const wchar_t* text)
        : m_value(std::wstring(text))
    {}
    CommandParameterValue(const char*) = delete; // It would become a boolean.
    CommandParameterValue(std::int32_t number)
        : m_value(number)
    {}
    CommandParameterValue(std::int64_t number)
        : m_value(number)
    {}
    CommandParameterValue(bool flag)
        : m_value(flag)
    {}

    bool IsInt() const { return std::holds_alternative<std::int32_t>(m_value); }
    std::wstring AsWString() const { return As<std::wstring>(); }
    std::int32_t AsInt() const { return As<std::int32_t>(); }
    std::int64_t AsInt64() const { return IsInt() ? AsInt() : As<std::int64_t>(); }
    bool AsBool() const { return As<bool>(); }
    const Value& GetValue() const { return m_value; }

private:
    template <class T>
    T As() const
    {
        const T* value = std::get_if<T>(&m_value);
        return value ? *value : T();
    }

    Value m_value;
};

using CommandParameters = std::map<std::wstring, CommandParameterValue>;

} // namespace tund
