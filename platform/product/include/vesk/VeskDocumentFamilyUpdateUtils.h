#pragma once

#include <tund/OwnerPtr.h>

#include <string>

namespace tund {
class IDocument;
}

namespace zelt {
class ZeltProgressBar;
}

namespace vesk {

/// A category of components.
struct IVeskCategoryInfo
{
    std::wstring key;
    std::wstring displayName;
};

class IVeskCategoryInfoUtils
{
public:
    /// Null for an empty key. A category that the product does not know is shown by its key.
    tund::OwnerPtr<IVeskCategoryInfo> GetCategoryInfo(const std::wstring& key) const;

    /// How often GetCategoryInfo was called.
    int GetLookupCount() const { return m_lookups; }

private:
    mutable int m_lookups = 0;
};

class VeskCategoryInfoUtilsHandler
{
public:
    static VeskCategoryInfoUtilsHandler* Get();

    const IVeskCategoryInfoUtils* GetUtils() const { return &m_utils; }

private:
    IVeskCategoryInfoUtils m_utils;
};

/// Compares the families of the current document with the working project's product database. A
/// family is old when its version is lower than the one wanted there.
namespace VeskDocumentFamilyUpdateUtils {

bool HasOldFamiliesInDocument();

/// Replaces each old family in a transaction of its own, and answers their number. The bar may be null.
int UpdateAllOldFamiliesInDocument(zelt::ZeltProgressBar* progress);

/// False when the document has no family of that component.
bool GetFamilyVersionInDocument(const std::wstring& componentId, int& version, std::wstring& categoryKey);

/// Replaces the family inside the caller's transaction. False unless the project's database, or its
/// temporary one, holds the wanted version.
bool UpdateFamilyInDocument(const std::wstring& componentId, int wantedVersion, const IVeskCategoryInfo& category);

} // namespace VeskDocumentFamilyUpdateUtils

/// Brings a document's families into a project.
class IVeskComponentUpgradeManager
{
public:
    /// Null without a document.
    static tund::OwnerPtr<IVeskComponentUpgradeManager> Get(tund::IDocument* document);

    explicit IVeskComponentUpgradeManager(tund::IDocument& document)
        : m_document(document)
    {}

    /// Gives the families that still carry a public id the project's component id. It deletes none.
    void Upgrade(const std::wstring& projectId);

private:
    tund::IDocument& m_document;
};

} // namespace vesk
