/*
 * Shows one version of a dataset inside a host document. A link type holds the content and the
 * read-only document parsed from it, link elements place that document with a transform, and each
 * link owns proxies that stand for the wanted elements in it. A proxy keeps only IDs: for shape,
 * parameters and drawing it goes through link and type to its target each time. New content
 * therefore has to be followed by Regenerate on the links, which LoadVersion does itself.
 */
#include <tund/ILinkDocument.h>

#include "DatasetErrors.h"

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDataset.h>
#include <tund/IDatasetFilter.h>
#include <tund/IDocument.h>
#include <tund/IGraphicsStyle.h>
#include <tund/IModelView.h>
#include <tund/StringUtil.h>

#include <unordered_set>

namespace tund {

using namespace BuiltInCategoryUniIdentities;

namespace {

// Only a section view cuts. The box is cut when some but not all corners lie behind the plane
// through the camera target. A corner on the plane is not behind it, so a box from depth 0 to 2
// counts as cut and one from -2 to 0 does not.
bool IsCutBy(const IModelView& view, const Box3d& box)
{
    if (view.GetViewTypeName() != ViewTypeNames::Section)
        return false;
    const Camera camera = view.GetCamera();
    const auto corners = box.GetCorners();
    const auto isBehind = [&](const Vector3d& corner) {
        return (corner - camera.GetTarget()).Dot(camera.direction) > 0;
    };
    return std::any_of(corners.begin(), corners.end(), isBehind) &&
           !std::all_of(corners.begin(), corners.end(), isBehind);
}

} // namespace

TUND_REGISTER_ELEMENT(ILinkDocumentType);
TUND_REGISTER_ELEMENT(ILinkDocumentElement);
TUND_REGISTER_ELEMENT(ILinkElementProxy);

ILinkDocumentType* ILinkDocumentType::Create(IDocument* document, const std::wstring& datasetId, int version,
                                             const std::wstring& filterName, bool monochrome)
{
    return document->CreateElement<ILinkDocumentType>(datasetId, version, filterName, monochrome);
}

ILinkDocumentType::ILinkDocumentType(std::wstring datasetId, int version, std::wstring filterName, bool monochrome)
    : ElementOf(BICU_LINK_DOCUMENT_TYPE)
    , m_datasetId(std::move(datasetId))
    , m_version(version)
    , m_filterName(std::move(filterName))
    , m_monochrome(monochrome)
{}

const IDocument* ILinkDocumentType::GetLinkedDocument() const
{
    // The document is parsed on first use and then kept. Content that cannot be read becomes an
    // empty document, so callers get null only while nothing is loaded, and the parse is not
    // repeated on each call.
    if (!m_linkedDocument && IsLoaded()) {
        m_linkedDocument = IDocument::FromBytes(m_content);
        if (!m_linkedDocument)
            m_linkedDocument = IDocument::Create();
        m_linkedDocument->SetKind(DocumentKind::Linked);
        m_linkedDocument->SetReadOnly(true);
    }
    return m_linkedDocument.get();
}

// Refuses, before any download, to link the host's own dataset or one that another loaded type
// already links. A type that is not loaded does not block its dataset. UpdateVersion goes straight
// to LoadVersion without these checks.
LinkLoadResult ILinkDocumentType::Load()
{
    const IDataset* host = IDatasetManager::Get()->GetDataset(GetDocument());
    if (host && host->GetId() == m_datasetId)
        return LinkLoadResult::OpenAsMainDocument;
    for (const auto* other : GetDocument()->GetElementsByCategory<ILinkDocumentType>(BICU_LINK_DOCUMENT_TYPE)) {
        if (other != this && other->IsLoaded() && other->m_datasetId == m_datasetId)
            return LinkLoadResult::AlreadyLinked;
    }
    return LoadVersion(m_version);
}

LinkLoadResult ILinkDocumentType::UpdateVersion(int version)
{
    return LoadVersion(version);
}

// The new content is fetched, parsed and checked in local variables, and the version, content and
// document change only once all of that has succeeded. A failed update thus leaves the links
// showing what they showed before; only the last error is cleared up front.
LinkLoadResult ILinkDocumentType::LoadVersion(int version)
{
    m_lastError.clear();
    rox::ErrorCode error;
    const auto content = rox::IDataset::Create(StringUtil::ToString(m_datasetId))->LoadVersion(version, error);
    if (!content) {
        m_lastError = error.ToJson();
        return LinkLoadResult::Failed;
    }

    std::wstring reason;
    std::shared_ptr<IDocument> linked = IDocument::FromBytes(content->bytes, &reason);
    if (!linked) {
        m_lastError = UnreadableContentError(reason);
        return LinkLoadResult::Failed;
    }
    // Content with links of its own is refused, so links do not nest. This case is told by the
    // result alone and leaves the last error empty.
    if (!linked->GetElementsByCategory(BICU_LINK_DOCUMENT_ELEMENT).empty())
        return LinkLoadResult::HasLinks;
    linked->SetKind(DocumentKind::Linked);
    linked->SetReadOnly(true);

    Touch();
    m_version = version;
    m_content = content->bytes;
    m_linkedDocument = std::move(linked);
    // Has to come after the new document is in place, because Regenerate compares the proxies with
    // whatever the type returns at that moment.
    for (auto* link : GetDocument()->GetOwnedElements<ILinkDocumentElement>(GetElementId()))
        link->Regenerate();
    return LinkLoadResult::Loaded;
}

void ILinkDocumentType::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    // The raw bytes are stored and the parsed document is not; GetLinkedDocument builds it again
    // when asked.
    archive(m_datasetId, m_version, m_content, m_filterName, m_monochrome);
}

ILinkDocumentElement* ILinkDocumentElement::Create(IDocument* document, ElementId typeId)
{
    const auto* type = document->GetElement<ILinkDocumentType>(typeId);
    if (!type)
        return nullptr;
    auto* link = document->CreateElement<ILinkDocumentElement>(typeId);
    link->SetName(type->GetName());
    // Needs the link to be in the document already, since its type and proxies are looked up
    // there.
    link->Regenerate();
    return link;
}

ILinkDocumentElement::ILinkDocumentElement(ElementId typeId)
    : ElementOf(BICU_LINK_DOCUMENT_ELEMENT)
    , m_typeId(typeId)
{
    // Ownership by the type is what lets LoadVersion find the links it must regenerate.
    SetOwnerIds({typeId});
}

ILinkDocumentType* ILinkDocumentElement::GetElementType() const
{
    return GetDocument()->GetElement<ILinkDocumentType>(m_typeId);
}

const IDocument* ILinkDocumentElement::GetLinkedDocument() const
{
    const ILinkDocumentType* type = GetElementType();
    return type ? type->GetLinkedDocument() : nullptr;
}

std::vector<ILinkElementProxy*> ILinkDocumentElement::GetProxies() const
{
    return GetDocument()->GetOwnedElements<ILinkElementProxy>(GetElementId());
}

std::vector<ElementId> ILinkDocumentElement::GetLinkElementIds() const
{
    std::vector<ElementId> ids;
    for (const ILinkElementProxy* proxy : GetProxies())
        ids.push_back(proxy->GetElementId());
    return ids;
}

bool ILinkDocumentElement::ApplyTransform(const Matrix4d& transform)
{
    // All three rights are needed whatever the matrix does, so even a plain MoveBy is refused on a
    // link that may not be mirrored. The check precedes the first change, so a refusal leaves the
    // link untouched.
    for (ElementRight right : {ElementRight::Move, ElementRight::Rotate, ElementRight::Mirror}) {
        if (!GetStatus().HasRight(right))
            return false;
    }
    Touch();
    m_transform = m_transform * transform;
    return true;
}

bool ILinkDocumentElement::MoveBy(const Vector3d& offset)
{
    return ApplyTransform(Matrix4d::CreateTranslation(offset));
}

// Brings the proxies in line with the linked document in two passes: first it keeps or drops the
// existing ones, then it adds those that lack. Kept proxies retain their ID and style override.
// With proxies for A and B and new content B and C, A's proxy is deleted, B's is kept and C gets a
// new one.
void ILinkDocumentElement::Regenerate()
{
    const ILinkDocumentType* type = GetElementType();
    const IDatasetFilter* filter =
        type ? IDatasetFilterManager::FindFilter(*GetDocument(), type->GetFilterName()) : nullptr;
    // Without a matching filter, each element that is shown in links is wanted.
    const auto isWanted = [&](const IElement& target) {
        return target.IsShownInLinks() && (!filter || filter->Admits(target));
    };

    std::unordered_set<ElementId> represented;
    std::vector<ElementId> orphans;
    for (ILinkElementProxy* proxy : GetProxies()) {
        const IElement* target = proxy->GetTargetElement();
        // A proxy takes its category at creation, so a target whose category has changed gets a
        // new proxy instead.
        if (target && target->GetCategory() == proxy->GetCategory() && isWanted(*target)) {
            proxy->SetName(target->GetName());
            represented.insert(target->GetElementId());
        } else {
            proxy->GetStatus().SetCanBeDeleted(true);
            orphans.push_back(proxy->GetElementId());
        }
    }
    GetDocument()->DeleteElements(orphans);

    const IDocument* linked = GetLinkedDocument();
    // The orphans are gone by now: without a linked document no target resolves, so the link ends
    // up with no proxies.
    if (!linked)
        return;
    for (const IElement* target : linked->GetAllElements()) {
        if (represented.count(target->GetElementId()) == 0 && isWanted(*target))
            GetDocument()->CreateElement<ILinkElementProxy>(*this, *target);
    }
}

void ILinkDocumentElement::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_typeId, m_transform);
}

// Searches among the elements the host view owns. Null means that this view has no linked view set
// for the link, and callers then fall back to their defaults.
const ILinkModelViewProxy* ILinkModelViewProxy::Find(const IModelView& hostView, ElementId linkId)
{
    for (const auto* linkView :
         hostView.GetDocument()->GetOwnedElements<ILinkModelViewProxy>(hostView.GetElementId())) {
        if (linkView->m_linkId == linkId)
            return linkView;
    }
    return nullptr;
}

ILinkModelViewProxy::ILinkModelViewProxy(ElementId linkId, ElementId hostViewId, ElementId linkedViewId)
    : IElement(UniIdentity(L"LinkModelViewProxy"))
    , m_linkId(linkId)
    , m_linkedViewId(linkedViewId)
{
    SetOwnerIds({linkId, hostViewId});
}

void ILinkModelViewProxy::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_linkId, m_linkedViewId);
}

ILinkElementProxy::ILinkElementProxy()
    : ElementOf(UniIdentity())
{}

// Category and name are copied from the target, so the proxy can be found in the host document
// under the target's category. Regenerate refreshes the name later; visibility is taken from the
// link just once, here.
ILinkElementProxy::ILinkElementProxy(const ILinkDocumentElement& link, const IElement& target)
    : ElementOf(target.GetCategory(), target.GetName())
    , m_linkId(link.GetElementId())
    , m_targetId(target.GetElementId())
{
    SetOwnerIds({m_linkId});
    GetStatus().SetIsVisible(link.GetStatus().IsVisible());
}

ILinkDocumentElement* ILinkElementProxy::GetLinkDocumentElement() const
{
    return GetDocument()->GetElement<ILinkDocumentElement>(m_linkId);
}

const IElement* ILinkElementProxy::GetTargetElement() const
{
    const ILinkDocumentElement* link = GetLinkDocumentElement();
    const IDocument* linked = link ? link->GetLinkedDocument() : nullptr;
    return linked ? linked->GetElement(m_targetId) : nullptr;
}

std::optional<std::wstring> ILinkElementProxy::GetParameter(const std::wstring& key) const
{
    const IElement* target = GetTargetElement();
    return target ? target->GetParameter(key) : std::nullopt;
}

bool ILinkElementProxy::HasShape() const
{
    const IElement* target = GetTargetElement();
    return target && target->HasShape();
}

Box3d ILinkElementProxy::GetBoundingBox() const
{
    const IElement* target = GetTargetElement();
    // The link needs no null check: a target was found, and that lookup goes through the same
    // link.
    return target ? target->GetBoundingBox().Transformed(GetLinkDocumentElement()->GetTransform()) : Box3d();
}

void ILinkElementProxy::SetGraphicsStyleOverride(ElementId styleId)
{
    Touch();
    m_styleId = styleId;
}

bool ILinkElementProxy::IsShownIn(const IModelView& view) const
{
    const IElement* target = GetTargetElement();
    const ILinkModelViewProxy* linkView = ILinkModelViewProxy::Find(view, m_linkId);
    // A proxy whose target is gone is not shown; without a linked view, each one that has a target
    // is.
    return target && (!linkView || linkView->Shows(*target));
}

void ILinkElementProxy::Draw(Canvas& canvas) const
{
    const IElement* target = GetTargetElement();
    if (!target)
        return;
    const ILinkDocumentElement& link = *GetLinkDocumentElement();
    const IModelView& view = canvas.GetView();

    DrawStyle& style = canvas.Style();
    // Adds to the fading the host view has already set for the proxy itself, so either one in the
    // underlay is enough.
    style.faded |= view.IsInUnderlay(m_linkId);
    // The first source that applies wins: the proxy's own style, then the linked view, then the
    // type's grey lines.
    if (const auto* own = GetDocument()->GetElement<IGraphicsStyle>(m_styleId))
        own->ApplyTo(style, IsCutBy(view, GetBoundingBox()));
    else if (const ILinkModelViewProxy* linkView = ILinkModelViewProxy::Find(view, m_linkId))
        linkView->AdjustStyle(*target, style);
    else if (link.GetElementType()->IsMonochrome())
        style.lineColor = Color::Gray();

    // Must precede the target's Draw, because the canvas transforms points as they are added and
    // the target gives them in the linked document's coordinates.
    canvas.SetTransform(link.GetTransform());
    target->Draw(canvas);
}

void ILinkElementProxy::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_linkId, m_targetId, m_styleId);
}

} // namespace tund
