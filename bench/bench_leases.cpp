// The lease income report ("非转经"收入报表) of every unit through the leases logic, beside a replay
// of the statements a run of the logic sends (the unit list, the one grouped statement of the
// month's and the year's sums, and the lines written into its run of fzjhzb, captured once, its run
// id the replay's own) on the careful client, in one transaction: 1,000 units of the unit library,
// half of them pooled by the government, and 200,000 rent items of 16,667 leases spread over them
// and over the thirteen months from December 2006, three in four settled. SQLite always; PostgreSQL as well
// when TEST_PG_CONNINFO is set (BENCH_LEASES_UNITS and BENCH_LEASES_ITEMS change the size). The
// sides run in turns, three times each; the pair ends with "ratio <name> <median>".
//
//   build/bench/quorin_bench leases [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <memory>

#include "core/data/Session.h"
#include "leases/logic/LeaseIncome.h"
#include "leases/logic/LeaseTables.h"

namespace bench_leases {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::timed;

namespace {

constexpr int kRuns = 3;
const QString kOperator = QStringLiteral("00001");
const int kUnits = bench::SizeFrom("BENCH_LEASES_UNITS", 1000);
const int kItems = bench::SizeFrom("BENCH_LEASES_ITEMS", 200000);

bench::RunTimes g_runs;

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_leases", what);
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    const QString i = sql.text(QStringLiteral("i"));
    db.execRaw(QStringLiteral("delete from hzfmb"));
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, a8) select 'U' || %1, 'U' || %1, '单位' || %1, "
                              "'TOP', case when i % 2 = 0 then '政府统筹' else '自收自支' end from %2")
                   .arg(i, sql.series(kUnits)));
    // the deadline and the settlement day run over 400 days from 2006-11-27
    const auto day = [pg](const QString &offset) {
        return pg ? QStringLiteral("to_char(date '2006-11-27' + (%1)::int, 'YYYY-MM-DD')").arg(offset)
                  : QStringLiteral("date('2006-11-27', '+' || (%1) || ' days')").arg(offset);
    };
    const QString unit = sql.text(QStringLiteral("(i / 12) % %1").arg(kUnits));
    // a lease document for every twelve items, registered under the unit that owns them
    db.execRaw(QStringLiteral("insert into ry_zdd (djh, dwbm, zrbm) select 'D' || %1, 'U' || %2, '单位' || %2 from %3")
                   .arg(i, sql.text(QStringLiteral("i % %1").arg(kUnits)), sql.series((kItems + 11) / 12)));
    db.execRaw(QStringLiteral("insert into zdzjmx (djh, start, jkqx, jsrq, price, hsprice, ssprice, wxprice, invoicelx, zrbm) "
                              "select 'D' || %1, case when i % 4 = 3 then '未结清' else '已结清' end, %2, %3, "
                              "1000, 100 + i % 900 + 0.25, (i % 90) * 1.5, (i % 7) * 3, "
                              "case when i % 3 = 0 then '服务性发票' when i % 3 = 1 then '企事业往来' end, '单位' || %4 from %5")
                   .arg(sql.text(QStringLiteral("i / 12")), day(QStringLiteral("i % 400")),
                        day(QStringLiteral("(i + 20) % 400")), unit, sql.series(kItems)));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d units, %d leases, %d rent items (%d settled)\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from hzfmb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from ry_zdd")).toInt(),
                db.scalar(QStringLiteral("select count(*) from zdzjmx")).toInt(),
                db.scalar(QStringLiteral("select count(*) from zdzjmx where start='已结清'")).toInt());
    std::fflush(stdout);
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    leases::IncomeReportRequest request;
    request.year = QStringLiteral("2007");
    request.month = QStringLiteral("11");
    request.allUnits = true;

    const std::vector<RawStatement> raw = bench::CaptureRun(e, [&](ScratchRun &run) {
        if (leases::RunIncomeReport(e->db, session, scope, request, run) != kUnits)
            die("the income report has not a line per unit");
    });
    bench::registerGroup(e->name + "_income",
                         {Side{e->name + "_income_logic",
                               [e, session, scope, request, run = std::make_shared<ScratchRun>()] {
                                   bench::OwnRunsOnly(*e, false);
                                   return timed([&] { leases::RunIncomeReport(e->db, session, scope, request, *run); });
                               }},
                          Side{e->name + "_income_raw", [e, raw] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(raw); });
                          }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_leases", QStringLiteral("leases.db"), QStringLiteral("bench_zl_"),
         [](db::SchemaRegistry &registry) { leases::DeclareLeaseTables(registry, QStringLiteral("leases")); }, fill,
         registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\nthe income report of %d units over %d rent items, November 2007 (median of %d runs)\n", kUnits,
                         kItems, kRuns);
             for (Engine *e : engines) {
                 const std::string n = e->name;
                 bench::PrintComparison(g_runs, n + "_income", n + ": 非转经收入报表", n + "_income_logic",
                                        n + "_income_raw");
             }
         }});
}

}  // namespace bench_leases
