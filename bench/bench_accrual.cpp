// One depreciation period through the accrual's logic, beside the same update and insert written
// as plain set statements and run on the engine's own C interface:
//   1,000,000 depreciation base rows of 1,000 units (ACCRUAL_BENCH_ROWS sets another count),
//   equipment, buildings and furniture, one in fifty over-age, one in forty disposed of.
// Each run of either side accrues the next period of 30 days, so both always find every card due.
// The raw side writes the same rows (history row with its rounded amounts and rate texts, the
// card's month, balances and over-age state) without the logic's checks (the period's overlap,
// the operator's units). SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. The sides
// run in turns; each side runs five times, and every pair ends with its runs, the spread of their ratio and a line
// "ratio <name> <logic/raw>".
//
//   build/bench/quorin_bench accrual [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "assets/common/logic/CardTables.h"
#include "core/schema/CoreSchema.h"
#include "ledgers/depreciation/logic/Accrual.h"

namespace bench_accrual {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::Statement;
using bench::timed;

namespace {

constexpr int kUnits = 1000;
constexpr int kRuns = bench::kDefaultRuns;
const QString kOperator = QStringLiteral("00001");

int g_rows = 1000000;
bench::RunTimes g_runs;   // every run of each side

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_accrual", what);
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    const QString i = QStringLiteral("i");
    db.execRaw(QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm, qydate, source, mould, zjns, nzjl, monthzje,"
                              " monthzj, ljzj, jz, zjstate, yqmonth)"
                              " select case i % 3 when 0 then '设备' when 1 then '房屋' else '家具' end, 'Z' || %1, '卡片' || %1,"
                              " 'U' || %2, %3, 1200 + (i % 997) * 1.5, '平均年限法', 10, 10, 10 + (i % 997) * 0.0125, i % 100,"
                              " (i % 100) * (10 + (i % 997) * 0.0125), 0,"
                              " case when i % 50 = 0 then '逾龄' when i % 40 = 1 then '报损' else '在提' end, 0 from %4")
                   .arg(sql.text(i), sql.text(QStringLiteral("i % %1").arg(kUnits)), sql.day(QStringLiteral("i % 1800")),
                        sql.series(g_rows)));
    db.execRaw(QStringLiteral("update zjbase set jz = source - ljzj"));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d depreciation base rows across %d units\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from zjbase")).toInt(), kUnits);
    std::fflush(stdout);
}

// The periods handed out to the runs of both sides, one after another: 30 days each from 2020.
QDate g_nextStart(2020, 1, 1);

std::pair<QString, QString> nextPeriod()
{
    const QDate start = g_nextStart;
    g_nextStart = start.addDays(30);
    return {start.toString(QStringLiteral("yyyy-MM-dd")), start.addDays(29).toString(QStringLiteral("yyyy-MM-dd"))};
}

// The period written as plain set statements, the amounts rounded and the rates formatted in
// each engine's own way.
std::vector<Statement> rawStatements(bool pg, const QString &start, const QString &end)
{
    const QString rate = pg ? QStringLiteral("to_char(round(cast(case when source=0 then 0 else (source-ljzj-monthzje)/source*100 end"
                                             " as numeric),2),'FM999999990.00')")
                            : QStringLiteral("printf('%.2f',case when source=0 then 0 else (source-ljzj-monthzje)/source*100 end)");
    const QString round4 = QStringLiteral("round(cast(%1 as numeric),4)");
    const QString due = QStringLiteral(" where zjstate='在提' and qydate<?");
    return {
        {QStringLiteral("update zjbase set yqmonth=yqmonth+1 where zjstate='逾龄' and qydate<?"), {start}},
        {QStringLiteral("insert into fqzj (classify, jsdate, drinum, driname, num, times, source, ljzj, jz, bqzj, synx, nzjl, jzl,"
                        " startdate, enddate, dwbm) select classify, ?, drinum, driname, 1, monthzj+1, %1, %2, %3, %4, zjns,"
                        " cast(nzjl as integer) || '%', %5 || '%', ?, ?, dwbm from zjbase")
                 .arg(round4.arg(QStringLiteral("source")), round4.arg(QStringLiteral("ljzj+monthzje")),
                      round4.arg(QStringLiteral("source-ljzj-monthzje")), round4.arg(QStringLiteral("monthzje")), rate) +
             due,
         {QStringLiteral("2020-01-01"), start, end, start}},
        {QStringLiteral("update zjbase set monthzj=monthzj+1, ljzj=%1, jz=%2, lastdate=?,"
                        " zjstate=case when monthzj+1>=zjns*12 then '逾龄' else zjstate end,"
                        " yqmonth=case when monthzj+1>=zjns*12 then monthzj+1-zjns*12 else yqmonth end")
                 .arg(round4.arg(QStringLiteral("ljzj+monthzje")), round4.arg(QStringLiteral("source-ljzj-monthzje"))) +
             due,
         {end, start}},
    };
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const bool pg = e->pg();
    bench::registerGroup(e->name + "_accrual",
                         {Side{e->name + "_accrual_logic",
                               [e, scope] {
                                   const auto period = nextPeriod();
                                   ledgers::AccrualResult result;
                                   const double seconds = timed([&] {
                                       result = ledgers::AccruePeriod(e->db, scope, QDate::fromString(period.first, Qt::ISODate),
                                                                      QDate::fromString(period.second, Qt::ISODate), QDate(2020, 1, 1));
                                   });
                                   if (result.accrued < g_rows * 9 / 10)
                                       die("accrual: " + std::to_string(result.accrued) + " cards accrued");
                                   return seconds;
                               }},
                          Side{e->name + "_accrual_raw",
                               [e, pg] {
                                   const auto [start, end] = nextPeriod();
                                   const std::vector<RawStatement> raw = bench::Translated(e->db, rawStatements(pg, start, end), pg);
                                   return timed([&] { e->raw(raw); });
                               }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (const int n = qEnvironmentVariableIntValue("ACCRUAL_BENCH_ROWS"); n > 0)
        g_rows = n;
    schema::registerSharedSchema();
    assets::DeclareCardKitTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines =
        bench::OpenEngines("bench_accrual", dir.path() + QStringLiteral("/accrual.db"), QStringLiteral("bench_zj_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d depreciation base rows of %d units (median of %d runs)\n", g_rows, kUnits, kRuns);
    for (Engine *e : engines) {
        const std::string n = e->name;
        bench::PrintComparison(g_runs, n + "_accrual", n + ": one accrual period", n + "_accrual_logic", n + "_accrual_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_accrual
