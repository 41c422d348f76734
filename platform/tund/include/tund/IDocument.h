#pragma once

#include <tund/IElement.h>

#include <QByteArray>

namespace tund {

class ElementTable;

/// Only a user document is one that a person works on.
enum class DocumentKind { User, Background, Linked };

/// A model: elements by id, in the order of their ids, and the history of their changes. A change
/// outside a transaction marks the document modified and cannot be undone.
class IDocument : public std::enable_shared_from_this<IDocument>
{
public:
    /// An empty document that the document manager does not know (yet).
    static std::shared_ptr<IDocument> Create(const std::wstring& name = {});

    /// Null, with a reason, when the bytes are no whole document of a known format.
    static std::shared_ptr<IDocument> FromBytes(const QByteArray& bytes, std::wstring* reason = nullptr);
    static std::shared_ptr<IDocument> FromFile(const std::wstring& path, std::wstring* reason = nullptr);

    /// Like FromFile, but the file does not become the document's, so no save can overwrite it.
    static std::shared_ptr<IDocument> FromTemplate(const std::wstring& path, std::wstring* reason = nullptr);

    ~IDocument();

    /// Never reused within a process.
    int GetRuntimeId() const { return m_runtimeId; }
    DocumentKind GetKind() const { return m_kind; }
    void SetKind(DocumentKind kind) { m_kind = kind; }
    bool IsUserDocument() const { return m_kind == DocumentKind::User; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name);

    /// The file of a local document; empty for a work unit and before the first save.
    const std::wstring& GetFilePath() const { return m_filePath; }

    /// A read-only document cannot be saved to the cloud. Transactions still work on it.
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);

    /// Null when there is no such element, or it is no `T`.
    template <class T = IElement>
    T* GetElement(ElementId id) const
    {
        return dynamic_cast<T*>(FindElement(id));
    }

    /// The elements of the category that are a `T`. Proxies have the category of what they stand for.
    template <class T = IElement>
    std::vector<T*> GetElementsByCategory(const UniIdentity& category) const
    {
        return OfType<T>(FindByCategory(category));
    }

    /// The elements that name `ownerId` as an owner and are a `T`.
    template <class T = IElement>
    std::vector<T*> GetOwnedElements(ElementId ownerId) const
    {
        return OfType<T>(FindByOwner(ownerId));
    }

    std::vector<IElement*> GetAllElements() const;

    template <class T, class... Arguments>
    T* CreateElement(Arguments&&... arguments)
    {
        return static_cast<T*>(AddElement(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
    }

    IElement* AddElement(std::unique_ptr<IElement> element);

    /// Deletes the elements and all that they own, or nothing: false, with a reason, when one of the
    /// listed ones is missing or refuses.
    bool DeleteElements(const std::vector<ElementId>& ids, std::wstring* reason = nullptr);
    bool DeleteElement(ElementId id, std::wstring* reason = nullptr) { return DeleteElements({id}, reason); }

    /// Has those of the elements that exist bring themselves up to date.
    void Regenerate(const std::vector<ElementId>& ids);

    /// The names of the steps that can be undone, oldest first.
    std::vector<std::wstring> GetUndoNames() const;
    bool HasOpenTransaction() const;

    /// False when there is nothing to undo or a transaction is open.
    bool Undo();

    QByteArray ToBytes() const;

    /// Replaces the file atomically. The document's own path and modified flag stay.
    bool WriteFile(const std::wstring& path, std::wstring* reason = nullptr) const;

    /// Writes the file, which from now on is the document's, and clears the modified flag.
    bool SaveAs(const std::wstring& path, std::wstring* reason = nullptr);
    bool Save(std::wstring* reason = nullptr) { return SaveAs(m_filePath, reason); }

    /// Writes the file and opens it as a background document, which the document manager owns.
    IDocument* SaveCopyAs(const std::wstring& path, std::wstring* reason = nullptr) const;

private:
    friend class ElementTable;

    explicit IDocument(std::wstring name);

    IElement* FindElement(ElementId id) const;
    std::vector<IElement*> FindByCategory(const UniIdentity& category) const;
    std::vector<IElement*> FindByOwner(ElementId ownerId) const;

    template <class T>
    static std::vector<T*> OfType(const std::vector<IElement*>& elements)
    {
        std::vector<T*> matching;
        for (IElement* element : elements) {
            if (auto* typed = dynamic_cast<T*>(element))
                matching.push_back(typed);
        }
        return matching;
    }

    int m_runtimeId;
    DocumentKind m_kind = DocumentKind::Background;
    std::wstring m_name;
    std::wstring m_filePath;
    bool m_readOnly = false;
    bool m_modified = false;
    std::unique_ptr<ElementTable> m_elements;
};

} // namespace tund
