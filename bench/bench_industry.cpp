// The seven-class (internal classification) and eighteen-class (industry classification)
// increase/decrease tables of a year through the industry logic, beside a replay of the statements
// a run of the logic sends (its sums and its result rows, captured once, its run id the replay's
// own) on the careful client, in one transaction: 1,000,000 cards spread over the card tables of
// 1,000 units (the class statistics' cards, with disposals and value changes), equipment,
// accessories and furniture given internal classes (the four named ones and none in turn) and
// industry classes 01 to 18, every unit chosen by the operator.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set (BENCH_INDUSTRY_CARDS and
// BENCH_INDUSTRY_UNITS change the size). Each side runs three times, and every pair ends with
// "ratio <name> <median of the runs' ratios>".
//
//   build/bench/quorin_bench industry [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include <memory>

#include "core/data/Session.h"
#include "industry/logic/EighteenClassTable.h"
#include "industry/logic/IndustryTables.h"
#include "industry/logic/SevenClassTable.h"
#include "statistics/logic/ResultTables.h"

namespace bench_industry {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::timed;

namespace {

constexpr int kRuns = 3;
const QString kOperator = QStringLiteral("00001");
const QString kStart = QStringLiteral("2020-01-01"), kEnd = QStringLiteral("2020-12-31");

const int kCards = bench::SizeFrom("BENCH_INDUSTRY_CARDS", 1000000);
const int kUnits = bench::SizeFrom("BENCH_INDUSTRY_UNITS", 1000);

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_industry", what);
}

bench::RunTimes g_runs;   // every run of each side

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    bench::FillCardTables(db, pg, kCards, kUnits);
    // the internal classes in turn, none for every fifth card; the industry classes 01 .. 18
    const QString internal = QStringLiteral("case id % 5 when 0 then 'B.专用设备-仪器' when 1 then 'B.专用设备-其它'"
                                            " when 2 then 'F.交通运输设备' when 3 then 'C.一般设备' end");
    const QString industry = (pg ? QStringLiteral("lpad(%1, 2, '0')") : QStringLiteral("substr('0' || %1, -2)"))
                                 .arg(sql.text(QStringLiteral("1 + id % 18")))
        + QStringLiteral(" || '0101'");
    for (const char *table : {"apparatus", "accessory"})
        db.execRaw(QStringLiteral("update %1 set tjclassifyno = %2, classifyno_qt = %3").arg(QString::fromLatin1(table), internal, industry));
    db.execRaw(QStringLiteral("update fitment set tjclassifyno = %1").arg(internal));

    db.execRaw(QStringLiteral("delete from tj_classify6"));
    const QStringList seven{QStringLiteral("房屋及构筑物"), QStringLiteral("专用设备-仪器"), QStringLiteral("专用设备-其它"),
                            QStringLiteral("一般设备"),     QStringLiteral("图书"),          QStringLiteral("文物及陈列品"),
                            QStringLiteral("交通运输设备"), QStringLiteral("其他")};
    for (int i = 0; i < seven.size(); ++i)
        db.execute(QStringLiteral("insert into tj_classify6 (code, name) values (?, ?)"),
                   {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), seven.at(i)});
    db.execRaw(QStringLiteral("delete from classify18"));
    for (int c = 1; c <= 21; ++c)
        if (c != 19)
            db.execute(QStringLiteral("insert into classify18 (code, name) values (?, ?)"),
                       {QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), QStringLiteral("第%1类").arg(c)});

    db.execRaw(QStringLiteral("insert into lsh (runid, lsh, djh) select 'bench', 'U' || %1, '%2' from %3")
                   .arg(sql.text("i"), kOperator, sql.series(kUnits)));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d apparatus, %d fitment cards, %d disposals, %d value changes across %d units\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(),
                db.scalar(QStringLiteral("select count(*) from fitment")).toInt(),
                db.scalar(QStringLiteral("select count(*) from fixlose")).toInt(),
                db.scalar(QStringLiteral("select count(*) from bdk")).toInt(), kUnits);
    std::fflush(stdout);
}

// The logic and the replay of its statements as one pair of sides; a first run must have counted
// additions, or the figures would mean nothing.
void registerPair(Engine *e, const std::string &name, const std::function<void(ScratchRun &)> &command)
{
    ScratchRun first;
    command(first);
    if (e->db.scalar(QStringLiteral("select count(*) from %1 where runid=? and addtotal>0").arg(first.table), {first.id}).toInt() == 0)
        die(name + ": nothing counted");
    const std::vector<RawStatement> raw = bench::CaptureRun(e, [&](ScratchRun &run) { command(run); });
    bench::registerGroup(e->name + "_" + name,
                         {Side{e->name + "_" + name + "_logic",
                               [e, command, run = std::make_shared<ScratchRun>()] {
                                   bench::OwnRunsOnly(*e, false);
                                   return timed([&] { command(*run); });
                               }},
                          Side{e->name + "_" + name + "_raw", [e, raw] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(raw); });
                          }}},
                         kRuns, g_runs);
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    registerPair(e, "seven", [e, session, scope](ScratchRun &run) {
        industry::RunSevenClassChanges(e->db, session, scope, {kStart, kEnd, true, {QStringLiteral("lsh"), QStringLiteral("bench"), {}, kOperator}}, run);
    });
    registerPair(e, "eighteen", [e, session, scope](ScratchRun &run) {
        industry::RunEighteenClassChanges(e->db, session, scope, kStart, kEnd, {QStringLiteral("lsh"), QStringLiteral("bench"), {}, kOperator}, run);
    });
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_industry", QStringLiteral("industry.db"), QStringLiteral("bench_hy_"),
         [](db::SchemaRegistry &registry) {
             bench::DeclareCardRegisters(registry);
             statistics::DeclareStatisticsResultTables(registry);
             industry::DeclareIndustryTables(registry, QStringLiteral("industry"));
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\n%d cards of %d units, every unit chosen (median of %d runs)\n", kCards, kUnits, kRuns);
             for (Engine *e : engines) {
                 const std::string n = e->name;
                 bench::PrintComparison(g_runs, n + "_seven", n + ": seven-class increase/decrease table of 2020",
                                        n + "_seven_logic", n + "_seven_raw");
                 bench::PrintComparison(g_runs, n + "_eighteen", n + ": eighteen-class increase/decrease table of 2020",
                                        n + "_eighteen_logic", n + "_eighteen_raw");
             }
         }});
}

}  // namespace bench_industry
