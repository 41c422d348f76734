/*
 * Implements the document: its byte format, its files and the access to its elements. ToBytes and
 * FromBytes are mirror images, and the file methods build on them. Element storage, lookup and
 * undo are passed on to ElementTable, while changes of name or modified state are announced
 * through HostEvents.
 */
#include <tund/IDocument.h>

#include "ElementTable.h"

#include <tund/Archive.h>
#include <tund/FileSystem.h>
#include <tund/HostEvents.h>
#include <tund/IDocumentManager.h>

#include <QCryptographicHash>

#include <atomic>

namespace tund {
namespace {

// A .vesk file is the magic, one byte of format version, a digest of the body, and the body. The
// digest only tells damage, so the fast MD5 will do.
constexpr char Magic[] = "VESK";
// Leaves out the terminating zero: 4 bytes. The header is then 4 + 1 + 16 = 21 bytes long.
constexpr int MagicSize = sizeof Magic - 1;
constexpr char FormatVersion = 1;
constexpr int DigestSize = 16;
constexpr int HeaderSize = MagicSize + 1 + DigestSize;

QByteArray Digest(const QByteArray& body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Md5);
}

// Returning nullptr_t lets callers refuse and return a null document in one statement.
std::nullptr_t Refuse(std::wstring* reason, const std::wstring& text)
{
    if (reason)
        *reason = text;
    return nullptr;
}

} // namespace

IDocument::IDocument(std::wstring name)
    : m_name(std::move(name))
    , m_elements(std::make_unique<ElementTable>(*this))
{
    static std::atomic<int> lastRuntimeId{0};
    // Ids start at 1 and are not reused within the process; the atomic counter keeps them distinct
    // across threads.
    m_runtimeId = ++lastRuntimeId;
}

// Defined here, where ElementTable is a complete type, as the unique_ptr needs for deleting it.
IDocument::~IDocument() = default;

std::shared_ptr<IDocument> IDocument::Create(const std::wstring& name)
{
    return std::shared_ptr<IDocument>(new IDocument(name));
}

std::shared_ptr<IDocument> IDocument::FromBytes(const QByteArray& bytes, std::wstring* reason)
{
    // The length test has to come before the header is indexed below.
    if (!bytes.startsWith(Magic) || bytes.size() < HeaderSize)
        return Refuse(reason, L"文件不是有效的模型文档");
    if (bytes[MagicSize] != FormatVersion)
        return Refuse(reason, L"文档的格式版本不受支持");

    // Shares the memory of bytes instead of copying it, so body must not outlive the argument.
    const QByteArray body = QByteArray::fromRawData(bytes.constData() + HeaderSize, bytes.size() - HeaderSize);
    if (Digest(body) != bytes.mid(HeaderSize - DigestSize, DigestSize))
        return Refuse(reason, L"文档已损坏");

    std::shared_ptr<IDocument> document = Create();
    Archive archive = Archive::Reading(body);
    archive(document->m_name);
    // Name first, then elements, just as ToBytes writes them. A failure in either shows up in
    // HasFailed, and the half-read document is discarded.
    document->m_elements->Read(archive);
    return archive.HasFailed() ? Refuse(reason, L"文档已损坏") : document;
}

std::shared_ptr<IDocument> IDocument::FromFile(const std::wstring& path, std::wstring* reason)
{
    // Loads exactly as a template does; the difference is the remembered path, which a document
    // made from a template lacks.
    std::shared_ptr<IDocument> document = FromTemplate(path, reason);
    if (document)
        document->m_filePath = path;
    return document;
}

std::shared_ptr<IDocument> IDocument::FromTemplate(const std::wstring& path, std::wstring* reason)
{
    const std::optional<QByteArray> bytes = FileUtility::Load(path, reason);
    return bytes ? FromBytes(*bytes, reason) : nullptr;
}

QByteArray IDocument::ToBytes() const
{
    QByteArray body;
    Archive archive = Archive::Writing(body);
    // The archive takes a modifiable reference even when writing, hence the copy in this const
    // method.
    std::wstring name = m_name;
    archive(name);
    m_elements->Write(archive);
    return Magic + QByteArray(1, FormatVersion) + Digest(body) + body;
}

bool IDocument::WriteFile(const std::wstring& path, std::wstring* reason) const
{
    return FileUtility::Save(path, ToBytes(), reason);
}

bool IDocument::SaveAs(const std::wstring& path, std::wstring* reason)
{
    // A failed write leaves both the path and the modified flag unchanged.
    if (!WriteFile(path, reason))
        return false;
    m_filePath = path;
    SetModified(false);
    return true;
}

IDocument* IDocument::SaveCopyAs(const std::wstring& path, std::wstring* reason) const
{
    // The copy is read back from the file just written and opened as a separate background
    // document. This document keeps its own path and modified flag.
    std::shared_ptr<IDocument> copy = WriteFile(path, reason) ? FromFile(path, reason) : nullptr;
    return copy ? IDocumentManager::Get()->OpenDocument(std::move(copy), DocumentKind::Background) : nullptr;
}

void IDocument::SetName(const std::wstring& name)
{
    m_name = name;
    emit HostEvents::Get()->documentChanged(this);
}

void IDocument::SetModified(bool modified)
{
    // Only a real change sends a signal; clearing the flag twice reports one save.
    if (std::exchange(m_modified, modified) == modified)
        return;
    if (modified)
        emit HostEvents::Get()->documentChanged(this);
    else
        emit HostEvents::Get()->documentSaved(this);
}

IElement* IDocument::FindElement(ElementId id) const
{
    return m_elements->Find(id);
}

std::vector<IElement*> IDocument::FindByCategory(const UniIdentity& category) const
{
    return m_elements->FindByCategory(category);
}

std::vector<IElement*> IDocument::FindByOwner(ElementId ownerId) const
{
    return m_elements->FindByOwner(ownerId);
}

std::vector<IElement*> IDocument::GetAllElements() const
{
    return m_elements->FindAll();
}

IElement* IDocument::AddElement(std::unique_ptr<IElement> element)
{
    return m_elements->Add(std::move(element));
}

bool IDocument::DeleteElements(const std::vector<ElementId>& ids, std::wstring* reason)
{
    // Every id is checked before anything is removed, so a single refusal or unknown id leaves all
    // elements in place.
    for (ElementId id : ids) {
        const IElement* element = FindElement(id);
        const std::wstring refusal = element ? element->GetDeletionRefusal() : L"对象不存在";
        if (!refusal.empty()) {
            Refuse(reason, refusal);
            return false;
        }
    }
    m_elements->Remove(ids);
    return true;
}

void IDocument::Regenerate(const std::vector<ElementId>& ids)
{
    for (ElementId id : ids) {
        // Ids that no longer name an element are skipped.
        if (IElement* element = FindElement(id))
            element->Regenerate();
    }
}

std::vector<std::wstring> IDocument::GetUndoNames() const
{
    return m_elements->GetUndoNames();
}

bool IDocument::HasOpenTransaction() const
{
    return m_elements->GetInnermostScope() != 0;
}

bool IDocument::Undo()
{
    return m_elements->Undo();
}

} // namespace tund
