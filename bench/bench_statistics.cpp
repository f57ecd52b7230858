// The eleven-class holdings (as of a date) and increase/decrease table (of a year) through the
// logic, beside a replay of the statements a run of the logic sends (its sums and its result rows,
// captured once, its run id the replay's own) on the careful client, in one transaction:
// 1,000,000 cards spread over the card tables of
// 1,000 units, with disposals and value changes, every unit selected by the operator.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set (BENCH_STATISTICS_CARDS and
// BENCH_STATISTICS_UNITS change the size, e.g. 10,000,000 cards of 10,000 units there). Each side runs
// five times, and every pair ends with "ratio <name> <median of the runs' ratios>"; BENCH_ENGINE=pg
// runs the server alone.
//
//   build/bench/quorin_bench statistics [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"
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

int sizeFrom(const char *variable, int fallback)
{
    const int n = qEnvironmentVariableIntValue(variable);
    return n > 0 ? n : fallback;
}
const int kCards = sizeFrom("BENCH_STATISTICS_CARDS", 1000000);
const int kUnits = sizeFrom("BENCH_STATISTICS_UNITS", 1000);

// each table's share of the cards, in thousandths
const std::vector<std::pair<const char *, int>> kShares = {{"apparatus", 400}, {"accessory", 100}, {"fitment", 150},
                                                           {"books", 100},     {"relic", 20},      {"clothing", 50},
                                                           {"things", 30},     {"earth", 20},      {"house", 100},
                                                           {"houseexpand", 30}};

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_statistics", what);
}

bench::RunTimes g_runs;   // every run of each side

int countOf(const char *table)
{
    for (const auto &[name, share] : kShares)
        if (std::string(name) == table)
            return int(qint64(kCards) * share / 1000);
    return 0;
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    // one card in twenty disposed, one in fifty not yet accepted, the rest live
    const QString status = QStringLiteral("case when i % 20 = 1 then '1' when i % 50 = 0 then '4' else '0' end");
    const QString unit = QStringLiteral("'U' || ") + sql.text(QStringLiteral("i % %1").arg(kUnits));
    const QString klass = QStringLiteral("'0' || ") + sql.text(QStringLiteral("3 + i % 7"));
    const QString date = sql.day(QStringLiteral("i % 2900"));
    const QString later = sql.day(QStringLiteral("i % 2900 + 200"));
    db.execRaw(QStringLiteral("insert into apparatus (fixtureno, name, dwbm, class11, num, price, sign, optiondate)"
                              " select 'S' || %1, '设备', %2, %3, 1 + i % 3, 100 + (i % 997) * 3.5, %4, %5 from %6")
                   .arg(sql.text("i"), unit, klass, status, date, sql.series(countOf("apparatus"))));
    db.execRaw(QStringLiteral("insert into fixlose (fixtureno, dwbm, class11, num, price, optiondate)"
                              " select fixtureno, dwbm, class11, num, price, %1 from apparatus where sign='1'")
                   .arg(pg ? QStringLiteral("to_char(to_date(optiondate, 'YYYY-MM-DD') + 200, 'YYYY-MM-DD')")
                           : QStringLiteral("date(optiondate, '+200 days')")));
    db.execRaw(QStringLiteral("insert into accessory (fixtureno, name, dwbm, class11, price, sign, optiondate)"
                              " select 'S' || %1, '附件', %2, %3, 10 + (i % 97) * 15, '0', %4 from %5")
                   .arg(sql.text("i * 4"), unit, klass, date, sql.series(countOf("accessory"))));
    db.execRaw(QStringLiteral("insert into fitment (fitmentno, name, dwbm, num, price, startnum, startprice, sign, optiondate)"
                              " select 'J' || %1, '家具', %2, 1 + i % 10, 200 + (i % 89) * 2.5, 1 + i % 10, 200 + (i % 89) * 2.5, %3, %4"
                              " from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(countOf("fitment"))));
    for (const char *table : {"books", "relic", "clothing"})
        db.execRaw(QStringLiteral("insert into %1 (code, name, dwbm, num, total, kc_num, kc_total, state, optiondate)"
                                  " select 'B' || %2, '藏品', %3, 1 + i % 5, 50 + (i % 71) * 4.5, 1 + i % 5, 50 + (i % 71) * 4.5, %4, %5"
                                  " from %6")
                       .arg(QString::fromLatin1(table), sql.text("i"), unit, status, date, sql.series(countOf(table))));
    db.execRaw(QStringLiteral("insert into things (code, name, dwbm, num, total, state, optiondate)"
                              " select 'T' || %1, '树木', %2, 1, 80 + i % 40, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(countOf("things"))));
    db.execRaw(QStringLiteral("insert into earth (code, name, dwbm, area, total, state, optiondate)"
                              " select 'E' || %1, '土地', %2, 100.5 + i % 300, 10000 + (i % 53) * 100, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(countOf("earth"))));
    db.execRaw(QStringLiteral("insert into house (code, name, dwbm, buildarea, total, state, optiondate)"
                              " select 'H' || %1, '房屋', %2, 80 + i % 500, 100000 + (i % 61) * 1000, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(countOf("house"))));
    db.execRaw(QStringLiteral("insert into houseexpand (code, name, dwbm, buildarea, total, state, optiondate, buildyear)"
                              " select 'H' || %1, '扩建', %2, 10 + i % 50, 5000 + (i % 31) * 100,"
                              " case when i % 20 = 1 then '1' else '0' end, %3, %4 from %5")
                   .arg(sql.text("i"), unit, date, later, sql.series(countOf("houseexpand"))));
    // a value change for one card in ten of equipment, furniture and buildings
    for (const auto &[table, type, code] : {std::tuple{"apparatus", "设备", "fixtureno"}, std::tuple{"fitment", "家具", "fitmentno"},
                                            std::tuple{"house", "房屋", "code"}})
        db.execRaw(QStringLiteral("insert into bdk (type, classify, code, dwbm, sj, olddate, total, buildarea, sign)"
                                  " select '%1', '调整', %2, dwbm, optiondate, optiondate, 50, 0, '0' from %3 where id % 10 = 0")
                       .arg(QString::fromUtf8(type), QString::fromLatin1(code), QString::fromLatin1(table)));
    db.execRaw(QStringLiteral("insert into lsh (lsh, djh) select 'U' || %1, '%2' from %3")
                   .arg(sql.text("i"), kOperator, sql.series(kUnits)));
    db.execRaw(QStringLiteral("analyze"));
    long long cards = 0;
    for (const auto &[table, share] : kShares)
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
    const statistics::UnitChoice units = statistics::UnitChoice::selected();

    const std::vector<RawStatement> rawTable = bench::CaptureRun(
        e, [&](ScratchRun &run) { statistics::RunElevenClassTable(e->db, session, scope, units, kAsOf, run); });
    bench::registerGroup(e->name + "_holdings",
                         {Side{e->name + "_holdings_logic",
                               [e, session, scope, units, run = std::make_shared<ScratchRun>()] {
                                   double total = 0;
                                   const double seconds = timed(
                                       [&] { total = statistics::RunElevenClassTable(e->db, session, scope, units, kAsOf, *run); });
                                   if (total <= 0)
                                       die("eleven-class table: nothing counted");
                                   return seconds;
                               }},
                          Side{e->name + "_holdings_raw", [e, rawTable] { return timed([&] { e->raw(rawTable); }); }}},
                         kRuns, g_runs);

    const std::vector<RawStatement> rawChanges = bench::CaptureRun(
        e, [&](ScratchRun &run) { statistics::RunElevenClassChanges(e->db, session, scope, units, kStart, kEnd, run); });
    bench::registerGroup(e->name + "_changes",
                         {Side{e->name + "_changes_logic",
                               [e, session, scope, units, run = std::make_shared<ScratchRun>()] {
                                   return timed([&] {
                                       statistics::RunElevenClassChanges(e->db, session, scope, units, kStart, kEnd, *run);
                                   });
                               }},
                          Side{e->name + "_changes_raw", [e, rawChanges] { return timed([&] { e->raw(rawChanges); }); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    schema::registerSharedSchema();
    db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    assets::DeclareCardKitTables(registry);
    equipment::DeclareEquipmentTables(registry);
    buildings::DeclareBuildingTables(registry);
    furniture::DeclareFurnitureTables(registry);
    books::DeclareBookTables(registry);
    other::DeclareOtherTables(registry);
    statistics::DeclareStatisticsResultTables(registry);

    QTemporaryDir dir;
    std::vector<Engine *> engines =
        bench::OpenEngines("bench_statistics", dir.path() + QStringLiteral("/statistics.db"), QStringLiteral("bench_tj_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d cards of %d units, every unit selected (median of %d runs)\n", kCards, kUnits, kRuns);
    for (Engine *e : engines) {
        const std::string n = e->name;
        bench::PrintComparison(g_runs, n + "_holdings", n + ": eleven-class table as of " + kAsOf.toStdString(),
                               n + "_holdings_logic", n + "_holdings_raw");
        bench::PrintComparison(g_runs, n + "_changes", n + ": eleven-class increase/decrease table of 2020", n + "_changes_logic",
                               n + "_changes_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_statistics
