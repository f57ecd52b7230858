// The land list of the annual-report workbench's first page with a subtotal per unit, opened for
// the top unit "000" as the page opens it (the list's statement from the workbench's logic, run by
// the grid's paged model: its count and first page), and again with every row read as an order or
// a filter of the grid tools reads them, each beside the same statements
// replayed on the engine's own C interface: 2,000 units of one report year on three levels (the
// top, 19 summary units, 1,980 reporting units) with 200,000 land rows of the reporting units.
// The operating-asset window's 2014 lease list (zccz_new) is measured the same way over 200,000
// leases of those units.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. The sides run in turns, three
// times each, and the pair ends with "ratio <name> <median of the runs' ratios>".
//
//   build/bench/quorin_bench annualworkbench-land [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "annualworkbench/logic/AnnualTables.h"
#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/OperatingAssets.h"
#include "core/schema/CoreSchema.h"
#include "ui/grid/SqlGridModel.h"

namespace bench_annualworkbench_land {

using namespace quorin;
using bench::Engine;
using bench::Side;
using bench::timed;

namespace {

constexpr int kUnits = 2000;          // the top, 19 summary units, 1,980 reporting units
constexpr int kSummaryUnits = 19;
constexpr int kReporting = kUnits - 1 - kSummaryUnits;
constexpr int kRows = 200000;
constexpr int kRuns = 3;
const QString kYear = QStringLiteral("2015");

bench::RunTimes g_runs;   // every run of each side

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_annualworkbench_land", what);
}

// Three digits of a number, "007".
QString Pad3(bool pg, const QString &expr)
{
    return pg ? QStringLiteral("lpad((%1)::text, 3, '0')").arg(expr) : QStringLiteral("substr('00' || (%1), -3, 3)").arg(expr);
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    db.execRaw(QStringLiteral("insert into department (name) values ('省财政厅')"));
    db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, a7, a1, xx_1, tblx, nd, xx_9) values ('T0', 'T0', '省直汇总', '000', '汇总单位', '%1', '1')")
                   .arg(kYear));
    // the summary units 001 .. 019
    db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, a7, a1, xx_1, tblx, nd, xx_9) select 'S' || %1, 'S' || %1, '主管部门' || %1, %1,"
                              " '汇总单位', '%2', '1' from %3 where i >= 1")
                   .arg(Pad3(pg, QStringLiteral("i")), kYear, sql.series(kSummaryUnits + 1)));
    // reporting unit j below summary unit j % 19 + 1, its number there j / 19 + 1
    const auto levelOf = [pg](const QString &j) {
        return Pad3(pg, j + QStringLiteral(" % 19 + 1")) + QStringLiteral(" || ") + Pad3(pg, j + QStringLiteral(" / 19 + 1"));
    };
    const QString level = levelOf(QStringLiteral("i"));
    db.execRaw(QStringLiteral("insert into hzfmb_nb (dwdm, a7, a1, xx_1, tblx, nd, xx_9) select 'R' || %1, 'R' || %1, '单位' || %1, %2,"
                              " '填报单位', '%3', '1' from %4")
                   .arg(sql.text(QStringLiteral("i")), level, kYear, sql.series(kReporting)));
    // the land rows, spread over the reporting units
    const QString unit = QStringLiteral("(i % %1)").arg(kReporting);
    db.execRaw(QStringLiteral("insert into n_tgroundmxb (comid, bzdw, sbnd, xx_1, my_guid, gdcode, gdname, groundadd, ifcq,"
                              " groundcard, bulidhouse, usearea, proportion, area_zy, area_cz, area_cj, area_xz, ifinput,"
                              " groundcost, useby, states, regdate, remark, is_zrzc)"
                              " select 'R' || %1, '单位' || %1, '%2', %3, 'G' || %4, 'TD' || %4, '土地' || %4, '省会市某路' || %4, '是',"
                              " '证' || %4, 100 + i %% 50, 80 + i %% 40, 5, 60, 10, 5, 5, '是', 1000 + i %% 997, '划拨', '自用',"
                              " '2010-01-01', '', '1市内' from %5")
                   .arg(sql.text(unit), kYear, levelOf(unit), sql.text(QStringLiteral("i")),
                        sql.series(kRows))
                   .replace(QStringLiteral("%%"), QStringLiteral("%")));
    // the leases, spread over the reporting units and the six asset classes
    db.execRaw(QStringLiteral("insert into zccz_new (comid, bzdw, sbnd, xx_1, my_guid, bbtypes, classify, code, name, zrbm, hth,"
                              " total, start, djh, jkqx, startdate, enddate, price, ysje, wsje, zprice, zhtprice, bz, state,"
                              " tgtype, if_zl)"
                              " select 'R' || %1, '单位' || %1, '%2', %3, 'Z' || %4, '出租出借',"
                              " case i %% 6 when 0 then '土地' when 1 then '办公用房' when 2 then '业务用房'"
                              " when 3 then '商业用房' when 4 then '公有住房' else '其他房产' end,"
                              " 'ZC' || %4, '资产' || %4, '省会市某路' || %4, 'HT' || %4, 1000 + i %% 997, '出租', '整体',"
                              " '5年', '2014-01-01', '2019-01-01', 100 + i %% 50, 90, 10, 0, 60, '', '出租', '划转移交', '是'"
                              " from %5")
                   .arg(sql.text(unit), kYear, levelOf(unit), sql.text(QStringLiteral("i")), sql.series(kRows))
                   .replace(QStringLiteral("%%"), QStringLiteral("%")));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d units, %d land rows, %d leases\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from hzfmb_nb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from n_tgroundmxb")).toInt(),
                db.scalar(QStringLiteral("select count(*) from zccz_new")).toInt());
    std::fflush(stdout);
}

// The list as the page opens it for the top unit (its count and first page), and, when `whole`,
// every further row read as an order or a filter of the grid tools reads them; its rows read.
// `leases`: the operating-asset window's 2014 lease list instead of the land list.
int OpenLandList(const db::Database &db, const Session &session, bool whole, bool leases = false)
{
    ListQuery q;
    if (leases) {
        annualworkbench::OperatingAssetRequest request;
        request.year = kYear;
        request.levelCode = QStringLiteral("000");
        request.ownName = annualworkbench::OwnDepartmentName(db);
        q = annualworkbench::OperatingAssetListQuery(session.unitScopeOfVisibleUnits(), request,
                                                     *annualworkbench::FindOperatingAssetList(QStringLiteral("leases2014")));
    } else {
        annualworkbench::AnnualViewRequest request;
        request.year = kYear;
        request.unitCode = QStringLiteral("T0");
        request.levelCode = QStringLiteral("000");
        q = annualworkbench::DetailListQuery(session.unitScopeOfVisibleUnits(), request,
                                             *annualworkbench::FindDetailList(QStringLiteral("land")),
                                             annualworkbench::OwnDepartmentName(db));
    }
    ui::SqlGridModel model;
    model.setQuery(db, q.sql, q.params);
    if (whole)
        model.fetchAll();
    return whole ? model.rowCount() : model.totalRowCount();
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(QStringLiteral("00001"));
    // every land row and one subtotal per unit: each reporting unit, each summary unit and the top
    constexpr int expected = kRows + kUnits;
    for (const auto &variant : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true},
                                std::pair{true, true}}) {
        const bool whole = variant.first;
        const bool leases = variant.second;
        const int listed = OpenLandList(e->db, session, whole, leases);
        if (listed != expected)
            die("list: " + std::to_string(listed) + " rows, " + std::to_string(expected) + " expected");
        const std::vector<bench::RawStatement> raw = bench::Capture(*e, [&] { OpenLandList(e->db, session, whole, leases); });
        const std::string name = e->name + (leases ? "_leases" : "_land") + (whole ? "_whole" : "");
        bench::RegisterBesideRaw(
            name, e, raw,
            [e, session, whole, leases] {
                if (OpenLandList(e->db, session, whole, leases) != expected)
                    die("list: rows missing");
            },
            kRuns, g_runs);
    }
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    schema::registerSharedSchema();
    annualworkbench::DeclareAnnualTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines = bench::OpenEngines("bench_annualworkbench_land", dir.path() + QStringLiteral("/land.db"),
                                                       QStringLiteral("bench_awl_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d units on three levels, %d land rows, one report year (median of %d runs)\n", kUnits, kRows, kRuns);
    for (Engine *e : engines) {
        std::string name = e->name + "_land";
        bench::PrintComparison(g_runs, name, e->name + ": the land list with a subtotal per unit, opened as the page opens it",
                               name + "_logic", name + "_raw");
        name = e->name + "_land_whole";
        bench::PrintComparison(g_runs, name, e->name + ": the same, then every row read as an order or a filter reads them",
                               name + "_logic", name + "_raw");
        name = e->name + "_leases";
        bench::PrintComparison(g_runs, name, e->name + ": the 2014 lease list of the operating-asset window, opened alike",
                               name + "_logic", name + "_raw");
        name = e->name + "_leases_whole";
        bench::PrintComparison(g_runs, name, e->name + ": the same, then every row read", name + "_logic", name + "_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_annualworkbench_land
