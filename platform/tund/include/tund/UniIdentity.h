/*
 * An identity is just its text: equality and order compare that text alone, so separately built
 * values with the same text are interchangeable, also as keys of a sorted container. The constants
 * at the end are such values.
 */
#pragma once

#include <string>

namespace tund {

class Archive;

/// A name that means the same in every document, such as an element's category.
class UniIdentity
{
public:
    // Holds an empty text, so any two default identities compare equal.
    UniIdentity() = default;
    explicit UniIdentity(std::wstring text)
        : m_text(std::move(text))
    {}

    const std::wstring& GetGuidString() const { return m_text; }
    const std::wstring& GetDebugString() const { return m_text; }

    bool operator==(const UniIdentity& other) const { return m_text == other.m_text; }
    bool operator!=(const UniIdentity& other) const { return m_text != other.m_text; }
    bool operator<(const UniIdentity& other) const { return m_text < other.m_text; }

    // Reads or writes the text, depending on the archive's direction.
    void Serialize(Archive& archive);

private:
    std::wstring m_text;
};

namespace BuiltInCategoryUniIdentities {
inline const UniIdentity BICU_MODEL_VIEW{L"ModelView"};
inline const UniIdentity BICU_SHAPE_HANDLE{L"ShapeHandle"};
inline const UniIdentity BICU_FAMILY{L"Family"};
inline const UniIdentity BICU_LINK_DOCUMENT_TYPE{L"LinkDocumentType"};
inline const UniIdentity BICU_LINK_DOCUMENT_ELEMENT{L"LinkDocumentElement"};
} // namespace BuiltInCategoryUniIdentities

} // namespace tund
