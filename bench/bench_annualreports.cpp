// The bureau annual report over every unit: the sum of a top row (the balance sheet and the
// fixed-asset table of every unit of the year, by row number, with the totals of the detail tables)
// and the audit's three flag rules (opening + additions − reductions = closing, the total of fixed
// assets = its kinds, the fixed-asset totals found in the balance sheet), each through the logic
// beside grouped statements written by hand and run on the engine's own C interface: 5,000 units of one report year, each with 90 rows of the
// fixed-asset table and 90 of the balance sheet, about one unit in twenty failing each rule.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. Each side runs three times, and
// every pair prints its runs and ends with "ratio <name> <median of the runs' ratios>".
//
//   build/bench/quorin_bench annualreports [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "annualreports/logic/AnnualReportTables.h"
#include "annualreports/logic/BureauAudit.h"
#include "annualreports/logic/BureauReports.h"
#include "core/schema/CoreSchema.h"

namespace bench_annualreports {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::timed;

namespace {

constexpr int kUnits = 5000;
constexpr int kRows = 90;
constexpr int kRuns = 3;

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_annualreports", what);
}

bench::RunTimes g_runs;   // every run of each side

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    const QString unit = QStringLiteral("'C' || ") + sql.text(QStringLiteral("i / %1").arg(kRows));
    const QString row = QStringLiteral("(i % %1 + 1)").arg(kRows);
    const QString u = QStringLiteral("(i / %1)").arg(kRows);
    // fixed-asset table: opening 1000 + u % 100, additions 50, reductions 20, closing 30 more
    // (one unit in twenty a cent off); total of kinds 600 over six rows of 100 (one in
    // twenty-five half a unit off); the other rows anything
    db.execRaw(QStringLiteral("insert into g_gdzcb (comid, comname, gbyear, rowss, gbname, moneys, cw)"
                              " select %1, '单位' || %1, '2007', %2, '项目',"
                              " case %2 when 2 then 1000 + %3 %% 100 when 3 then 50 when 4 then 20"
                              " when 5 then 1030 + %3 %% 100 + case when %3 %% 20 = 0 then 0.01 else 0 end"
                              " when 14 then 600 + case when %3 %% 25 = 0 then 0.5 else 0 end"
                              " when 15 then 100 when 20 then 100 when 21 then 100 when 28 then 100 when 29 then 100"
                              " when 30 then 100 else (i %% 97) * 1.25 end, '0' from %4")
                   .arg(unit, row, u, sql.series(kUnits * kRows))
                   .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // balance sheet: the opening total in row 36 and the closing one in row 9, except one unit in
    // thirty whose opening is in none of the three rows
    db.execRaw(QStringLiteral("insert into g_zcfzb (comid, comname, zbyear, rowss, zbname, begins, ends, cw)"
                              " select %1, '单位' || %1, '2007', %2, '项目',"
                              " case when %2 = 36 and %3 %% 30 <> 0 then 1000 + %3 %% 100 else (i %% 89) * 2.5 end,"
                              " case when %2 = 9 then 1030 + %3 %% 100 + case when %3 %% 20 = 0 then 0.01 else 0 end"
                              " else (i %% 83) * 3.5 end, '0' from %4")
                   .arg(unit, row, u, sql.series(kUnits * kRows))
                   .replace(QStringLiteral("%%"), QStringLiteral("%")));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d fixed-asset rows and %d balance-sheet rows of %d units\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from g_gdzcb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from g_zcfzb")).toInt(), kUnits);
    std::fflush(stdout);
}

// A statement written by hand, in the engine's own text, no values.
std::vector<RawStatement> Raw(const QString &sql)
{
    return {RawStatement{sql.toStdString(), {}, {}}};
}

// The flags of a table set by one statement: each unit's year flagged when it is one of the
// failing ones, written only where the flag changes.
QString RawFlags(const QString &table, const QString &year, const QString &failing)
{
    const QString flag = QStringLiteral("case when (comid, coalesce(%1,'')) in (%2) then '1' else '0' end").arg(year, failing);
    return QStringLiteral("update %1 set cw = %2 where coalesce(cw,'') <> %2").arg(table, flag);
}

QString Cents(const QString &column, int row)
{
    return QStringLiteral("coalesce(max(case when rowss=%2 then round(cast(%1 as numeric),2) end),0)").arg(column).arg(row);
}

struct Rule {
    const char *key;
    const char *what;
    annualreports::AuditRule rule;
    QString raw;
    int flagged;   // unit years the fill makes fail
};

std::vector<Rule> Rules()
{
    const QString gdYears = QStringLiteral("select comid, coalesce(gbyear,'') from g_gdzcb where rowss in (%1)"
                                           " group by comid, coalesce(gbyear,'') having round(%2,2) <> %3");
    const QString opening = gdYears.arg(QStringLiteral("2,3,4,5"),
                                        Cents(QStringLiteral("moneys"), 2) + QStringLiteral(" + ") + Cents(QStringLiteral("moneys"), 3)
                                            + QStringLiteral(" - ") + Cents(QStringLiteral("moneys"), 4),
                                        Cents(QStringLiteral("moneys"), 5));
    QStringList kinds;
    for (int r : {15, 20, 21, 28, 29, 30})
        kinds << Cents(QStringLiteral("moneys"), r);
    const QString total = gdYears.arg(QStringLiteral("14,15,20,21,28,29,30"), kinds.join(QStringLiteral(" + ")),
                                      Cents(QStringLiteral("moneys"), 14));
    QString sheet = QStringLiteral("select z.comid, z.yr from (select comid, coalesce(zbyear,'') as yr");
    for (const QString &c : {QStringLiteral("begins"), QStringLiteral("ends")})
        for (int r : {9, 36, 64})
            sheet += QStringLiteral(", %1 as %2%3").arg(Cents(c, r), c.left(1)).arg(r);
    sheet += QStringLiteral(" from g_zcfzb group by comid, coalesce(zbyear,'')) z left join (select comid,"
                            " coalesce(gbyear,'') as yr, %1 as s, %2 as e from g_gdzcb where rowss in (2,5)"
                            " group by comid, coalesce(gbyear,'')) g on g.comid = z.comid and g.yr = z.yr where"
                            " (coalesce(g.s,0) <> z.b9 and coalesce(g.s,0) <> z.b36 and coalesce(g.s,0) <> z.b64) or"
                            " (coalesce(g.e,0) <> z.e9 and coalesce(g.e,0) <> z.e36 and coalesce(g.e,0) <> z.e64)")
                 .arg(Cents(QStringLiteral("moneys"), 2), Cents(QStringLiteral("moneys"), 5));
    const auto units = [](int every) { return (kUnits + every - 1) / every; };
    return {
        {"opening", "opening + additions - reductions = closing", annualreports::AuditRule::OpeningPlusChanges,
         RawFlags(QStringLiteral("g_gdzcb"), QStringLiteral("gbyear"), opening), units(20)},
        {"kinds", "total of fixed assets = its six kinds", annualreports::AuditRule::TotalOfKinds,
         RawFlags(QStringLiteral("g_gdzcb"), QStringLiteral("gbyear"), total), units(25)},
        {"sheet", "fixed-asset totals found in the balance sheet", annualreports::AuditRule::SheetTotalsMatch,
         RawFlags(QStringLiteral("g_zcfzb"), QStringLiteral("zbyear"), sheet), units(30)},
    };
}

// Every timed run starts from a table without flags, as after a rule run on the other table:
// each run writes the flags of the failing units' rows.
void clearFlags(Engine *e, const QString &table)
{
    e->db.execRaw(QStringLiteral("update %1 set cw='0' where cw<>'0'").arg(table));
}

void registerEngine(Engine *e)
{
    // an operator without barred units: the flag rules check every unit
    const Session session = bench::OperatorSession(QStringLiteral("00001"));
    for (const Rule &r : Rules()) {
        const std::string name = e->name + "_" + r.key;
        const std::vector<RawStatement> raw = Raw(r.raw);
        const annualreports::AuditRule rule = r.rule;
        const QString table = rule == annualreports::AuditRule::SheetTotalsMatch ? QStringLiteral("g_zcfzb") : QStringLiteral("g_gdzcb");
        // the logic and the raw statement flag the same units
        clearFlags(e, table);
        annualreports::RunFlagRule(e->db, session, rule);
        const QString flagged = QStringLiteral("select count(distinct comid) from %1 where cw='1'").arg(table);
        const int byLogic = e->db.scalar(flagged).toInt();
        clearFlags(e, table);
        e->raw(raw);
        const int byRaw = e->db.scalar(flagged).toInt();
        if (byLogic != r.flagged || byRaw != r.flagged)
            die(std::string(r.key) + ": " + std::to_string(byLogic) + " units flagged by the logic, " + std::to_string(byRaw)
                + " by the raw statement, " + std::to_string(r.flagged) + " expected");
        bench::RegisterBesideRaw(
            name, e, raw,
            [e, rule, session] {
                if (annualreports::RunFlagRule(e->db, session, rule).units != kUnits)
                    die("flag rule: not every unit checked");
            },
            kRuns, g_runs, [e, table] { clearFlags(e, table); });
    }
    // The top row's sum: the program's statements, the sums by row number of the two sheets and the
    // four detail totals, beside the same on the engine.
    const std::string name = e->name + "_toprow";
    std::vector<RawStatement> raw;
    for (const char *sql :
         {"select rowss, max(zbname) as zbname, sum(begins) as begins, sum(ends) as ends from g_zcfzb"
          " where zbyear like '2007%' group by rowss",
          "select rowss, max(gbname) as gbname, sum(moneys) as moneys from g_gdzcb where gbyear like '2007%' group by rowss",
          "select sum(数量), sum(账面价值) from g_yearbbmxb where 上报年度 like '2007%'",
          "select sum(bulidhouse), sum(usearea), sum(proportion), sum(groundcost) from g_tgroundmxb where 上报年度 like '2007%'",
          "select sum(buildarea), sum(housecost) from g_thousemxb where 上报年度 like '2007%'",
          "select sum(moneys) from g_tvehiclemxb where 上报年度 like '2007%'"})
        raw.push_back(RawStatement{sql, {}, {}});
    const annualreports::BureauSheets sums = annualreports::BureauTopRowSum(e->db, session, QStringLiteral("2007年"));
    const QString opening = sums[annualreports::BureauSheet::FixedAssets].rows.value(1).value(2);
    if (opening != QString::number(kUnits * 1000 + 50 * 99 * 50))   // row 2 of every unit: 1000 + u % 100
        die("top-row sum: row 2 of the fixed-asset table reads " + opening.toStdString());
    bench::RegisterBesideRaw(
        name, e, raw, [e, session] { annualreports::BureauTopRowSum(e->db, session, QStringLiteral("2007年")); }, kRuns,
        g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    schema::registerSharedSchema();
    annualreports::DeclareAnnualReportTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines = bench::OpenEngines("bench_annualreports", dir.path() + QStringLiteral("/annualreports.db"),
                                                       QStringLiteral("bench_nb_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d units, %d fixed-asset and %d balance-sheet rows each, one report year (median of %d runs)\n", kUnits, kRows,
                kRows, kRuns);
    for (Engine *e : engines) {
        for (const Rule &r : Rules()) {
            const std::string name = e->name + "_" + r.key;
            bench::PrintComparison(g_runs, name, e->name + ": " + r.what, name + "_logic", name + "_raw");
        }
        const std::string name = e->name + "_toprow";
        bench::PrintComparison(g_runs, name, e->name + ": the sum of a top row", name + "_logic", name + "_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_annualreports
