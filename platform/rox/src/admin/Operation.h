#pragma once

#include "Failure.h"
#include "Text.h"
#include "store/Accounts.h"
#include "store/Content.h"

#include <rox/Admin.h>

namespace rox::admin {

/// Runs the work and turns its Failure into the operators' Error.
template <class Work>
auto Read(Work work)
{
    try {
        return work();
    } catch (const Failure& failure) {
        throw Error(ToQt(failure.error.GetErrorMessage()).toStdString());
    }
}

/// The same, in a transaction.
template <class Work>
auto Write(Work work)
{
    if constexpr (std::is_void_v<decltype(work())>) {
        Write([&] { return work(), true; });
    } else {
        return Read([&] {
            sql::Transaction transaction;
            auto result = work();
            transaction.Commit();
            return result;
        });
    }
}

/// Stores the bytes and runs work(content) in a transaction.
template <class Work>
auto WriteWithContent(const QByteArray& bytes, Work work)
{
    return Read([&] {
        store::NewContent content(bytes);
        auto result = Write([&] { return work(content); });
        content.Keep();
        return result;
    });
}

inline QString IdOfAccount(const QString& account)
{
    return store::RequireAccount(account).Text("id");
}

inline QString OwnerOfProject(const QString& projectId)
{
    return sql::Require("项目" + projectId, "SELECT owner FROM projects WHERE id = ?", {projectId}).Text("owner");
}

} // namespace rox::admin
