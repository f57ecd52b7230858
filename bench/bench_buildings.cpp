// The building ledger (mode 所有房屋) and the building increase/decrease table through the
// buildings logic, beside the same statements run on the engine's own C interface:
//   100,000 building and structure cards, 20,000 expansions and 5,000 disposals across 30 units.
// The raw side replays the statements a run of the logic sends (captured once, its run id the
// replay's own) on the careful client, inside one transaction: the least time the work takes.
// SQLite always (a file in a temporary folder); PostgreSQL as well when TEST_PG_CONNINFO is set
// (a schema of its own, dropped at the end). The sides run in turns; each side runs five
// times; every pair prints its runs and the spread of their ratio, and ends with "ratio <name> <median>".
//
//   build/bench/quorin_bench buildings [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include "core/data/UnitScope.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "assets/buildings/logic/BuildingChangeTable.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/buildings/logic/PropertyLedger.h"
#include "assets/buildings/logic/ResultTables.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"

namespace bench_buildings {

using namespace quorin;
using bench::Side;
using bench::timed;

namespace {

constexpr int kHouses = 100000;
constexpr int kExpansions = 20000;
constexpr int kUnits = 30;
constexpr int kRuns = bench::kDefaultRuns;
const QString kOperator = QStringLiteral("00001");
const QString kLedgerStart = QStringLiteral("2016-01-01"), kLedgerEnd = QStringLiteral("2022-12-31");
const QString kTableStart = QStringLiteral("2020-01-01"), kTableEnd = QStringLiteral("2020-12-31");
const QStringList kUses = {"办公", "教学", "宿舍", "食堂", "图书馆", "实验", "体育", "医疗", "仓储", "其他"};

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_buildings", what);
}

bench::RunTimes g_runs;   // every run of each side

// ---------------------------------------------------------------- the data

using bench::Engine;
using bench::RawStatement;

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    db.execute(QStringLiteral("delete from classify where classify='房屋用途'"));
    for (int i = 0; i < kUses.size(); ++i)
        db.execute(QStringLiteral("insert into classify (classify, code, name) values ('房屋用途', ?, ?)"), {QString::number(i), kUses.at(i)});
    // uses by i % 12: ten of the code list, an empty one and one the list lacks
    QString useCase = QStringLiteral("case i % 12");
    for (int i = 0; i < kUses.size(); ++i)
        useCase += QStringLiteral(" when %1 then '%2'").arg(i).arg(kUses.at(i));
    useCase += QStringLiteral(" when 10 then '' else '车库' end");
    db.execRaw(QStringLiteral("insert into house (code, dwbm, zd1, classifyno, name, structure, uses, office, floor, engrossarea,"
                              " buildarea, usearea, total, usestate, state, optiondate, buildyear, accountdate)"
                              " select 'F' || %1, 'U' || %2, case when i % 10 = 0 then '构筑物' else '房屋' end, '021100',"
                              " '教学楼' || %1, '砖混', %3, '00001.办公室', 3, 100.5, 100 + i % 500 + 0.25, 90.5,"
                              " 10000 + (i % 997) * 12.5, '在用', case when i % 20 = 0 then '1' when i % 50 = 1 then '2' else '0' end,"
                              " %4, %4, %4 from %5")
                   .arg(sql.text("i"), sql.text(QStringLiteral("i % %1").arg(kUnits)), useCase, sql.day(QStringLiteral("i % 3650")), sql.series(kHouses)));
    db.execRaw(QStringLiteral("insert into houselose (code, dwbm, name, uses, buildarea, total, optiondate)"
                              " select code, dwbm, name, uses, buildarea, total, %1 from house where state='1'")
                   .arg(pg ? QStringLiteral("to_char(to_date(optiondate, 'YYYY-MM-DD') + 100, 'YYYY-MM-DD')")
                           : QStringLiteral("date(optiondate, '+100 days')")));
    db.execRaw(QStringLiteral("insert into houseexpand (code, dwbm, name, uses, useoffice, office_2, engrossarea, buildarea, usearea,"
                              " total, state, optiondate, buildyear)"
                              " select 'F' || %1, 'U' || %2, '扩建' || %1, %3, '00001.办公室', '总务处', 10.5, 50.25, 40.5,"
                              " 1000 + (i % 97) * 2.5, case when i % 25 = 0 then '1' else '0' end, %4, %5 from %6")
                   .arg(sql.text("i * 5"), sql.text(QStringLiteral("i * 5 % %1").arg(kUnits)), useCase, sql.day(QStringLiteral("i * 5 % 3650")),
                        sql.day(QStringLiteral("i * 5 % 3650 + 200")), sql.series(kExpansions)));
    db.execRaw(QStringLiteral("analyze"));
    const int lost = db.scalar(QStringLiteral("select count(*) from houselose")).toInt();
    std::printf("%s: %d cards, %d expansions, %d disposals across %d units\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from house")).toInt(),
                db.scalar(QStringLiteral("select count(*) from houseexpand")).toInt(), lost, kUnits);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- the comparisons


void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    // the ledger: the logic's count is checked against the rows the raw side copied
    const std::vector<RawStatement> ledger = bench::CaptureRun(e, [&](ScratchRun &run) {
        buildings::RunPropertyLedger(e->db, session, session.unitScopeOfVisibleUnits(),
                                     {buildings::LedgerMode::All, kLedgerStart, kLedgerEnd, false, {}}, run);
    });
    bench::registerGroup(e->name + "_ledger_all",
                  {Side{e->name + "_ledger_logic",
                        [e, session, run = std::make_shared<ScratchRun>()] {
                            bench::OwnRunsOnly(*e, false);
                            buildings::LedgerResult result;
                            const double seconds = timed([&] {
                                result = buildings::RunPropertyLedger(
                                    e->db, session, session.unitScopeOfVisibleUnits(), {buildings::LedgerMode::All, kLedgerStart, kLedgerEnd, false, {}}, *run);
                            });
                            if (result.count < 10000)
                                die("ledger: too few rows");
                            return seconds;
                        }},
                   Side{e->name + "_ledger_raw", [e, ledger] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(ledger); });
                          }}},
                         kRuns, g_runs);
    const int rows = int(kUses.size()) + 2;   // the uses, 未分类, 合  计
    const std::vector<RawStatement> table = bench::CaptureRun(e, [&](ScratchRun &run) {
        buildings::RunBuildingChangeTable(e->db, session, session.unitScopeOfVisibleUnits(), kTableStart, kTableEnd, run);
    });
    bench::registerGroup(e->name + "_change_table",
                  {Side{e->name + "_change_logic",
                        [e, session, rows, run = std::make_shared<ScratchRun>()] {
                            bench::OwnRunsOnly(*e, false);
                            QList<buildings::ChangeRow> result;
                            const double seconds = timed(
                                [&] { result = buildings::RunBuildingChangeTable(e->db, session, session.unitScopeOfVisibleUnits(), kTableStart, kTableEnd, *run); });
                            if (result.size() != rows)
                                die("change table: " + std::to_string(result.size()) + " rows");
                            return seconds;
                        }},
                   Side{e->name + "_change_raw", [e, table] {
                              bench::OwnRunsOnly(*e, true);
                              return timed([&] { e->raw(table); });
                          }}},
                         kRuns, g_runs);
}


}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    schema::registerSharedSchema();
    // the buildings' own tables, then the result tables made after them
    assets::DeclareCardKitTables(db::SchemaRegistry::instance());
    buildings::DeclareBuildingTables(db::SchemaRegistry::instance());
    buildings::DeclareResultTables(db::SchemaRegistry::instance());

    QTemporaryDir dir;
    std::vector<Engine *> engines =
        bench::OpenEngines("bench_buildings", dir.path() + QStringLiteral("/buildings.db"), QStringLiteral("bench_fw_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d cards, %d expansions, %d units (median of %d runs)\n", kHouses, kExpansions, kUnits, kRuns);
    for (Engine *e : engines) {
        const std::string n = e->name;
        bench::PrintComparison(g_runs, n + "_ledger_all", n + ": ledger, mode 所有房屋", n + "_ledger_logic", n + "_ledger_raw");
        bench::PrintComparison(g_runs, n + "_change_table", n + ": increase/decrease table", n + "_change_logic", n + "_change_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_buildings
