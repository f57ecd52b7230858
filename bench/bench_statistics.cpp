// The eleven-class holdings (as of a date) and increase/decrease table (of a year) through the
// logic, beside a replay of the statements a run of the logic sends (its sums and its result rows,
// captured once, its run id the replay's own) on the careful client, in one transaction:
// 1,000,000 cards spread over the card tables of
// 1,000 units, with disposals and value changes, every unit selected by the operator.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set (BENCH_STATISTICS_CARDS and
// BENCH_STATISTICS_UNITS change the size, e.g. 10,000,000 cards of 10,000 units there). Each side runs
// five times, and every pair ends with "ratio <name> <median of the runs' ratios>"; BENCH_ENGINE=pg
// runs the server alone. BENCH_PG_SCHEMA=<name> keeps the server's data in that schema between runs
// (the first run fills it, the next ones read it as it is: the same size each time).
//
//   build/bench/quorin_bench statistics [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include <map>
#include <memory>

#include "core/data/Session.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"

namespace bench_statistics {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::Statement;
using bench::timed;

namespace {

constexpr int kRuns = bench::kDefaultRuns;
const QString kOperator = QStringLiteral("00001");
const QString kAsOf = QStringLiteral("2020-12-31");
const QString kStart = QStringLiteral("2020-01-01"), kEnd = QStringLiteral("2020-12-31");

const int kCards = bench::SizeFrom("BENCH_STATISTICS_CARDS", 1000000);
const int kUnits = bench::SizeFrom("BENCH_STATISTICS_UNITS", 1000);

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_statistics", what);
}

bench::RunTimes g_runs;   // every run of each side

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    bench::FillCardTables(db, pg, kCards, kUnits);
    db.execRaw(QStringLiteral("insert into lsh (runid, lsh, djh) select 'bench', 'U' || %1, '%2' from %3")
                   .arg(sql.text("i"), kOperator, sql.series(kUnits)));
    db.execRaw(QStringLiteral("analyze"));
    long long cards = 0;
    for (const auto &[table, share] : bench::kCardShares)
        cards += db.scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toLongLong();
    std::printf("%s: %lld cards, %d disposals, %d value changes across %d units\n", pg ? "pg" : "sqlite", cards,
                db.scalar(QStringLiteral("select count(*) from fixlose")).toInt(),
                db.scalar(QStringLiteral("select count(*) from bdk")).toInt(), kUnits);
    std::fflush(stdout);
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const statistics::UnitChoice units = statistics::UnitChoice::selected({QStringLiteral("lsh"), QStringLiteral("bench"), {}, kOperator});

    const std::vector<RawStatement> rawTable = bench::CaptureRun(
        e, [&](ScratchRun &run) { statistics::RunElevenClassTable(e->db, session, scope, units, kAsOf, run); });
    bench::registerGroup(e->name + "_holdings",
                         {Side{e->name + "_holdings_logic",
                               [e, session, scope, units, run = std::make_shared<ScratchRun>()] {
                                   bench::OwnRunsOnly(*e, false);
                                   double total = 0;
                                   const double seconds = timed(
                                       [&] { total = statistics::RunElevenClassTable(e->db, session, scope, units, kAsOf, *run); });
                                   if (total <= 0)
                                       die("eleven-class table: nothing counted");
                                   return seconds;
                               }},
                          Side{e->name + "_holdings_raw", [e, rawTable] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(rawTable); });
                          }}},
                         kRuns, g_runs);

    const std::vector<RawStatement> rawChanges = bench::CaptureRun(
        e, [&](ScratchRun &run) { statistics::RunElevenClassChanges(e->db, session, scope, units, kStart, kEnd, run); });
    bench::registerGroup(e->name + "_changes",
                         {Side{e->name + "_changes_logic",
                               [e, session, scope, units, run = std::make_shared<ScratchRun>()] {
                                   bench::OwnRunsOnly(*e, false);
                                   return timed([&] {
                                       statistics::RunElevenClassChanges(e->db, session, scope, units, kStart, kEnd, *run);
                                   });
                               }},
                          Side{e->name + "_changes_raw", [e, rawChanges] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(rawChanges); });
                          }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_statistics", QStringLiteral("statistics.db"), QStringLiteral("bench_tj_"),
         [](db::SchemaRegistry &registry) {
             bench::DeclareCardRegisters(registry);
             statistics::DeclareStatisticsResultTables(registry);
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\n%d cards of %d units, every unit selected (median of %d runs)\n", kCards, kUnits, kRuns);
             for (Engine *e : engines) {
                 const std::string n = e->name;
                 bench::PrintComparison(g_runs, n + "_holdings", n + ": eleven-class table as of " + kAsOf.toStdString(),
                                        n + "_holdings_logic", n + "_holdings_raw");
                 bench::PrintComparison(g_runs, n + "_changes", n + ": eleven-class increase/decrease table of 2020",
                                        n + "_changes_logic", n + "_changes_raw");
             }
         }});
}

}  // namespace bench_statistics
