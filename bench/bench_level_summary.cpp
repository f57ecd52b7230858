// The finance report window's level-by-level summary over 3,000 units on four levels through the
// logic, beside the same grouped statements on the engine's own C interface (the statements the
// logic runs, captured and replayed). The own unit has 10 children, they 100, and those 2,889
// reporting units, each with 90 rows of its report set of the date, its two analysis reports of the
// year (12 and 15 rows) and its appendix row, and as many rows of the year before, which the
// summary leaves alone. SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. The sides
// run in turns, three times each; the pair ends with "ratio <name> <median>".
//
//   build/bench/quorin_bench level_summary [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "annualworkbench/logic/AnnualTables.h"
#include "core/schema/CoreSchema.h"
#include "financereports/logic/AppendixTables.h"
#include "financereports/logic/UnitTreeRuns.h"

namespace bench_level_summary {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;

namespace {

constexpr int kBranches = 10;
constexpr int kGroups = 100;
// With the own unit, 10 branches and 100 groups this makes 3,000 units; the printed totals add the
// same four numbers up.
constexpr int kLeaves = 2889;
// Keep this a multiple of 15: fill() derives the sheet from i % 90 and the row place from i % 15,
// and the two agree only then. The check in registerEngine() holds the number a second time, in
// its text "90 rows of the own unit".
constexpr int kSheetRows = 90;
constexpr int kRuns = 3;
// The year here must match the "2015" written out in fill() and summed().
const QString kDate = QStringLiteral("2015-12-31");
bench::RunTimes g_runs;

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_level_summary", what);
}

// Builds the tree from the top down, then the figures of the lowest units only, so that whatever
// stands at the levels above was put there by the summary. The numbering relies on series()
// counting from 0.
void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    const QString i = sql.text(QStringLiteral("i"));
    for (const QString &t : {QStringLiteral("fmb"), QStringLiteral("hzfmb")})
        db.execRaw(QStringLiteral("delete from ") + t);
    db.execRaw(QStringLiteral("insert into fmb (dwdm, a7, a1, updwdm) values ('TOP', 'TOP', '财政局', '')"));
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, a12) select 'B' || %1, 'B' || %1, '主管部门' || %1, 'TOP', '0201' from %2")
                   .arg(i, sql.series(kBranches)));
    // The parent comes from the remainder, so C37 hangs under B7 and each branch gets 10 groups.
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, a12) select 'C' || %1, 'C' || %1, '二级单位' || %1, 'B' || %2, '0201' from %3")
                   .arg(i, sql.text(QStringLiteral("i % %1").arg(kBranches)), sql.series(kGroups)));
    // L1234 hangs under C34; C0 to C88 get 29 units, C89 to C99 get 28.
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, a12) select 'L' || %1, 'L' || %1, '学校' || %1, 'C' || %2, '0201' from %3")
                   .arg(i, sql.text(QStringLiteral("i % %1").arg(kGroups)), sql.series(kLeaves)));
    // The text keeps a "%1" for the rows per unit, which each insert below fills on its own copy,
    // since replace() changes the string in place. With 90 rows, whole-number division gives i = 0
    // to 89 to L0 and i = 90 to 179 to L1.
    const QString leaf = QStringLiteral("'L' || %1").arg(sql.text(QStringLiteral("i / %1")));
    for (const QString &year : {QStringLiteral("2015"), QStringLiteral("2014")}) {
        QStringList figures, values;
        for (int n = 1; n <= 26; ++n) {
            figures << QStringLiteral("f%1").arg(n);
            values << QStringLiteral("((i * %1) % 997) * 1.25").arg(n);
        }
        // Six sheets of 15 rows for each unit: i = 200 falls to L2, 200 % 90 = 20 makes the sheet
        // Z1-2, and 200 % 15 = 5 makes pxl 12.
        db.execRaw(QStringLiteral("insert into n_czb_hzbb (dwbm, times, biaoshi, pxl, %1) select %2, '%3-12-31', "
                                  "'Z1-' || %4, 7 + i % 15, %5 from %6")
                       .arg(figures.join(QLatin1Char(',')), QString(leaf).replace(QStringLiteral("%1"), QString::number(kSheetRows)), year,
                            sql.text(QStringLiteral("1 + (i % %1) / 15").arg(kSheetRows)), values.join(QLatin1Char(',')),
                            sql.series(kLeaves * kSheetRows)));
        // Each entry is the kind, its rows per unit and the number of its filled a-columns.
        for (const auto &[kind, rows, cells] : {std::tuple{QStringLiteral("分析报告"), 12, 16}, std::tuple{QStringLiteral("决算对比报告"), 15, 10}}) {
            QStringList columns, texts;
            for (int k = 1; k <= cells; ++k) {
                columns << QStringLiteral("a%1").arg(k);
                texts << sql.text(QStringLiteral("((i * %1) % 89) * 2.5").arg(k));
            }
            // Here times holds the bare year, not the closing date as in n_czb_hzbb. The arg()
            // calls must keep their order, as each fills the lowest markers left: four texts, then
            // the row count for %5, then %6 and %7.
            db.execRaw(QStringLiteral("insert into n_czb_gzbb (dwbm, times, biaoshi, pxl, %1) select %2, '%3', '%4', 5 + i % %5, %6 from %7")
                           .arg(columns.join(QLatin1Char(',')), QString(leaf).replace(QStringLiteral("%1"), QString::number(rows)), year, kind)
                           .arg(rows)
                           .arg(texts.join(QLatin1Char(',')), sql.series(kLeaves * rows)));
        }
        // The year at the end of f_id keeps the two years' rows of a unit apart: F02015 and
        // F02014.
        db.execRaw(QStringLiteral("insert into shiydwgyzcqkb (f_id, f_dwbm, f_year, renybzs, zhicze, gudzcze, qic, cuzcj) "
                                  "select 'F' || %1 || '%2', 'L' || %1, '%2', i % 50, i * 10.5, i * 3.25, i % 7, 1 from %3")
                       .arg(i, year, sql.series(kLeaves)));
    }
    // Gives the engine's planner statistics on the rows just loaded, before any statement is
    // timed.
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d units, %d report-set rows, %d analysis rows, %d appendix rows\n", pg ? "pg" : "sqlite",
                1 + kBranches + kGroups + kLeaves, db.scalar(QStringLiteral("select count(*) from n_czb_hzbb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from n_czb_gzbb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from shiydwgyzcqkb")).toInt());
    std::fflush(stdout);
}

// What the summary left: the own unit's rows and the sum of its figures.
QString summed(const db::Database &db)
{
    // The sum is rounded to two decimals because the texts of both sides are compared as they
    // stand, and tiny floating-point differences must not count. The appendix count takes in the
    // lowest units' own rows too.
    return QStringLiteral("%1 rows of the own unit, f1 %2, %3 parents' analysis rows, %4 appendix rows")
        .arg(db.scalar(QStringLiteral("select count(*) from n_czb_hzbb where dwbm='TOP' and times=?"), {kDate}).toInt())
        .arg(db.scalar(QStringLiteral("select sum(f1) from n_czb_hzbb where dwbm='TOP' and times=?"), {kDate}).toDouble(), 0, 'f', 2)
        .arg(db.scalar(QStringLiteral("select count(*) from n_czb_gzbb where times='2015' and dwbm not like 'L%'")).toInt())
        .arg(db.scalar(QStringLiteral("select count(*) from shiydwgyzcqkb where f_year='2015'")).toInt());
}

// Runs the summary through the logic twice, the second time to capture its statements, then
// replays them once. The timed runs therefore start from tables that already hold a summary, on
// both sides alike.
void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(QStringLiteral("00001"));
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QElapsedTimer clock;
    clock.start();
    financereports::SumReportSetsByLevel(e->db, scope, kDate);
    std::printf("%s: first run %lld ms\n", e->name.c_str(), clock.elapsed());
    const QString byLogic = summed(e->db);
    const std::vector<RawStatement> raw = bench::Capture(*e, [&] { financereports::SumReportSetsByLevel(e->db, scope, kDate); });
    e->raw(raw);
    const QString byRaw = summed(e->db);
    // Equal results alone could also mean that both sides left nothing, hence the demand for 90
    // rows. It also shows that repeated runs replace the own unit's rows instead of adding to
    // them.
    if (byLogic != byRaw || !byLogic.startsWith(QStringLiteral("90 rows of the own unit")))
        die("the logic left " + byLogic.toStdString() + ", the raw statements " + byRaw.toStdString());
    std::printf("%s: %zu statements replayed; %s\n", e->name.c_str(), raw.size(), qPrintable(byLogic));
    if (e->explain && qEnvironmentVariableIsSet("BENCH_EXPLAIN"))
        bench::PrintPlans(*e, raw);
    const std::string name = e->name + "_level_summary";
    // The scope is captured by value because the benchmark runs after this function has returned.
    // run() builds the same name again to find the times, so change both together.
    bench::RegisterBesideRaw(
        name, e, raw, [e, scope] { financereports::SumReportSetsByLevel(e->db, scope, kDate); }, kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The tables are declared before the engines are opened with fill(), which inserts into them
    // without creating them.
    schema::registerSharedSchema();
    annualworkbench::DeclareAnnualTables(db::SchemaRegistry::instance());
    financereports::DeclareAppendixTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines = bench::OpenEngines("bench_level_summary", dir.path() + QStringLiteral("/levels.db"),
                                                       QStringLiteral("bench_lv_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nthe level-by-level summary of %d units on four levels (median of %d runs)\n",
                1 + kBranches + kGroups + kLeaves, kRuns);
    for (Engine *e : engines) {
        const std::string name = e->name + "_level_summary";
        bench::PrintComparison(g_runs, name, e->name + ": 逐级汇总", name + "_logic", name + "_raw");
    }
    // Closed while dir still exists, as its destructor removes the folder with levels.db.
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_level_summary
