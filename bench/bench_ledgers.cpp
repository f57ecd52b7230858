// The eleven-class detail ledger of class 03 and a year of the general ledger through the ledgers'
// logic, beside the same statements run on the engine's own C interface:
//   1,000,000 equipment cards of 1,000 units (LEDGER_BENCH_CARDS sets another count), one in ten
//   with an accessory, one in twenty disposed of, one in fifty lost.
// The raw side of each ledger replays the statements the ledger's own run sends (captured from a
// run of the logic, its run id the replay's own), on the careful client: the least time the
// ledger's work takes on the engine, running balances and all. SQLite always; PostgreSQL as well
// when TEST_PG_CONNINFO is set. The sides run in turns; each side runs five times, and every pair
// prints its runs and ends with a line "ratio <name> <logic/raw>".
//
//   build/bench/quorin_bench ledgers [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/schema/CoreSchema.h"
#include "ledgers/books/logic/CardBook.h"
#include "ledgers/books/logic/ElevenClassLedger.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/SixClassMovement.h"
#include "ledgers/logic/LedgersTables.h"

namespace bench_ledgers {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::timed;

namespace {

// A multiple of 2, 20 and 50, the cycles fill() uses for class6 and sign, so these depend on the
// unit number: U40 holds only disposed cards (40 % 20 = 0), U51 only lost ones (51 % 50 = 1), and
// an even unit has only class6 '02'. Another unit count spreads them differently.
constexpr int kUnits = 1000;
constexpr int kRuns = bench::kDefaultRuns;
const QString kOperator = QStringLiteral("00001");

// Not const because run() may replace it; fill(), the row floor of the detail ledger and the
// closing headline all read it, so it has to be settled before the engines open.
int g_cards = 1000000;
bench::RunTimes g_runs;   // every run of each side

// Being noreturn, it relies on bench::die never coming back; callers carry on with no fallback
// after it.
[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_ledgers", what);
}

// Builds the data from the series number i alone, so repeated fills with one card count give the
// same rows. The accessories and disposals are selected out of apparatus, so the cards go in
// first.
void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    // The spaces in "i % 20" matter: QString::arg would take "%20" for a place marker. The sign
    // cases cannot collide, since i % 20 = 0 needs an even i and i % 50 = 1 an odd one. Class11
    // runs from '03' to '09', prices from 1000 to 2494 (996 * 1.5 + 1000), and dates over 3650
    // days.
    db.execRaw(QStringLiteral("insert into apparatus (fixtureno, dwbm, name, class11, class6, classifyno, sign, num, price, optiondate,"
                              " voucher, office)"
                              " select 'E' || %1, 'U' || %2, '设备' || %1, '0' || %3, case when i % 2 = 0 then '02' else '03' end,"
                              " '3' || %3, case when i % 20 = 0 then '1' when i % 50 = 1 then '2' else '0' end, 1,"
                              " 1000 + (i % 997) * 1.5, %4, 'V' || %2, '00001、办公室' from %5")
                   .arg(sql.text(QStringLiteral("i")), sql.text(QStringLiteral("i % %1").arg(kUnits)),
                        sql.text(QStringLiteral("3 + i % 7")), sql.day(QStringLiteral("i % 3650")), sql.series(g_cards)));
    // Picks by the id the database gave the card, not by i, and carries the card's number, unit,
    // class6 and date over to the accessory.
    db.execRaw(QStringLiteral("insert into accessory (fixtureno, dwbm, name, class6, sign, price, optiondate)"
                              " select fixtureno, dwbm, '附件', class6, '0', 50, optiondate from apparatus where id % 10 = 3"));
    // Only sign '1' gets a disposal row; the lost cards, sign '2', get none. The disposal falls
    // 100 days after the card's own date, which is text, so PostgreSQL has to parse it and format
    // it back.
    db.execRaw(QStringLiteral("insert into fixlose (fixtureno, dwbm, name, class6, num, price, optiondate, voucher)"
                              " select fixtureno, dwbm, name, class6, num, price, %1, voucher from apparatus where sign='1'")
                   .arg(pg ? QStringLiteral("to_char(to_date(optiondate, 'YYYY-MM-DD') + 100, 'YYYY-MM-DD')")
                           : QStringLiteral("date(optiondate, '+100 days')")));
    // Gathers planner statistics once the rows are in, so that statements are planned on the
    // filled sizes.
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d cards, %d accessories, %d disposals across %d units\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(),
                db.scalar(QStringLiteral("select count(*) from accessory")).toInt(),
                db.scalar(QStringLiteral("select count(*) from fixlose")).toInt(), kUnits);
    // Stdout is buffered when piped; the flush shows the sizes before the long runs begin.
    std::fflush(stdout);
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    ledgers::DetailLedgerRequest detailRequest;
    detailRequest.classItem = QStringLiteral("03、专用设备");
    // Runs the ledger once, here at registration, to record its statements. The request has to
    // stay the same as the one the timed side builds below, or the two sides would do different
    // work.
    const std::vector<RawStatement> detail = bench::CaptureRun(
        e, [&](ScratchRun &run) { ledgers::RunElevenClassLedger(e->db, session, scope, detailRequest, run); });
    bench::registerGroup(e->name + "_detail_03",
                         {Side{e->name + "_detail_logic",
                               [e, session, scope, run = std::make_shared<ScratchRun>()] {
                                   // Set before the clock starts, so its cost is in neither side's
                                   // time. The run is held through a shared_ptr, so every call,
                                   // and every copy of the lambda, reuses one ScratchRun.
                                   bench::OwnRunsOnly(*e, false);
                                   int rows = 0;
                                   ledgers::DetailLedgerRequest request;
                                   request.classItem = QStringLiteral("03、专用设备");
                                   const double seconds =
                                       timed([&] { rows = ledgers::RunElevenClassLedger(e->db, session, scope, request, *run); });
                                   // Checked outside the timing. Class 03 is the cards with i % 7
                                   // = 0, about 142,857 of 1,000,000, so a floor of 100,000
                                   // catches a ledger that missed most of them and would look
                                   // fast.
                                   if (rows < g_cards / 10)
                                       die("detail ledger: " + std::to_string(rows) + " rows");
                                   return seconds;
                               }},
                          Side{e->name + "_detail_raw", [e, detail] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(detail); });
                          }}},
                         kRuns, g_runs);
    const std::vector<RawStatement> general = bench::CaptureRun(e, [&](ScratchRun &run) {
        // Year and date are fixed, not taken from the clock, and must match the timed call below.
        ledgers::RunGeneralLedger(e->db, session, scope, QStringLiteral("2024"), QDate(2025, 1, 1), run);
    });
    bench::registerGroup(e->name + "_general_2024",
                         {Side{e->name + "_general_logic",
                               [e, session, scope, run = std::make_shared<ScratchRun>()] {
                                   bench::OwnRunsOnly(*e, false);
                                   int rows = 0;
                                   const double seconds = timed([&] {
                                       rows = ledgers::RunGeneralLedger(e->db, session, scope, QStringLiteral("2024"),
                                                                        QDate(2025, 1, 1), *run);
                                   });
                                   // An exact count, not scaled with g_cards: a change to the data
                                   // or the ledger that alters its number of lines stops the bench
                                   // here.
                                   if (rows != 38)
                                       die("general ledger: " + std::to_string(rows) + " rows");
                                   return seconds;
                               }},
                          Side{e->name + "_general_raw", [e, general] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(general); });
                          }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unset, non-numeric, zero or negative values leave the default count.
    if (const int n = qEnvironmentVariableIntValue("LEDGER_BENCH_CARDS"); n > 0)
        g_cards = n;
    // The tables are declared before OpenEngines, which is handed fill() and so needs them to
    // insert into.
    schema::registerSharedSchema();
    assets::DeclareCardKitTables(db::SchemaRegistry::instance());
    // every card table the general ledger reads
    equipment::DeclareEquipmentTables(db::SchemaRegistry::instance());
    buildings::DeclareBuildingTables(db::SchemaRegistry::instance());
    furniture::DeclareFurnitureTables(db::SchemaRegistry::instance());
    books::DeclareBookTables(db::SchemaRegistry::instance());
    other::DeclareOtherTables(db::SchemaRegistry::instance());
    ledgers::DeclareLedgersTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines =
        bench::OpenEngines("bench_ledgers", dir.path() + QStringLiteral("/ledgers.db"), QStringLiteral("bench_zz_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    // The sides run only now; registration has already run each ledger once per engine for the
    // capture, whatever the filter.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d cards of %d units (median of %d runs)\n", g_cards, kUnits, kRuns);
    for (Engine *e : engines) {
        const std::string n = e->name;
        // The names must repeat those given to registerGroup, since the times in g_runs are looked
        // up by them.
        bench::PrintComparison(g_runs, n + "_detail_03", n + ": eleven-class ledger of class 03", n + "_detail_logic",
                               n + "_detail_raw");
        bench::PrintComparison(g_runs, n + "_general_2024", n + ": general ledger of 2024", n + "_general_logic",
                               n + "_general_raw");
    }
    // Closed before dir goes out of scope, because QTemporaryDir deletes the folder holding the
    // SQLite file.
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_ledgers
