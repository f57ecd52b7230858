// A click in the unit panel of the asset-use query forms: the operator's selection list rebuilt for
// the top of a library of 10,000 units (three children each, nine levels) through the logic, beside
// one recursive statement that lists the same units on the careful client, in one transaction.
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set (BENCH_UNIT_SELECTION_UNITS changes
// the size). The sides run in turns, three times each; the pair ends with "ratio <name> <median>".
//
//   build/bench/quorin_bench unit-selection [--benchmark_filter=...]
#include <memory>
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include "assetuse/logic/AssetUseTables.h"
#include "assetuse/logic/UnitSelection.h"
#include "core/data/Session.h"

namespace bench_unit_selection {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::timed;

namespace {

constexpr int kRuns = 3;
const QString kOperator = QStringLiteral("00001");
const int kUnits = bench::SizeFrom("BENCH_UNIT_SELECTION_UNITS", 10000);

bench::RunTimes g_runs;

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_unit_selection", what);
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    db.execRaw(QStringLiteral("delete from hzfmb"));
    // unit i hangs below unit (i - 1) / 3; unit 0 is the top
    db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm) select 'U' || %1, 'U' || %1, '单位' || %1, "
                              "case when i = 0 then 'TOP' else 'U' || %2 end from %3")
                   .arg(sql.text(QStringLiteral("i")), sql.text(QStringLiteral("(i - 1) / 3")), sql.series(kUnits)));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d units\n", pg ? "pg" : "sqlite", db.scalar(QStringLiteral("select count(*) from hzfmb")).toInt());
    std::fflush(stdout);
}

// The raw side: the operator's rows replaced by the unit and eleven levels below it, one statement.
std::vector<RawStatement> RawSelection(const Engine &e)
{
    QString insert = QStringLiteral(
        "insert into lsh (lsh, djh, hzdwdm) with recursive t(dwdm, depth) as (select dwdm, 0 from hzfmb where dwdm=? "
        "union select h.dwdm, t.depth + 1 from hzfmb h join t on h.updwdm=t.dwdm where t.depth < 11) "
        "select distinct dwdm, ?, '' from t");
    QString remove = QStringLiteral("delete from lsh where djh=?");
    if (e.pg()) {
        insert = bench::NumberedMarks(insert);
        remove = bench::NumberedMarks(remove);
    }
    return {RawStatement{remove.toStdString(), {bench::raw::Value::of(kOperator)}, {}},
            RawStatement{insert.toStdString(),
                         {bench::raw::Value::of(QStringLiteral("U0")), bench::raw::Value::of(kOperator)}, {}}};
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    auto chosen = std::make_shared<ScratchRun>();
    assetuse::SelectClickedUnit(e->db, session, QStringLiteral("U0"), assetuse::SelectionDepth::Descendants, *chosen);
    if (assetuse::SelectedUnitCodes(e->db, *chosen).size() != kUnits)
        die("the click did not select every unit");
    const std::vector<RawStatement> raw = RawSelection(*e);
    bench::registerGroup(e->name + "_click",
                         {Side{e->name + "_click_logic",
                               [e, session, chosen] {
                                   return timed([&] {
                                       assetuse::SelectClickedUnit(e->db, session, QStringLiteral("U0"),
                                                                   assetuse::SelectionDepth::Descendants, *chosen);
                                   });
                               }},
                          Side{e->name + "_click_raw", [e, raw] { return timed([&] { e->raw(raw); }); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_unit_selection", QStringLiteral("unit_selection.db"), QStringLiteral("bench_us_"),
         [](db::SchemaRegistry &registry) { assetuse::DeclareAssetUseTables(registry, QStringLiteral("assetuse")); },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\na click on the top of %d units (median of %d runs)\n", kUnits, kRuns);
             for (Engine *e : engines) {
                 const std::string n = e->name;
                 bench::PrintComparison(g_runs, n + "_click", n + ": 单位选择", n + "_click_logic", n + "_click_raw");
             }
         }});
}

}  // namespace bench_unit_selection
