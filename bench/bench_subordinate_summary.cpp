// The workbench's 汇总 of a summary unit over 300 children through the logic, beside the same
// statements on the engine's own C interface: the statements the logic runs (the own unit's row,
// the children into lsh, the deletes, the grouped reads), then the rows it wrote in batches, as a
// careful client writes many (prepared inserts on SQLite, COPY on PostgreSQL). Each child has, in the report year and again in the year before, 60
// balance-sheet lines, 40 fixed-asset lines, 40 equipment rows in five classes, 13 finance-ministry
// sheets of 10 lines, the five row-by-row finance-format sets of 12 lines and the six one-row sets,
// and the seven income tables of 2 lines. SQLite always; PostgreSQL as well when TEST_PG_CONNINFO
// is set. The sides run in turns, five times each; the pair ends with "ratio <name> <median>".
//
//   build/bench/quorin_bench subordinate_summary [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "annualworkbench/logic/AnnualTables.h"
#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/schema/CoreSchema.h"

namespace bench_subordinate_summary {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::timed;

namespace {

constexpr int kChildren = 300;
constexpr int kRuns = bench::kDefaultRuns;
const QString kYear = QStringLiteral("2015");
bench::RunTimes g_runs;

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_subordinate_summary", what);
}

annualworkbench::SubordinateSummaryRequest Request()
{
    annualworkbench::SubordinateSummaryRequest r{QStringLiteral("S"), QStringLiteral("教育局"), QStringLiteral("TOP"), kYear};
    r.ownUnitRefreshed = true;
    r.childrenOfYear = true;
    return r;
}

// Rows of a table for every child and year: `rows` per child, the child's number u and the row's
// number r (0 .. rows-1) at hand in the columns' expressions; $line is a figure of the row alone,
// for the texts that name a line alike in every child (the summary keeps lines of other texts apart).
void fillRows(const db::Database &db, bool pg, const QString &table, int rows, const QString &columns, const QString &values)
{
    const bench::FillIdiom sql{pg};
    for (const QString &year : {QStringLiteral("2015"), QStringLiteral("2014")}) {
        QString v = values;
        v.replace(QStringLiteral("$u"), QStringLiteral("(i / %1)").arg(rows))
            .replace(QStringLiteral("$r"), QStringLiteral("(i % %1)").arg(rows))
            .replace(QStringLiteral("$child"), QStringLiteral("'C' || %1").arg(sql.text(QStringLiteral("i / %1").arg(rows))))
            .replace(QStringLiteral("$year"), QStringLiteral("'%1'").arg(year))
            .replace(QStringLiteral("$num"), sql.text(QStringLiteral("(i % 89) * 2.5")))
            .replace(QStringLiteral("$line"), sql.text(QStringLiteral("(i % %1) * 1.5").arg(rows)));
        db.execRaw(QStringLiteral("insert into %1 (%2) select %3 from %4").arg(table, columns, v, sql.series(kChildren * rows)));
    }
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    for (const QString &t : {QStringLiteral("fmb"), QStringLiteral("hzfmb"), QStringLiteral("hzfmb_nb")})
        db.execRaw(QStringLiteral("delete from ") + t);
    db.execRaw(QStringLiteral("insert into fmb (dwdm, a7, a1, updwdm, xx_1, tblx) values ('TOP', 'TOP', '财政厅', '', '000', '汇总单位')"));
    for (const QString &year : {QStringLiteral("2015"), QStringLiteral("2014")}) {
        db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, a7, a1, updwdm, xx_1, nd, tblx) values "
                                  "('S', 'S', '教育局', 'TOP', '001', '%1', '汇总单位')")
                       .arg(year));
        db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, a7, a1, updwdm, xx_1, nd, tblx) select 'C' || %1, 'C' || %1, "
                                  "'学校' || %1, 'S', '001' || %1, '%2', '填报单位' from %3")
                       .arg(sql.text(QStringLiteral("i")), year, sql.series(kChildren)));
    }
    fillRows(db, pg, QStringLiteral("n_zcfzb"), 60,
             QStringLiteral("comid, sb_year, dwname, name_1, arow_1, begins_1, ends_1, name_2, arow_2, begins_2, ends_2, "
                            "name_3, arow_3, begins_3, ends_3, name_4, arow_4, begins_4, ends_4, xa_sh"),
             QStringLiteral("$child, $year, '学校', '资产', $r, ($u % 97) * 1.25, ($u % 89) * 2.5, '负债', $r + 100, 1, 2, "
                            "'净资产', $r + 200, 3, 4, '合计', $r + 300, 5, 6, 'x'"));
    fillRows(db, pg, QStringLiteral("n_gdzcb"), 40,
             QStringLiteral("comid, sb_year, name_1, arow_1, total_1, name_2, arow_2, total_2, name_3, arow_3, total_3"),
             QStringLiteral("$child, $year, '固定资产', $r, ($u % 97) * 1.25, '面积', $r, 10, '数量', $r, 1"));
    fillRows(db, pg, QStringLiteral("n_apparatus"), 40,
             QStringLiteral("comid, bzdw, sbnd, classifyno, fixtureno, name, num, price"),
             QStringLiteral("$child, '学校', $year, case $r % 5 when 0 then '通用设备' when 1 then '专用设备' when 2 then '文物陈列品' "
                            "when 3 then '图书档案' else '家具用具' end, 'F', '电脑', 1, ($u % 97) * 1.25"));
    fillRows(db, pg, QStringLiteral("n_czb_hzbb"), 130,
             QStringLiteral("dwbm, times, biaoshi, pxl, captions, f1, f2, f3, f4, f7, f22"),
             QStringLiteral("$child, $year || '-12-31', case $r / 10 when 0 then 'Z1-1' when 1 then 'Z1-2' when 2 then 'Z1-3' "
                            "when 3 then 'Z1-4' when 4 then 'Z1-5' when 5 then 'Z1-6' when 6 then 'Z2-1' when 7 then 'Z2-2' "
                            "when 8 then 'Z2-3' when 9 then 'Z2-4' when 10 then 'Z2-5' when 11 then 'Z2-6' else 'Z2-7' end, "
                            "7 + $r % 10, '行', 1, 2, 30, 4, 7, 5"));
    fillRows(db, pg, QStringLiteral("n_czb_gzbb"), 60,
             QStringLiteral("dwbm, updwdm, times, biaoshi, pxl, a1, a2, a3, a4, a5, a6, a7, a9, a11, a17"),
             QStringLiteral("$child, 'S', $year, case $r / 12 when 0 then '进场交易自查总表' when 1 then '脱钩汇总分析表' "
                            "when 2 then '资产汇总分析报告' when 3 then '分析报告' else '决算对比报告' end, 5 + $r % 12, "
                            "$line, $num, $num, '是', $line, $line, '1,000.50', $num, $num, '房屋'"));
    for (const QString &set : {QStringLiteral("国有资产收益情况表"), QStringLiteral("财政对外投资情况表"), QStringLiteral("企业财务情况表"),
                               QStringLiteral("所属企业财务情况表"), QStringLiteral("事业特殊财务情况表"), QStringLiteral("企业特殊财务情况表")})
        fillRows(db, pg, QStringLiteral("n_czb_gzbb"), 1,
                 QStringLiteral("dwbm, updwdm, times, biaoshi, pxl, dwname, a1, a2, a3, a5, a6, a7, a8, a10, a14, a15"),
                 QStringLiteral("$child, 'S', $year, '%1', 1, '学校', '学校', $num, $num, $num, $num, $num, $num, $num, $num, '1,000'")
                     .arg(set));
    for (const QString &set : {QStringLiteral("adv_sy_hz1"), QStringLiteral("adv_sy_hz2"), QStringLiteral("adv_sy_hz3"),
                               QStringLiteral("adv_sy_hz4"), QStringLiteral("执行企业会计制度的事业单位财务情况表"),
                               QStringLiteral("省直行政事业单位所属企业财务情况表"), QStringLiteral("省直行政事业单位部分经营性资产情况表")})
        fillRows(db, pg, QStringLiteral("n_gznb_sybb"), 2,
                 QStringLiteral("comid, bzdw, sbnd, biaoshi, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10"),
                 QStringLiteral("$child, '学校', $year, '%1', $num, $num, "
                                "$num, $num, $num, $num, $num, $num, $num, $num")
                     .arg(set));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d children, %d balance-sheet, %d equipment, %d finance-ministry, %d finance-format and %d income rows\n",
                pg ? "pg" : "sqlite", kChildren, db.scalar(QStringLiteral("select count(*) from n_zcfzb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from n_apparatus")).toInt(),
                db.scalar(QStringLiteral("select count(*) from n_czb_hzbb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from n_czb_gzbb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from n_gznb_sybb")).toInt());
    std::fflush(stdout);
}

// The rows the logic wrote in batches, as a careful client writes many rows: one prepared insert a
// row on SQLite, COPY on PostgreSQL.
std::vector<RawStatement> writtenRows(const Engine &e)
{
    struct Table {
        QString name;
        QString where;
    };
    const QList<Table> tables = {
        {QStringLiteral("n_zcfzb"), QStringLiteral("comid='S' and sb_year='2015'")},
        {QStringLiteral("n_gdzcb"), QStringLiteral("comid='S' and sb_year='2015'")},
        {QStringLiteral("n_apparatus"), QStringLiteral("comid='S' and sbnd='2015'")},
        {QStringLiteral("n_czb_hzbb"), QStringLiteral("dwbm='S' and times='2015-12-31'")},
        {QStringLiteral("n_czb_gzbb"), QStringLiteral("dwbm='S' and times='2015'")},
        {QStringLiteral("n_gznb_sybb"), QStringLiteral("comid='S' and sbnd='2015'")},
    };
    std::vector<RawStatement> out;
    for (const Table &t : tables) {
        QStringList columns = e.db.columns(t.name);
        columns.removeAll(QStringLiteral("id"));
        std::vector<bench::raw::Values> rows;
        for (const QVariantMap &row : e.db.rows(QStringLiteral("select %1 from %2 where %3").arg(columns.join(QLatin1Char(',')), t.name, t.where))) {
            bench::raw::Values &values = rows.emplace_back();
            for (const QString &c : columns)
                values.push_back(bench::raw::Value::of(row.value(c)));
        }
        if (!rows.empty())
            out.push_back(bench::BulkRows(e.pg(), t.name, columns, std::move(rows)));
    }
    return out;
}

QString summaryRows(const db::Database &db)
{
    return QStringLiteral("%1 balance-sheet, %2 equipment, %3 finance-format rows, sum %4")
        .arg(db.scalar(QStringLiteral("select count(*) from n_zcfzb where comid='S' and sb_year='2015'")).toInt())
        .arg(db.scalar(QStringLiteral("select count(*) from n_apparatus where comid='S' and sbnd='2015'")).toInt())
        .arg(db.scalar(QStringLiteral("select count(*) from n_czb_gzbb where dwbm='S' and times='2015'")).toInt())
        .arg(db.scalar(QStringLiteral("select sum(begins_1) from n_zcfzb where comid='S' and sb_year='2015'")).toDouble(), 0, 'f', 2);
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(QStringLiteral("00001"));
    // a first run (it carries the level codes into every row), then one with its steps timed
    annualworkbench::SumSubordinateUnits(e->db, session, Request());
    QElapsedTimer clock;
    clock.start();
    QString last;
    annualworkbench::SumSubordinateUnits(e->db, session, Request(), [&](const QString &step) {
        if (!last.isEmpty())
            std::printf("%s:   %6lld ms  %s\n", e->name.c_str(), clock.restart(), qPrintable(last));
        else
            clock.restart();
        last = step;
    });
    std::printf("%s:   %6lld ms  %s\n", e->name.c_str(), clock.elapsed(), qPrintable(last));
    const QString byLogic = summaryRows(e->db);
    std::vector<RawStatement> raw = bench::Capture(*e, [&] { annualworkbench::SumSubordinateUnits(e->db, session, Request()); });
    for (RawStatement &s : writtenRows(*e))
        raw.push_back(std::move(s));
    e->raw(raw);
    const QString byRaw = summaryRows(e->db);
    if (byLogic != byRaw || !byLogic.startsWith(QStringLiteral("60 balance-sheet, 1500 equipment, 1860")))
        die("the logic left " + byLogic.toStdString() + ", the raw statements " + byRaw.toStdString());
    std::printf("%s: %zu statements replayed; %s\n", e->name.c_str(), raw.size(), qPrintable(byLogic));
    if (e->explain && qEnvironmentVariableIsSet("BENCH_EXPLAIN"))
        bench::PrintPlans(*e, raw);
    const std::string name = e->name + "_summary";
    bench::RegisterBesideRaw(
        name, e, raw, [e, session] { annualworkbench::SumSubordinateUnits(e->db, session, Request()); }, kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    schema::registerSharedSchema();
    annualworkbench::DeclareAnnualTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines = bench::OpenEngines("bench_subordinate_summary", dir.path() + QStringLiteral("/summary.db"),
                                                       QStringLiteral("bench_hz_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nthe summary of one unit over %d children (median of %d runs)\n", kChildren, kRuns);
    for (Engine *e : engines) {
        const std::string name = e->name + "_summary";
        bench::PrintComparison(g_runs, name, e->name + ": 汇总 over " + std::to_string(kChildren) + " children", name + "_logic",
                               name + "_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_subordinate_summary
