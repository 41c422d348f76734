/*
 * Wraps one 64-bit number that equality, order and hash all go by, so an id can key sorted and
 * hashed containers, but equal numbers from two documents compare equal.
 */
#pragma once

#include <cstdint>
#include <functional>

namespace tund {

class Archive;

/// The identity of an element within its document. Ids start at 1 and are never reused.
class ElementId
{
public:
    static const ElementId InvalidID;

    constexpr ElementId() = default;
    constexpr explicit ElementId(std::int64_t value)
        : m_value(value)
    {}

    constexpr std::int64_t AsInt64() const { return m_value; }
    // Any negative value counts as invalid, not only the -1 of a default id.
    constexpr bool IsValid() const { return m_value >= 0; }

    constexpr bool operator==(ElementId other) const { return m_value == other.m_value; }
    constexpr bool operator!=(ElementId other) const { return m_value != other.m_value; }
    constexpr bool operator<(ElementId other) const { return m_value < other.m_value; }

    void Serialize(Archive& archive);

private:
    std::int64_t m_value = -1;
};

// Defined out here because the class is still incomplete inside its own body.
inline constexpr ElementId ElementId::InvalidID{};

} // namespace tund

template <>
struct std::hash<tund::ElementId>
{
    size_t operator()(tund::ElementId id) const noexcept { return static_cast<size_t>(id.AsInt64()); }
};
