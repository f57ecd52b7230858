#pragma once
// What the benchmarks share: a timer, and a comparison whose sides run in turns.
//
// One benchmark runs every side of a comparison in each of its runs, the first side taking turns,
// so a change in the machine's load between runs falls on all of them alike. Every run of every
// side is kept in `runs` (seconds, by the side's name, in the order run), so that a comparison
// shows its spread: each turn's ratio of two sides, and their median, least and greatest. Beside
// the wall time each run keeps the processor time of its timed work alone (timed(): this
// process's and, on PostgreSQL, the server's), and a comparison shows the ratios of both.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchProcessorTime.h"

namespace quorin::bench {

// Seconds of every run of each side, by the side's name.
using RunTimes = std::map<std::string, std::vector<double>>;

// Five runs a comparison unless a benchmark's size asks for fewer: the median of five is what the
// figures are judged by.
constexpr int kDefaultRuns = 5;

// What the timed works of a side's run took: wall seconds, and processor seconds of this process
// and of the server (BenchProcessorTime.h).
struct Usage {
    double wall = 0, process = 0, server = 0;
};

// The sum of the timed works of the side running now.
inline Usage &SideUsage()
{
    static Usage usage;
    return usage;
}

inline int &TimedDepth()
{
    static int depth = 0;
    return depth;
}

// Runs the work and gives its wall seconds; its wall and processor seconds are added to the
// running side's (a timed work inside another counts in that one's).
template <typename F>
double timed(F &&work)
{
    const bool outermost = TimedDepth()++ == 0;
    struct Depth {
        ~Depth() { --TimedDepth(); }
    } depth;
    ServerProcessors &server = ServerProcessors::instance();
    const double process = ProcessSeconds();
    if (outermost)
        server.begin();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outermost) {
        double sampler = 0;
        const double serverSeconds = server.end(sampler);
        Usage &usage = SideUsage();
        usage.wall += wall;
        usage.process += ProcessSeconds() - process - sampler;
        usage.server += serverSeconds;
    }
    return wall;
}

struct Side {
    std::string name;
    std::function<double()> run;   // seconds the timed work took (its work run through timed())
};

// The runs of a side: its seconds under its name, and the processor seconds of its timed work
// under <name>_cpu (this process's and the server's together), <name>_process and <name>_server.
// BENCH_SIDE=<text> runs only the sides whose names hold the text (one side alone under a profiler).
inline void registerGroup(const std::string &name, std::vector<Side> sides, int runs, RunTimes &times)
{
    if (const char *only = std::getenv("BENCH_SIDE"); only && *only)
        sides.erase(std::remove_if(sides.begin(), sides.end(),
                                   [only](const Side &side) { return side.name.find(only) == std::string::npos; }),
                    sides.end());
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [sides, &times](benchmark::State &state) {
        size_t turn = 0;
        for (auto _ : state) {
            double total = 0;
            for (size_t k = 0; k < sides.size(); ++k) {
                const Side &side = sides[(turn + k) % sides.size()];
                SideUsage() = {};
                const double seconds = side.run();
                const Usage usage = SideUsage();
                times[side.name].push_back(seconds);
                if (usage.wall > 0) {   // (a side that times nothing through timed() has no processor time)
                    times[side.name + "_cpu"].push_back(usage.process + usage.server);
                    times[side.name + "_process"].push_back(usage.process);
                    times[side.name + "_server"].push_back(usage.server);
                }
                state.counters[side.name + "_ms"] = seconds * 1e3;
                total += seconds;
            }
            ++turn;
            state.SetIterationTime(total);
        }
    });
    b->UseManualTime()->Iterations(runs)->Unit(benchmark::kMillisecond);
}

// A reference made of several sides (a read and a compression, say): run by run, their sum, kept
// under `name` (and so their processor seconds).
inline void SumOfRuns(RunTimes &times, const std::string &name, const std::vector<std::string> &parts)
{
    for (const char *suffix : {"", "_cpu", "_process", "_server"}) {
        std::vector<double> sum;
        bool whole = true;
        for (const std::string &part : parts) {
            const auto it = times.find(part + suffix);
            if (it == times.end()) {
                whole = false;
                break;
            }
            if (sum.empty())
                sum.assign(it->second.size(), 0.0);
            for (size_t i = 0; i < std::min(sum.size(), it->second.size()); ++i)
                sum[i] += it->second[i];
        }
        if (whole)
            times[name + suffix] = sum;
    }
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline std::string RunList(const std::vector<double> &seconds)
{
    std::string out;
    char buf[32];
    for (double s : seconds) {
        std::snprintf(buf, sizeof buf, "%s%.1f", out.empty() ? "" : " ", s * 1e3);
        out += buf;
    }
    return out;
}

namespace detail {

// Each turn's ratio of the two lists.
inline std::vector<double> Ratios(const std::vector<double> &p, const std::vector<double> &r)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(p.size(), r.size()); ++i)
        if (r[i] > 0)
            ratios.push_back(p[i] / r[i]);
    return ratios;
}

inline const std::vector<double> &RunsOf(const RunTimes &times, const std::string &name)
{
    static const std::vector<double> none;
    const auto it = times.find(name);
    return it == times.end() ? none : it->second;
}

inline void PrintSide(const RunTimes &times, const char *what, const std::string &side)
{
    const std::vector<double> &wall = RunsOf(times, side);
    std::printf("  %-10s wall      median %9.1f ms   runs %s\n", what, Median(wall) * 1e3, RunList(wall).c_str());
    const std::vector<double> &cpu = RunsOf(times, side + "_cpu");
    if (cpu.empty())
        return;
    std::printf("  %-10s processor median %9.1f ms   runs %s\n", "", Median(cpu) * 1e3, RunList(cpu).c_str());
    std::printf("  %-10s           (process median %.1f ms, runs %s; server median %.1f ms, runs %s)\n", "",
                Median(RunsOf(times, side + "_process")) * 1e3, RunList(RunsOf(times, side + "_process")).c_str(),
                Median(RunsOf(times, side + "_server")) * 1e3, RunList(RunsOf(times, side + "_server")).c_str());
}

inline void PrintRatios(const char *what, const std::vector<double> &ratios)
{
    if (!ratios.empty())
        std::printf("  %s ratio per run: median %.2f, min %.2f, max %.2f\n", what, Median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
}

}  // namespace detail

// The closing lines of a comparison: every run of both sides (ms) with the median of each, wall
// time and the processor time of the timed work alone (this process's and the server's
// together, then each), each turn's ratio of the two sides' wall and processor times with their
// median, least and greatest, and "ratio <name> <median wall ratio>" and "processor ratio <name>
// <median processor ratio>".
inline void PrintComparison(const RunTimes &times, const std::string &name, const std::string &what,
                            const std::string &program, const std::string &reference,
                            const char *programWhat = "program", const char *referenceWhat = "reference")
{
    const std::vector<double> &p = detail::RunsOf(times, program), &r = detail::RunsOf(times, reference);
    if (p.empty() && r.empty())
        return;
    std::printf("%s\n", what.c_str());
    if (!p.empty())
        detail::PrintSide(times, programWhat, program);
    if (!r.empty())
        detail::PrintSide(times, referenceWhat, reference);
    if (p.empty() || r.empty())   // one side run alone (BENCH_SIDE)
        return;
    const std::vector<double> wall = detail::Ratios(p, r);
    const std::vector<double> cpu =
        detail::Ratios(detail::RunsOf(times, program + "_cpu"), detail::RunsOf(times, reference + "_cpu"));
    detail::PrintRatios("wall", wall);
    detail::PrintRatios("processor", cpu);
    if (!wall.empty())
        std::printf("ratio %s %.2f\n", name.c_str(), Median(wall));
    if (!cpu.empty())
        std::printf("processor ratio %s %.2f\n", name.c_str(), Median(cpu));
    std::fflush(stdout);
}

}  // namespace quorin::bench
