#include <tund/IUserTransaction.h>

#include "ElementTable.h"

namespace tund {
namespace {

std::wstring failingName;

} // namespace

OwnerPtr<IUserTransaction> IUserTransaction::Create(IDocument* document, const std::wstring& name, bool start)
{
    if (!document)
        return nullptr;
    auto transaction = MakeOwner<IUserTransaction>(*document, name);
    if (start)
        transaction->Start();
    return transaction;
}

void IUserTransaction::FailCommitsNamed(const std::wstring& name)
{
    failingName = name;
}

IUserTransaction::IUserTransaction(IDocument& document, std::wstring name)
    : m_document(document.weak_from_this())
    , m_name(std::move(name))
{}

IUserTransaction::~IUserTransaction()
{
    Rollback();
}

bool IUserTransaction::Start()
{
    const auto document = m_document.lock();
    if (!document || IsStarted())
        return false;
    m_scopeId = ElementTable::Of(*document).BeginScope(m_name);
    return true;
}

bool IUserTransaction::IsStarted() const
{
    const auto document = m_document.lock();
    return document && ElementTable::Of(*document).IsOpen(m_scopeId);
}

bool IUserTransaction::Commit()
{
    if (!IsStarted())
        return false;

    ElementTable& elements = ElementTable::Of(*m_document.lock());
    if (elements.GetInnermostScope() != m_scopeId || (!failingName.empty() && m_name == failingName)) {
        Rollback();
        return false;
    }
    elements.CommitInnermostScope();
    return true;
}

bool IUserTransaction::CommitAndResetHistory()
{
    if (!Commit())
        return false;
    ElementTable::Of(*m_document.lock()).ClearHistory();
    return true;
}

void IUserTransaction::Rollback()
{
    if (IsStarted())
        ElementTable::Of(*m_document.lock()).RollbackScope(m_scopeId);
}

bool UserTransactionGroupUtils::Start(IDocument* document, const std::wstring& name, int& groupId)
{
    if (!document)
        return false;
    groupId = ElementTable::Of(*document).BeginScope(name);
    return true;
}

bool UserTransactionGroupUtils::IsInActive(const IDocument* document, int groupId)
{
    return document && ElementTable::Of(*document).IsOpen(groupId);
}

bool UserTransactionGroupUtils::CommitLatestActiveWithTransactionsMergedIntoOne(IDocument* document)
{
    if (!document || !document->HasOpenTransaction())
        return false;
    ElementTable::Of(*document).CommitInnermostScope();
    return true;
}

} // namespace tund
