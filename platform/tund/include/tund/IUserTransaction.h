#pragma once

#include <tund/OwnerPtr.h>

#include <string>

namespace tund {

class IDocument;

/// A named change of a document: one undo step when it is committed, no trace when it is dropped.
/// One that is started inside another becomes part of it. It may outlive its document.
class IUserTransaction
{
public:
    /// Null only without a document.
    static OwnerPtr<IUserTransaction> Create(IDocument* document, const std::wstring& name, bool start = true);

    /// Makes every commit of that name fail; an empty name ends it. For tests only.
    static void FailCommitsNamed(const std::wstring& name);

    IUserTransaction(IDocument& document, std::wstring name);
    IUserTransaction(const IUserTransaction&) = delete;
    IUserTransaction& operator=(const IUserTransaction&) = delete;
    ~IUserTransaction();

    /// Starts it, also again after a commit or a rollback.
    bool Start();
    bool IsStarted() const;

    /// A commit without changes succeeds and leaves neither an undo step nor the modified flag. A
    /// failed one rolls back.
    bool Commit();
    bool CommitAndResetHistory();
    void Rollback();

private:
    std::weak_ptr<IDocument> m_document;
    std::wstring m_name;
    int m_scopeId = 0;
};

/// A group turns the transactions that are committed while it is active into one undo step.
namespace UserTransactionGroupUtils {
bool Start(IDocument* document, const std::wstring& name, int& groupId);
bool IsInActive(const IDocument* document, int groupId);
bool CommitLatestActiveWithTransactionsMergedIntoOne(IDocument* document);
} // namespace UserTransactionGroupUtils

} // namespace tund
