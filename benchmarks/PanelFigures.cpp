#include "support/Figure.h"

#include <support/Demo.h>
#include <support/LinkedAddin.h>
#include <support/RealPage.h>
#include <support/Running.h>
#include <support/Sandbox.h>

#include "Jobs/VeskCollaborationJobsTimer.h"
#include "ROXSettings/VeskCollaborationPanelListener.h"
#include "VeskPanelAccess.h"

#include <host/Application.h>
#include <os/Paths.h>
#include <rox/Faults.h>
#include <rox/IDataset.h>
#include <rox/IDatasetPermission.h>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QEventLoop>
#include <QTimer>

namespace {

namespace demo = support::demo;

const std::string Request = R"({"actionname":"getproductname"})";

/// The host on the demo store, logged in, with its panel.
std::unique_ptr<host::Application> StartPanel(bool realPage = false)
{
    support::Sandbox::FillStore();
    if (!realPage)
        support::UseBlankPage(os::HomeDirectory());
    auto application = support::StartHost();
    bench::Require(support::LogIn(demo::Designer1, demo::Password), "log in");
    return application;
}

/// The least that answering the request takes: parsing it, and writing the reply.
std::string AnswerBarely()
{
    rapidjson::Document request;
    request.Parse(Request);
    benchmark::DoNotOptimize(request);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    writer.StartObject();
    writer.Key("response");
    writer.StartObject();
    writer.Key("status");
    writer.String("ok");
    writer.Key("data");
    writer.StartObject();
    writer.Key("productname");
    writer.String("VESK");
    writer.EndObject();
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

const bench::Figure listenerVsJson("listener-vs-json", 5, [] {
    const auto application = StartPanel();
    vesk::VeskCollaborationPanelListener listener(vesk::FindPanel());
    bench::Require(listener.OnMessage(Request) == AnswerBarely(), "answer the request");

    return bench::Seconds(9, 20'000, [&] { benchmark::DoNotOptimize(listener.OnMessage(Request)); }) /
           bench::Seconds(9, 20'000, [] { benchmark::DoNotOptimize(AnswerBarely()); });
});

// Timed inside the page. The two kinds of call take turns, so that both meet the same load.
constexpr char TimeCallsInPage[] = R"(
    import('./js/host.js').then(async host => {
        const time = async call => {
            const start = performance.now();
            for (let count = 0; count < 100; ++count)
                await call();
            return performance.now() - start;
        };
        if ((await host.request('getproductname')).status !== 'ok')
            return;
        const ratios = [];
        for (let round = 0; round < 31; ++round)
            ratios.push(await time(() => host.request('getproductname')) / await time(() => host.send('')));
        window.medianRatio = ratios.sort((a, b) => a - b)[15];
    }), true)";

const bench::Figure pageVsChannel("page-vs-channel", 1.25, [] {
    const auto application = StartPanel(true);
    support::RealPage page;
    bench::Require(page.Shows("body", "张工"), "load the page");
    page.Evaluate(TimeCallsInPage);

    // A real event loop, since waiting by polling would add its pauses to every call.
    double ratio = 0;
    for (int seconds = 0; seconds < 120 && ratio == 0; ++seconds) {
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        ratio = page.Evaluate("window.medianRatio").toDouble();
    }
    bench::Require(ratio > 0, "time the calls");
    return ratio;
});

// The tick's cost for each job is about the same from 1,000 to 5,000 jobs and from 10,000 to 40,000, and
// steps up by about half in between, where its memory of several MiB outgrows what the processor keeps
// close; how much of that step a run meets swings. Both lengths stay below it, so that the figure shows
// how the work grows rather than where a cache ends.
constexpr int ShortList = 300;
constexpr int LongList = 3'000;

const bench::Figure jobListGrowth("job-list-growth", 12, [] {
    const auto application = StartPanel();
    rox::ErrorCode error;
    std::string reason;
    rox::IDatasetPermission::GetDatasetPermission(demo::Pipes.toStdString(), reason, error);
    const auto workUnit = rox::IDataset::LoadEditingDataset(demo::Pipes.toStdString());
    bench::Require(workUnit != nullptr, "load the work unit");
    rox::Faults::HoldJobs(true);

    // A list only grows, and a second session's list would be looked through by the first's ticks too, so
    // the lengths cannot take turns. Instead each is timed over many rounds after ticks that are not
    // counted: the blank page never listens, and the panel keeps the first hundred messages for it. A round
    // of the short list ticks as many times more often as it is shorter, so that rounds of both last as long.
    int jobs = 0;
    const auto secondsATick = [&](int length) {
        for (; jobs < length; ++jobs)
            bench::Require(workUnit->Upload({"content"}, error).valid(), "queue a save");
        const int ticks = 2 * LongList / length;
        const auto tick = [] { QMetaObject::invokeMethod(vesk::CollaborationJobsTimer::Get(), "OnTimeOut"); };
        bench::Seconds(1, 120, tick);
        return bench::Seconds(21, ticks, tick);
    };
    const double few = secondsATick(ShortList);
    return secondsATick(LongList) / few;
});

} // namespace
