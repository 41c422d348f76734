#include <support/Figure.h>
#include <support/Models.h>
#include <support/Sandbox.h>

#include <tund/IUserTransaction.h>

namespace {

std::shared_ptr<tund::IDocument> DocumentOf(int elements)
{
    auto document = tund::IDocument::Create();
    support::AddComponents(*document, elements);
    return document;
}

double EditSeconds(int elements)
{
    const auto document = DocumentOf(elements);
    return bench::Seconds(9, 20'000, [&] {
        const auto transaction = tund::IUserTransaction::Create(document.get(), L"移动");
        document->GetElement(tund::ElementId(elements / 2))->Move({1, 0, 0});
        bench::Require(transaction->Commit() && document->Undo(), "commit and undo");
    });
}

double WriteAndReadSeconds(int elements)
{
    const auto document = DocumentOf(elements);
    const std::wstring path = support::Sandbox::Path("large.vesk").toStdWString();
    return bench::Seconds(9, 1, [&] {
        bench::Require(document->WriteFile(path) && tund::IDocument::FromFile(path), "writing and reading");
    });
}

const bench::Figure editGrowth("edit-growth", 2, [] { return EditSeconds(100'000) / EditSeconds(1'000); });
const bench::Figure ioGrowth("document-io-growth", 12,
                             [] { return WriteAndReadSeconds(100'000) / WriteAndReadSeconds(10'000); });

} // namespace
