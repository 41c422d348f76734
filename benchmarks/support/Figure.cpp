/*
 * Keeps a registry of named figures and runs them from the command line. Static Figure objects
 * fill it before main starts. Given exactly one name, main measures that figure in this process
 * and prints its name, value and target; otherwise it starts the same program once per name, so
 * that figures share no process state.
 */
#include "Figure.h"

#include <support/Sandbox.h>

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {
namespace {

struct Entry
{
    double target;
    std::function<double()> measure;
};

// A static local, because Figure objects in other source files register during static
// initialization, when a map at namespace scope might not be constructed yet.
std::map<std::string, Entry>& Figures()
{
    static std::map<std::string, Entry> figures;
    return figures;
}

struct Collector : benchmark::BenchmarkReporter
{
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Repetitions also yield aggregate runs, such as the mean, which must not count as
            // samples.
            if (run.run_type == Run::RT_Iteration)
                seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    std::vector<double> seconds;
};

int MeasureHere(const std::string& name, int& argc, char** argv)
{
    const auto figure = Figures().find(name);
    Require(figure != Figures().end(), "finding a figure of that name");

    const support::Sandbox sandbox;
    // Qt needs this attribute set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    std::printf("%s %.2f %g\n", name.c_str(), figure->second.measure(), figure->second.target);
    return EXIT_SUCCESS;
}

int MeasureEachInOwnProcess(std::vector<std::string> names, int& argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (names.empty()) {
        for (const auto& [name, entry] : Figures())
            names.push_back(name);
    }
    int result = EXIT_SUCCESS;
    for (const std::string& name : names) {
        // The single name makes the child measure instead of starting more processes. A child that
        // fails does not stop the rest, but the exit code tells of it.
        if (QProcess::execute(QCoreApplication::applicationFilePath(), {QString::fromStdString(name)}) != 0)
            result = EXIT_FAILURE;
    }
    return result;
}

} // namespace

Figure::Figure(const std::string& name, double target, std::function<double()> measure)
{
    Figures()[name] = {target, std::move(measure)};
}

double Seconds(int rounds, int iterations, const std::function<void()>& work, const std::function<void()>& prepare)
{
    const auto loop = [&](benchmark::State& state) {
        while (state.KeepRunning()) {
            if (prepare) {
                state.PauseTiming();
                prepare();
                state.ResumeTiming();
            }
            work();
        }
    };
    benchmark::RegisterBenchmark("work", loop)->Iterations(iterations)->Repetitions(rounds)->UseRealTime();

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Registration is global, so without this the next call would run this work again.
    benchmark::ClearRegisteredBenchmarks();
    std::sort(collector.seconds.begin(), collector.seconds.end());
    // Nine rounds give index 4, the middle; an even count gives the upper of the two middle
    // values, index 2 of 4.
    return collector.seconds.at(collector.seconds.size() / 2);
}

void Require(bool condition, const char* what)
{
    if (!condition)
        qFatal("The measurement failed at: %s", what);
}

} // namespace bench

int main(int argc, char** argv)
{
    const std::vector<std::string> names(argv + 1, argv + argc);
    return names.size() == 1 ? bench::MeasureHere(names.front(), argc, argv)
                             : bench::MeasureEachInOwnProcess(names, argc, argv);
}
