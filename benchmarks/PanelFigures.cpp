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

/// Writes over more memory than the processor caches, as the rest of the application does in the three
/// seconds between two ticks. A tick on warm caches would find a short list in the processor's nearest
/// cache and a long one further away, and a loaded machine would reach the one more slowly than the other.
void ForgetCaches()
{
    static std::vector<char> memory(64 << 20);
    for (std::size_t byte = 0; byte < memory.size(); byte += 64)
        ++memory[byte];
    benchmark::DoNotOptimize(memory.data());
}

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
    //
    // From some thousands of jobs on, the cost of a tick for each job steps up by about half, and swings from
    // run to run by as much again: its message then takes several MiB of memory fresh from the system on
    // every tick. Both lengths stay below that, so that the figure shows how the work grows.
    constexpr int ShortList = 300;
    constexpr int LongList = 3'000;
    int jobs = 0;
    const auto secondsATick = [&](int length) {
        for (; jobs < length; ++jobs)
            bench::Require(workUnit->Upload({"content"}, error).valid(), "queue a save");
        const int ticks = 2 * LongList / length;
        const auto tick = [] { QMetaObject::invokeMethod(vesk::CollaborationJobsTimer::Get(), "OnTimeOut"); };
        bench::Seconds(1, 120, tick);
        return bench::Seconds(21, ticks, tick, ForgetCaches);
    };
    const double few = secondsATick(ShortList);
    return secondsATick(LongList) / few;
});

} // namespace
