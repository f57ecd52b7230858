// The all-unit check of the balance sheets' fixed-asset values against the cards (资产负债表原值查错
// over every reporting unit under the own unit) through the logic, beside a replay of the
// statements it sends (every unit's eleven-class totals at the two dates, the balance sheets'
// fixed-asset lines and the report sets' lines, all units at once) on the careful client, in one
// transaction: 400,000 cards spread over the card tables of 500 reporting units, in ten groups
// under the own unit, each unit with its balance sheet and a complete report set.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. Each side runs three times, and
// the pair ends with "ratio <name> <median of the runs' ratios>".
//
//   build/bench/quorin_bench balance_check [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include "annualworkbench/logic/AnnualTables.h"
#include "core/data/Session.h"
#include "financereports/logic/BalanceSheetCheck.h"
#include "statistics/logic/ResultTables.h"

namespace bench_balance_check {

using namespace quorin;
using bench::Engine;

namespace {

constexpr int kRuns = 3;
constexpr int kCards = 400000;
constexpr int kUnits = 500;
constexpr int kGroups = 10;
const QString kOperator = QStringLiteral("00001");
const QString kCheckDate = QStringLiteral("2020-12-31");

bench::RunTimes g_runs;   // every run of each side

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    bench::FillCardTables(db, pg, kCards, kUnits);
    db.execRaw(QStringLiteral("insert into fmb (dwdm, a7, updwdm, a1, xx_1) values ('S0', 'S0', 'P0', '主管局', '001')"));
    db.execRaw(QStringLiteral("insert into department (name) values ('主管局')"));
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1) values ('S0', 'S0', '', '主管局', '001')"));
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1) select 'G' || %1, 'G' || %1, 'S0', '主管部门', '001' || %1"
                              " from %2")
                   .arg(sql.text("i"), sql.series(kGroups)));
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, xx_1) select 'U' || %1, 'U' || %1, 'G' || %2, '单位' || %1,"
                              " '001' || %2 || '-' || %1 from %3")
                   .arg(sql.text("i"), sql.text(QStringLiteral("i % %1").arg(kGroups)), sql.series(kUnits)));
    // each unit's balance sheet of the date: 40 lines, its fixed assets on line 9; and 45 lines of
    // the report set of the year
    db.execRaw(QStringLiteral("insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1, a2, a3, a4)"
                              " select 'U' || %1, '行政资产负债表', '%2', 5 + i % 40, '项目', %3, %4, %5 from %6")
                   .arg(sql.text(QStringLiteral("i / 40")), kCheckDate, sql.text(QStringLiteral("1 + i % 40")),
                        sql.text(QStringLiteral("100000 + i % 997")), sql.text(QStringLiteral("200000 + i % 991")),
                        sql.series(kUnits * 40)));
    db.execRaw(QStringLiteral("insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1)"
                              " select 'U' || %1, case i % 3 when 0 then '分析报告' when 1 then '决算对比报告' else '机构人员情况表' end,"
                              " '%2', 100 + i % 45, 'x' from %3")
                   .arg(sql.text(QStringLiteral("i / 45")), kCheckDate, sql.series(kUnits * 45)));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d cards, %d units, %d report-set lines\n", pg ? "pg" : "sqlite", kCards, kUnits,
                db.scalar(QStringLiteral("select count(*) from n_czb_gzbb")).toInt());
    std::fflush(stdout);
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const auto check = [e, session, scope] {
        const QList<QStringList> lines = financereports::CheckAllUnitsBalance(e->db, session, scope, QStringLiteral("S0"), kCheckDate);
        if (lines.isEmpty())
            bench::die("bench_balance_check", "the check listed no unit");
    };
    const std::vector<bench::RawStatement> raw = bench::Capture(*e, check);
    bench::RegisterBesideRaw(e->name + "_balance_check", e, raw, check, kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_balance_check", QStringLiteral("balance.db"), QStringLiteral("bench_fzcc_"),
         [](db::SchemaRegistry &registry) {
             bench::DeclareCardRegisters(registry);
             statistics::DeclareStatisticsResultTables(registry);
             annualworkbench::DeclareAnnualTables(registry);
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\n%d cards of %d reporting units, every unit checked (median of %d runs)\n", kCards, kUnits, kRuns);
             for (Engine *e : engines) {
                 const std::string name = e->name + "_balance_check";
                 bench::PrintComparison(g_runs, name, e->name + ": 全部核对 as of " + kCheckDate.toStdString(), name + "_logic",
                                        name + "_raw");
             }
         }});
}

}  // namespace bench_balance_check
