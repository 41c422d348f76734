#pragma once

#include <tund/IElement.h>

#include <QByteArray>

namespace tund {

class ILinkElementProxy;
class IModelView;
struct DrawStyle;

enum class LinkLoadResult {
    Loaded = 1,
    Failed = 2,
    OpenAsMainDocument = 4,
    HasLinks = 5,
    Family = 6,
    AlreadyLinked = 7
};

/// A version of another work unit, as a document links it. The linked content is saved with the
/// document, so a link can be shown without the cloud.
class ILinkDocumentType : public ElementOf<ILinkDocumentType>
{
public:
    static constexpr char ClassName[] = "LinkDocumentType";

    static ILinkDocumentType* Create(IDocument* document, const std::wstring& datasetId, int version,
                                     const std::wstring& filterName = {}, bool monochrome = true);

    explicit ILinkDocumentType(std::wstring datasetId = {}, int version = 0, std::wstring filterName = {},
                               bool monochrome = true);

    const std::wstring& GetDatasetId() const { return m_datasetId; }
    int GetDatasetVersion() const { return m_version; }
    bool IsLoaded() const { return !m_content.isEmpty(); }

    /// The document's dataset filter that chooses the linked elements; empty for all of them.
    const std::wstring& GetFilterName() const { return m_filterName; }

    /// Whether elements without a style are drawn grey, and not in the linked document's colours.
    bool IsMonochrome() const { return m_monochrome; }

    /// Null while the type is not loaded.
    const IDocument* GetLinkedDocument() const;

    LinkLoadResult Load();

    /// Loads another version and brings the proxies in line with it. Unless it is Loaded, the old one stays.
    LinkLoadResult UpdateVersion(int version);

    /// The JSON of the error code with which the last load failed.
    const std::string& GetLastError() const { return m_lastError; }

    void Serialize(Archive& archive) override;

private:
    LinkLoadResult LoadVersion(int version);

    std::wstring m_datasetId;
    int m_version;
    QByteArray m_content;
    std::wstring m_filterName;
    bool m_monochrome;
    mutable std::shared_ptr<IDocument> m_linkedDocument;
    std::string m_lastError;
};

/// The placement of a linked work unit. Its type owns it, and it owns its proxies.
class ILinkDocumentElement : public ElementOf<ILinkDocumentElement>
{
public:
    static constexpr char ClassName[] = "LinkDocumentElement";

    /// Null when the id names no link type. The new element has its proxies.
    static ILinkDocumentElement* Create(IDocument* document, ElementId typeId);

    explicit ILinkDocumentElement(ElementId typeId = {});

    ILinkDocumentType* GetElementType() const;
    const IDocument* GetLinkedDocument() const;

    std::vector<ILinkElementProxy*> GetProxies() const;

    /// The ids of the proxies.
    std::vector<ElementId> GetLinkElementIds() const;

    const Matrix4d& GetTransform() const { return m_transform; }

    /// Applies the transform after the present one. False without the rights to move, turn and mirror.
    bool ApplyTransform(const Matrix4d& transform);

    /// Gives each linked element that the filter admits one proxy. Those that stay keep their id and status.
    void Regenerate() override;

    void Serialize(Archive& archive) override;

private:
    bool MoveBy(const Vector3d& offset) override;

    ElementId m_typeId;
    Matrix4d m_transform;
};

/// How one view of the document shows one link. It goes with either.
class ILinkModelViewProxy : public IElement
{
public:
    /// Null when the view has none for that link.
    static const ILinkModelViewProxy* Find(const IModelView& hostView, ElementId linkId);

    /// The view of the linked document that it was made for, if that had a fitting one.
    ElementId GetLinkedViewId() const { return m_linkedViewId; }
    bool HasLinkedView() const { return m_linkedViewId.IsValid(); }

    /// Both take an element of the linked document.
    virtual bool Shows(const IElement& element) const = 0;
    virtual void AdjustStyle(const IElement& element, DrawStyle& style) const = 0;

    void Serialize(Archive& archive) override;

protected:
    ILinkModelViewProxy(ElementId linkId, ElementId hostViewId, ElementId linkedViewId);

private:
    ElementId m_linkId;
    ElementId m_linkedViewId;
};

/// Stands for one element of a linked document, with its category and parameters.
class ILinkElementProxy : public ElementOf<ILinkElementProxy>
{
public:
    static constexpr char ClassName[] = "LinkElementProxy";

    ILinkElementProxy();
    ILinkElementProxy(const ILinkDocumentElement& link, const IElement& target);

    ILinkDocumentElement* GetLinkDocumentElement() const;
    ElementId GetTargetElementId() const { return m_targetId; }
    const IElement* GetTargetElement() const;

    /// Has the proxy drawn in that graphics style, whatever the link views say.
    void SetGraphicsStyleOverride(ElementId styleId);

    std::optional<std::wstring> GetParameter(const std::wstring& key) const override;
    bool HasShape() const override;
    Box3d GetBoundingBox() const override;
    bool IsShownIn(const IModelView& view) const;
    void Draw(Canvas& canvas) const override;
    void Serialize(Archive& archive) override;

private:
    ElementId m_linkId;
    ElementId m_targetId;
    ElementId m_styleId;
};

} // namespace tund
