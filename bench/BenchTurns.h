#pragma once
// What the benchmarks share: a timer, and a comparison whose sides run in turns.
//
// One benchmark runs every side of a comparison in each of its runs, the first side taking turns,
// so a change in the machine's load between runs falls on all of them alike. Each side's best run
// is kept in `best` (seconds, by the side's name) for the closing figures.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorin::bench {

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

inline void registerGroup(const std::string &name, std::vector<Side> sides, int runs, std::map<std::string, double> &best)
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [sides, &best](benchmark::State &state) {
        size_t turn = 0;
        for (auto _ : state) {
            double total = 0;
            for (size_t k = 0; k < sides.size(); ++k) {
                const Side &side = sides[(turn + k) % sides.size()];
                const double seconds = side.run();
                auto it = best.find(side.name);
                if (it == best.end() || seconds < it->second)
                    best[side.name] = seconds;
                state.counters[side.name + "_ms"] = seconds * 1e3;
                total += seconds;
            }
            ++turn;
            state.SetIterationTime(total);
        }
    });
    b->UseManualTime()->Iterations(runs)->Unit(benchmark::kMillisecond);
}

}  // namespace quorin::bench
