// The benchmarks, one program: its first argument names the benchmark, and the rest are that
// benchmark's own (Google Benchmark's flags, then its positional arguments). Each benchmark keeps
// its own file and namespace; the top comment of each tells what it measures and how to run it.
//
//   build/bench/quorin_bench ledgers [--benchmark_filter=...]
//   build/bench/quorin_bench                                      (lists the benchmarks)
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "core/settings/Settings.h"

namespace bench_accrual { int run(int argc, char **argv); }
namespace bench_balance_check { int run(int argc, char **argv); }
namespace bench_buildings { int run(int argc, char **argv); }
namespace bench_db { int run(int argc, char **argv); }
namespace bench_declaration_lists { int run(int argc, char **argv); }
namespace bench_grid { int run(int argc, char **argv); }
namespace bench_annual_check { int run(int argc, char **argv); }
namespace bench_integrated { int run(int argc, char **argv); }
namespace bench_industry { int run(int argc, char **argv); }
namespace bench_annualreports { int run(int argc, char **argv); }
namespace bench_annualworkbench_land { int run(int argc, char **argv); }
namespace bench_leases { int run(int argc, char **argv); }
namespace bench_unit_selection { int run(int argc, char **argv); }
namespace bench_ledgers { int run(int argc, char **argv); }
namespace bench_startup { int run(int argc, char **argv); }
namespace bench_statistics { int run(int argc, char **argv); }
namespace bench_summary_import { int run(int argc, char **argv); }
namespace bench_subordinate_summary { int run(int argc, char **argv); }
namespace bench_level_summary { int run(int argc, char **argv); }
namespace bench_transfer { int run(int argc, char **argv); }
namespace bench_unaccepted { int run(int argc, char **argv); }
namespace bench_verifypackages { int run(int argc, char **argv); }
namespace bench_networkexchange { int run(int argc, char **argv); }
namespace bench_dalvent { int run(int argc, char **argv); }
namespace bench_financeexchange { int run(int argc, char **argv); }
namespace bench_financeconvert { int run(int argc, char **argv); }
namespace bench_offlinereceive { int run(int argc, char **argv); }

namespace {

struct Benchmark {
    const char *name;
    int (*run)(int argc, char **argv);
};

constexpr Benchmark kBenchmarks[] = {
    {"accrual", bench_accrual::run},       {"annualreports", bench_annualreports::run},
    {"annualworkbench-land", bench_annualworkbench_land::run},
    {"balance_check", bench_balance_check::run},
    {"buildings", bench_buildings::run},
    {"db", bench_db::run},                 {"grid", bench_grid::run},
    {"declaration_lists", bench_declaration_lists::run},
    {"annual_check", bench_annual_check::run},
    {"integrated", bench_integrated::run}, {"ledgers", bench_ledgers::run},
    {"industry", bench_industry::run},
    {"leases", bench_leases::run},
    {"unit_selection", bench_unit_selection::run},
    {"startup", bench_startup::run},       {"statistics", bench_statistics::run},
    {"summary_import", bench_summary_import::run},
    {"subordinate_summary", bench_subordinate_summary::run},
    {"level_summary", bench_level_summary::run},
    {"transfer", bench_transfer::run},     {"unaccepted", bench_unaccepted::run},
    {"verifypackages", bench_verifypackages::run},
    {"networkexchange", bench_networkexchange::run},
    {"dalvent", bench_dalvent::run},
    {"financeexchange", bench_financeexchange::run},
    {"financeconvert", bench_financeconvert::run},
    {"offlinereceive", bench_offlinereceive::run},
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1) {
        for (const Benchmark &b : kBenchmarks) {
            if (std::strcmp(argv[1], b.name) == 0) {
                // A program folder and a registry file of the run's own: what a benchmark writes
                // there (the unit tree a login leaves, settings) stays out of the operator's.
                QTemporaryDir home;
                if (!home.isValid()) {
                    std::fprintf(stderr, "%s: no temporary folder for the program folder\n", argv[0]);
                    return 1;
                }
                quorin::SetProgramDir(home.filePath(QStringLiteral("program")));
                quorin::SetRegistryFile(home.filePath(QStringLiteral("registry.ini")));
                // The benchmark sees the program's name followed by its own arguments, as it
                // would as a program of its own.
                argv[1] = argv[0];
                return b.run(argc - 1, argv + 1);
            }
        }
        std::fprintf(stderr, "%s: no benchmark named \"%s\"\n", argv[0], argv[1]);
    }
    std::fprintf(stderr, "usage: %s BENCHMARK [--benchmark_filter=...] [arguments of the benchmark]\nbenchmarks:", argv[0]);
    for (const Benchmark &b : kBenchmarks)
        std::fprintf(stderr, " %s", b.name);
    std::fprintf(stderr, "\n");
    return 2;
}
