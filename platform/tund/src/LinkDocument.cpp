#include <tund/ILinkDocument.h>

#include "DatasetErrors.h"

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/StringUtil.h>

#include <unordered_set>

namespace tund {

using namespace BuiltInCategoryUniIdentities;

TUND_REGISTER_ELEMENT(ILinkDocumentType);
TUND_REGISTER_ELEMENT(ILinkDocumentElement);
TUND_REGISTER_ELEMENT(ILinkElementProxy);

ILinkDocumentType* ILinkDocumentType::Create(IDocument* document, const std::wstring& datasetId, int version)
{
    return document->CreateElement<ILinkDocumentType>(datasetId, version);
}

ILinkDocumentType::ILinkDocumentType(std::wstring datasetId, int version)
    : ElementOf(BICU_LINK_DOCUMENT_TYPE)
    , m_datasetId(std::move(datasetId))
    , m_version(version)
{}

const IDocument* ILinkDocumentType::GetLinkedDocument() const
{
    if (!m_linkedDocument && IsLoaded()) {
        m_linkedDocument = IDocument::FromBytes(m_content);
        if (!m_linkedDocument)
            m_linkedDocument = IDocument::Create();
        m_linkedDocument->SetKind(DocumentKind::Linked);
        m_linkedDocument->SetReadOnly(true);
    }
    return m_linkedDocument.get();
}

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

bool ILinkDocumentType::UpdateVersion(int version)
{
    return LoadVersion(version) == LinkLoadResult::Loaded;
}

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
    if (!linked->GetElementsByCategory(BICU_LINK_DOCUMENT_ELEMENT).empty())
        return LinkLoadResult::HasLinks;
    linked->SetKind(DocumentKind::Linked);
    linked->SetReadOnly(true);

    Touch();
    m_version = version;
    m_content = content->bytes;
    m_linkedDocument = std::move(linked);
    for (auto* link : GetDocument()->GetOwnedElements<ILinkDocumentElement>(GetElementId()))
        link->Regenerate();
    return LinkLoadResult::Loaded;
}

void ILinkDocumentType::SetLeftOutCodes(std::vector<std::wstring> codes)
{
    Touch();
    m_leftOutCodes = std::move(codes);
}

void ILinkDocumentType::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_datasetId, m_version, m_content, m_leftOutCodes);
}

ILinkDocumentElement* ILinkDocumentElement::Create(IDocument* document, ElementId typeId)
{
    const auto* type = document->GetElement<ILinkDocumentType>(typeId);
    if (!type)
        return nullptr;
    auto* link = document->CreateElement<ILinkDocumentElement>(typeId);
    link->SetName(type->GetName());
    link->Regenerate();
    return link;
}

ILinkDocumentElement::ILinkDocumentElement(ElementId typeId)
    : ElementOf(BICU_LINK_DOCUMENT_ELEMENT)
    , m_typeId(typeId)
{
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

std::vector<ElementId> ILinkDocumentElement::GetLinkElementIds() const
{
    std::vector<ElementId> ids;
    for (const auto* proxy : GetDocument()->GetOwnedElements<ILinkElementProxy>(GetElementId()))
        ids.push_back(proxy->GetElementId());
    return ids;
}

bool ILinkDocumentElement::ApplyTransform(const Matrix4d& transform)
{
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

void ILinkDocumentElement::Regenerate()
{
    std::unordered_set<ElementId> represented;
    std::vector<ElementId> orphans;
    for (auto* proxy : GetDocument()->GetOwnedElements<ILinkElementProxy>(GetElementId())) {
        const IElement* target = proxy->GetTargetElement();
        if (target && target->GetCategory() == proxy->GetCategory()) {
            proxy->SetName(target->GetName());
            represented.insert(target->GetElementId());
        } else {
            proxy->GetStatus().SetCanBeDeleted(true);
            orphans.push_back(proxy->GetElementId());
        }
    }
    GetDocument()->DeleteElements(orphans);

    const IDocument* linked = GetLinkedDocument();
    if (!linked)
        return;
    for (const IElement* target : linked->GetAllElements()) {
        if (target->IsShownInLinks() && represented.count(target->GetElementId()) == 0)
            GetDocument()->CreateElement<ILinkElementProxy>(*this, *target);
    }
}

void ILinkDocumentElement::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_typeId, m_transform);
}

ILinkElementProxy::ILinkElementProxy()
    : ElementOf(UniIdentity())
{}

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

Box3d ILinkElementProxy::GetBoundingBox() const
{
    const IElement* target = GetTargetElement();
    return target ? target->GetBoundingBox().Transformed(GetLinkDocumentElement()->GetTransform()) : Box3d();
}

void ILinkElementProxy::Draw(Canvas& canvas) const
{
    if (const IElement* target = GetTargetElement()) {
        canvas.SetTransform(GetLinkDocumentElement()->GetTransform());
        if (!canvas.Style().lineColor)
            canvas.Style().lineColor = Color::Gray();
        target->Draw(canvas);
    }
}

void ILinkElementProxy::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_linkId, m_targetId);
}

} // namespace tund
