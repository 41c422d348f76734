#include <support/Demo.h>
#include <support/Figure.h>
#include <support/LinkedAddin.h>
#include <support/Models.h>
#include <support/Page.h>
#include <support/Running.h>
#include <support/Sandbox.h>

#include <os/Paths.h>
#include <rox/Admin.h>
#include <tund/IDocumentManager.h>

#include <QCoreApplication>
#include <QJsonArray>

namespace {

using namespace support;

/// Two versions of the pipes with that many elements, the second with one more. Gives the first's number.
int PublishPipes(int elements)
{
    rox::admin::Version version = rox::admin::GetVersions(demo::Pipes).front();
    const auto document = tund::IDocument::FromBytes(version.bytes);
    const auto publishWith = [&](int added) {
        AddComponents(*document, added);
        version.bytes = document->ToBytes();
        return rox::admin::PutVersion(demo::Pipes, version);
    };
    const int first = publishWith(elements);
    publishWith(1);
    return first;
}

double LinkSeconds(Page& page, int version)
{
    // Without an event loop, the windows of each round would stay in memory with all that they show.
    tund::IDocumentManager::Get()->CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench::Require(page.Open(demo::Ducts) == replies::Ok, "opening the work unit");

    const auto send = [&](const char* action, QJsonObject arguments = {}) {
        arguments["datasetid"] = demo::Pipes;
        bench::Require(page.Send(action, arguments) == replies::Ok, action);
    };
    return bench::Seconds(1, 1, [&] {
        send("linkworkunit", {{"version", version}, {"linkedtypename", "管道"}, {"datacodes", QJsonArray{"all"}}});
        send("hidelinkedworkunit");
        send("showlinkedworkunit");
        send("updatelinkedworkunit", {{"version", version + 1}});
    });
}

/// The two sizes take turns, so that a change in the machine's load meets both.
double LinkGrowth()
{
    Sandbox::FillStore();
    const int small = PublishPipes(10'000);
    const int large = PublishPipes(100'000);
    UseBlankPage(os::HomeDirectory());
    const auto application = StartHost();
    bench::Require(LogIn(demo::Designer1, demo::Password), "the login");

    Page page;
    std::array<double, 5> ratios{};
    for (double& ratio : ratios) {
        const double smallSeconds = LinkSeconds(page, small);
        ratio = LinkSeconds(page, large) / smallSeconds;
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

const bench::Figure linkFigure("link-growth", 12, LinkGrowth);

} // namespace
