/*
 * Measures how the time for an operation grows with the size of a document, as the ratio between a
 * large and a small one. One figure covers moving a single element and undoing it, the other
 * writing a document to a file and reading it back. A ratio depends far less on the machine's
 * speed than the seconds themselves.
 */
#include <support/Figure.h>
#include <support/Models.h>
#include <support/Sandbox.h>

#include <tund/IUserTransaction.h>

#include <algorithm>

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
    // Each run undoes its own move, so every run starts with the element in the same place. The
    // element is taken from the middle of the id range: for 1,000 elements it is number 500, which
    // must exist.
    return bench::Seconds(9, 20'000, [&] {
        const auto transaction = tund::IUserTransaction::Create(document.get(), L"移动");
        document->GetElement(tund::ElementId(elements / 2))->Move({1, 0, 0});
        bench::Require(transaction->Commit() && document->Undo(), "commit and undo");
    });
}

double WriteAndReadSeconds(tund::IDocument& document)
{
    // Both sizes write to this one path, so each run replaces the file of the run before.
    const std::wstring path = support::Sandbox::Path("large.vesk").toStdWString();
    return bench::Seconds(1, 1, [&] {
        bench::Require(document.WriteFile(path) && tund::IDocument::FromFile(path), "writing and reading");
    });
}

/// The two sizes take turns, so that a change in the machine's load meets both. A first round of each warms
/// the caches and is not counted.
double WriteAndReadGrowth()
{
    const auto small = DocumentOf(10'000);
    const auto large = DocumentOf(100'000);
    WriteAndReadSeconds(*small);
    WriteAndReadSeconds(*large);
    std::vector<double> ratios;
    for (int round = 0; round < 15; ++round) {
        const double smallSeconds = WriteAndReadSeconds(*small);
        ratios.push_back(WriteAndReadSeconds(*large) / smallSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    // The median of 15 sorted ratios is the one at index 7, so a few disturbed rounds at either
    // end do not move it.
    return ratios[ratios.size() / 2];
}

const bench::Figure editGrowth("edit-growth", 2, [] { return EditSeconds(100'000) / EditSeconds(1'000); });
const bench::Figure ioGrowth("document-io-growth", 12, WriteAndReadGrowth);

} // namespace
