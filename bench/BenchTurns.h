#pragma once
// What the benchmarks share: a timer, and a comparison whose sides run in turns.
//
// One benchmark runs every side of a comparison in each of its runs, the first side taking turns,
// so a change in the machine's load between runs falls on all of them alike. Every run of every
// side is kept in `runs` (seconds, by the side's name, in the order run), so that a comparison
// shows its spread: each turn's ratio of two sides, and their median, least and greatest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorin::bench {

// Seconds of every run of each side, by the side's name.
using RunTimes = std::map<std::string, std::vector<double>>;

// Five runs a comparison unless a benchmark's size asks for fewer: the median of five is what the
// figures are judged by.
constexpr int kDefaultRuns = 5;

// Seconds of processor time this process has used (all its threads): on SQLite, which runs in the
// process, the work itself, whatever else the machine is busy with.
inline double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <typename F>
double timed(F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Side {
    std::string name;
    std::function<double()> run;   // seconds the timed work took
};

inline void registerGroup(const std::string &name, std::vector<Side> sides, int runs, RunTimes &times)
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [sides, &times](benchmark::State &state) {
        size_t turn = 0;
        for (auto _ : state) {
            double total = 0;
            for (size_t k = 0; k < sides.size(); ++k) {
                const Side &side = sides[(turn + k) % sides.size()];
                const double cpu = ProcessSeconds();
                const double seconds = side.run();
                times[side.name].push_back(seconds);
                times[side.name + "_cpu"].push_back(ProcessSeconds() - cpu);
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
// under `name`.
inline void SumOfRuns(RunTimes &times, const std::string &name, const std::vector<std::string> &parts)
{
    std::vector<double> sum;
    for (const std::string &part : parts) {
        const auto it = times.find(part);
        if (it == times.end())
            return;
        if (sum.empty())
            sum.assign(it->second.size(), 0.0);
        for (size_t i = 0; i < std::min(sum.size(), it->second.size()); ++i)
            sum[i] += it->second[i];
    }
    times[name] = sum;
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

// The closing lines of a comparison: every run of both sides (ms), the median of each, the ratio
// of each turn's pair with its median, least and greatest, and "ratio <name> <median ratio>".
inline void PrintComparison(const RunTimes &times, const std::string &name, const std::string &what,
                            const std::string &program, const std::string &reference,
                            const char *programWhat = "program", const char *referenceWhat = "reference")
{
    const auto p = times.find(program), r = times.find(reference);
    if (p == times.end() || r == times.end() || p->second.empty() || r->second.empty())
        return;
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(p->second.size(), r->second.size()); ++i)
        if (r->second[i] > 0)
            ratios.push_back(p->second[i] / r->second[i]);
    std::printf("%s\n", what.c_str());
    std::printf("  %-10s median %9.1f ms   runs %s\n", programWhat, Median(p->second) * 1e3, RunList(p->second).c_str());
    std::printf("  %-10s median %9.1f ms   runs %s\n", referenceWhat, Median(r->second) * 1e3, RunList(r->second).c_str());
    if (ratios.empty())
        return;
    std::printf("  ratio per run: median %.2f, min %.2f, max %.2f\n", Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    // the processor time of this process in each side's runs (untimed set-up included where a side
    // does it): on a busy machine the figure of the in-process engine's work
    const auto pc = times.find(program + "_cpu"), rc = times.find(reference + "_cpu");
    if (pc != times.end() && rc != times.end() && !pc->second.empty() && !rc->second.empty())
        std::printf("  processor time of this process: %s median %.1f ms (runs %s), %s median %.1f ms (runs %s)\n", programWhat,
                    Median(pc->second) * 1e3, RunList(pc->second).c_str(), referenceWhat, Median(rc->second) * 1e3,
                    RunList(rc->second).c_str());
    std::printf("ratio %s %.2f\n", name.c_str(), Median(ratios));
}

}  // namespace quorin::bench
