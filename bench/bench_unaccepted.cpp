// The eleven-class statistics of unaccepted assets (the table as of a date and the increase/decrease
// table of a year) through the logic, beside the same statements run on the engine's own C
// interface: 200,000 cards spread over the card tables (about 5 % of them not yet accepted) and
// 2,000 construction projects across 30 units, every unit chosen.
// The raw side replays the statements a run of the logic sends (captured once, its run id the
// replay's own: the sums it reads, the previous result rows replaced by the new ones) on the
// careful client, inside one transaction. SQLite always; PostgreSQL as well when TEST_PG_CONNINFO
// is set. Each side runs five times, and every pair prints its runs and ends with
// "ratio <name> <median of the runs' ratios>".
//
//   build/bench/quorin_bench unaccepted [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <map>
#include <memory>

#include "assets/books/logic/BookTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/intangible/logic/ConstructionTables.h"
#include "assets/intangible/logic/UnacceptedStatistics.h"
#include "assets/other/logic/OtherTables.h"
#include "core/data/Session.h"
#include "statistics/logic/ResultTables.h"

namespace bench_unaccepted {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::Statement;
using bench::timed;

namespace {

// Cards and projects get unit i % kUnits, written as U0 to U29, and unitCodes builds the same
// codes for the request, so both follow from this one number.
constexpr int kUnits = 30;
constexpr int kProjects = 2000;
constexpr int kRuns = bench::kDefaultRuns;
// the cards of each table; 200,000 in all
const std::vector<std::pair<const char *, int>> kCards = {{"apparatus", 80000}, {"accessory", 20000}, {"fitment", 40000},
                                                          {"books", 30000},     {"relic", 5000},      {"clothing", 10000},
                                                          {"things", 5000},     {"earth", 10000}};
const QString kOperator = QStringLiteral("00001");
const QString kAsOf = QStringLiteral("2020-12-31");
// The report's heading for the increase/decrease table spells out the year 2020, so that text has
// to change along with these two dates.
const QString kStart = QStringLiteral("2020-01-01"), kEnd = QStringLiteral("2020-12-31");

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_unaccepted", what);
}

// It lives at file scope because the sides fill it long after registerEngine has returned, and the
// report then reads it by side name.
bench::RunTimes g_runs;   // every run of each side

QStringList unitCodes()
{
    QStringList codes;
    for (int i = 0; i < kUnits; ++i)
        codes << QStringLiteral("U%1").arg(i);
    return codes;
}

// Every row is computed from its running number i inside the engine, so two fills give the same
// data. In these expressions the remainder sign is followed by a space, because QString::arg takes
// a % directly before a digit as a place marker.
void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    // one card in twenty not yet accepted, one disposed, the rest live
    const QString status = QStringLiteral("case when i % 20 = 0 then '4' when i % 20 = 1 then '1' else '0' end");
    // Card 31 belongs to U1. As 20 and 30 share the factor 10, the cards with status 4 fall in U0,
    // U10 and U20: i = 20 gives U20, i = 40 gives U10, i = 60 gives U0. Changing kUnits shifts
    // that pattern.
    const QString unit = QStringLiteral("'U' || ") + sql.text(QStringLiteral("i % %1").arg(kUnits));
    // Two select expressions in one string: a single place marker fills both class11 and class6,
    // so these columns must stay side by side in the insert lists. Card 5 gets '08' and '03';
    // class11 runs from '03' to '09'.
    const QString classes = QStringLiteral("'0' || ") + sql.text(QStringLiteral("3 + i % 7")) + QStringLiteral(", case when i % 2 = 0 then '02' else '03' end");
    // The day repeats after 3650 cards, about ten years.
    const QString date = sql.day(QStringLiteral("i % 3650"));
    // Compares the names as strings, since comparing two char pointers would compare addresses. A
    // table missing from kCards yields 0, and so no rows.
    const auto count = [](const char *table) {
        for (const auto &[name, n] : kCards)
            if (std::string(name) == table)
                return n;
        return 0;
    };
    db.execRaw(QStringLiteral("insert into apparatus (fixtureno, name, dwbm, class11, class6, num, price, sign, optiondate)"
                              " select 'S' || %1, '设备', %2, %3, 1 + i % 3, 100 + (i % 997) * 3.5, %4, %5 from %6")
                   .arg(sql.text("i"), unit, classes, status, date, sql.series(count("apparatus"))));
    // Accessory i carries the number of equipment card i * 4, which spreads 20,000 accessories
    // over the 80,000 card numbers. Unit, status and date still come from the accessory's own i:
    // accessory 5 has number S20 but unit U5.
    db.execRaw(QStringLiteral("insert into accessory (fixtureno, name, dwbm, class11, class6, price, sign, optiondate)"
                              " select 'S' || %1, '附件', %2, %3, 10 + (i % 97) * 1.5, %4, %5 from %6")
                   .arg(sql.text("i * 4"), unit, classes, status, date, sql.series(count("accessory"))));
    // The start columns differ from the current ones in each row: card 3 has num 4 and price
    // 207.5, startnum 5 and startprice 307.5.
    db.execRaw(QStringLiteral("insert into fitment (fitmentno, name, dwbm, num, price, startnum, startprice, sign, optiondate)"
                              " select 'J' || %1, '家具', %2, 1 + i % 10, 200 + (i % 89) * 2.5, 2 + i % 10, 300 + (i % 89) * 2.5, %3, %4"
                              " from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(count("fitment"))));
    // These three tables share their column names, so one statement serves them all. The codes
    // repeat from table to table but not within one. Row 2 has num 3 and total 59, kc_num 4 and
    // kc_total 69.
    for (const char *table : {"books", "relic", "clothing"})
        db.execRaw(QStringLiteral("insert into %1 (code, name, dwbm, num, total, kc_num, kc_total, state, optiondate)"
                                  " select 'B' || %2, '藏品', %3, 1 + i % 5, 50 + (i % 71) * 4.5, 2 + i % 5, 60 + (i % 71) * 4.5, %4, %5"
                                  " from %6")
                       .arg(QString::fromLatin1(table), sql.text("i"), unit, status, date, sql.series(count(table))));
    db.execRaw(QStringLiteral("insert into things (code, name, dwbm, num, total, state, optiondate)"
                              " select 'T' || %1, '树木', %2, 1, 80 + i % 40, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(count("things"))));
    // Land is measured by area, so this insert has no num column.
    db.execRaw(QStringLiteral("insert into earth (code, name, dwbm, area, total, state, optiondate)"
                              " select 'E' || %1, '土地', %2, 100.5 + i % 300, 10000 + (i % 53) * 100, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(count("earth"))));
    // Projects hold their state as words, not as the cards' status digits. As 30 is a multiple of
    // 3, the projects of one unit share one state: U4 gets i = 4, 34, 64, all with remainder 1 and
    // so 竣工.
    db.execRaw(QStringLiteral("insert into zjgc (itemcode, itemname, dwbm, fundbuildarea, budgetsum, state, optiondate)"
                              " select 'Z' || %1, '工程', %2, 500.25 + i % 100, 100000 + (i % 37) * 1000,"
                              " case i % 3 when 0 then '在建' when 1 then '竣工' else '已转为财产' end, %3 from %4")
                   .arg(sql.text("i"), unit, date, sql.series(kProjects)));
    // Refreshes the planner's statistics after the bulk inserts, so that both sides are planned
    // from the real table sizes.
    db.execRaw(QStringLiteral("analyze"));
    // Counted from the tables, not from kCards, so the printed line shows what was really stored.
    // Each table's size is a multiple of 20, so the second figure should be exactly 10,000.
    long long cards = 0, unaccepted = 0;
    for (const auto &[table, n] : kCards) {
        const QString t = QString::fromLatin1(table);
        // Equipment, accessories and furniture keep the status in sign, the other card tables in
        // state.
        const QString column = t == QStringLiteral("apparatus") || t == QStringLiteral("accessory") || t == QStringLiteral("fitment")
            ? QStringLiteral("sign")
            : QStringLiteral("state");
        cards += db.scalar(QStringLiteral("select count(*) from ") + t).toLongLong();
        unaccepted += db.scalar(QStringLiteral("select count(*) from %1 where %2='4'").arg(t, column)).toLongLong();
    }
    std::printf("%s: %lld cards (%lld not yet accepted), %d projects across %d units\n", pg ? "pg" : "sqlite", cards, unaccepted,
                db.scalar(QStringLiteral("select count(*) from zjgc")).toInt(), kUnits);
    // Shows the line before the long runs start, even when stdout goes to a file and is buffered.
    std::fflush(stdout);
}

// The sides run after this function has returned, so they hold the session, scope, units and
// statements by value. The engine is held by pointer and must outlive the runs.
void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QStringList units = unitCodes();

    // Runs the logic once with the very arguments the timed side uses. A change in the statements
    // it sends therefore reaches the raw side by itself.
    const std::vector<RawStatement> rawTable = bench::CaptureRun(
        e, [&](ScratchRun &run) { intangible::RunElevenClassTable(e->db, session, scope, units, kAsOf, run); });
    // The logic side keeps one ScratchRun for all its turns. It sits behind a shared pointer
    // because a lambda's own copies are const, while the logic needs a run it can change.
    bench::registerGroup(e->name + "_eleven_class",
                         {Side{e->name + "_eleven_logic",
                               [e, session, scope, units, run = std::make_shared<ScratchRun>()] {
                                   // Done before the clock starts, as on the raw side, so neither
                                   // figure includes it.
                                   bench::OwnRunsOnly(*e, false);
                                   double total = 0;
                                   const double seconds = timed(
                                       [&] { total = intangible::RunElevenClassTable(e->db, session, scope, units, kAsOf, *run); });
                                   // A total of zero means that the scope, units or date matched
                                   // no cards, and the time of an empty table would say nothing.
                                   if (total <= 0)
                                       die("eleven-class table: nothing counted");
                                   return seconds;
                               }},
                          Side{e->name + "_eleven_raw", [e, rawTable] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(rawTable); });
                          }}},
                         kRuns, g_runs);

    // The same pairing for the year's table, captured with a run of its own.
    const std::vector<RawStatement> rawChanges = bench::CaptureRun(
        e, [&](ScratchRun &run) { intangible::RunElevenClassChanges(e->db, session, scope, units, kStart, kEnd, run); });
    bench::registerGroup(e->name + "_eleven_changes",
                         {Side{e->name + "_changes_logic",
                               [e, session, scope, units, run = std::make_shared<ScratchRun>()] {
                                   bench::OwnRunsOnly(*e, false);
                                   return timed([&] {
                                       intangible::RunElevenClassChanges(e->db, session, scope, units, kStart, kEnd, *run);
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
    // The braces fill the benchmark's description by position: program, database file, schema
    // prefix, table declarations, fill, registration, report.
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_unaccepted", QStringLiteral("unaccepted.db"), QStringLiteral("bench_wys_"),
         [](db::SchemaRegistry &registry) {
             // Covers the tables that fill writes and those that take the statistics' results; a
             // table added to fill needs its declaration here too.
             assets::DeclareCardKitTables(registry);
             equipment::DeclareEquipmentTables(registry);
             furniture::DeclareFurnitureTables(registry);
             books::DeclareBookTables(registry);
             other::DeclareOtherTables(registry);
             intangible::DeclareConstructionTables(registry);
             statistics::DeclareStatisticsResultTables(registry);
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             // The 200000 is written out and must equal the sum of the sizes in kCards.
             std::printf("\n%d cards, %d projects, %d units, every unit chosen (median of %d runs)\n", 200000, kProjects,
                         kUnits, kRuns);
             for (Engine *e : engines) {
                 const std::string n = e->name;
                 // The side names must match those given in registerEngine letter for letter,
                 // since the runs are found by them.
                 bench::PrintComparison(g_runs, n + "_eleven_class", n + ": eleven-class table as of " + kAsOf.toStdString(),
                                        n + "_eleven_logic", n + "_eleven_raw");
                 bench::PrintComparison(g_runs, n + "_eleven_changes", n + ": eleven-class increase/decrease table of 2020",
                                        n + "_changes_logic", n + "_changes_raw");
             }
         }});
}

}  // namespace bench_unaccepted
