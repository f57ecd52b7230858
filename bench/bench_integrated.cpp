// The three queries of the integrated management across units (the totals, the detail with its
// depreciation values, the per-unit comparison) through the summary logic and the database layer,
// beside the same work as a careful client writes it on the engine's own C interface (the chosen
// units a semi-join, the detail one join of the cards with their depreciation bases, duplicates
// dropped first by grouping): 1,000,000 equipment cards over 500 units, every unit chosen in lsh,
// a depreciation base for one card in fifty. Both sides read every row and every value (the logic
// side through the database layer, as the grid reads its pages after the first). SQLite always;
// PostgreSQL as well when TEST_PG_CONNINFO is set. Each side runs five times; every pair prints
// its runs and the spread of their ratio, wall and processor, and ends with "ratio <name>
// <median>" and "processor ratio <name> <median>". Goal: at most 1.3, both, on both engines.
//
// BENCH_EXPLAIN set prints the plans of the careful side's statements and of the program's detail
// (BENCH_EXPLAIN=all every line of PostgreSQL's).
//
//   [BENCH_EXPLAIN=1] build/bench/quorin_bench integrated [--benchmark_filter=...] [cards]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>

#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"
#include "summary/logic/EquipmentIntegrated.h"
#include "summary/logic/IntegratedQueries.h"

namespace bench_integrated {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::Statement;
using bench::timed;

namespace {

constexpr int kUnits = 500;
int g_cards = 1000000;   // the first positional argument changes it
constexpr int kRuns = bench::kDefaultRuns;
const QString kOperator = QStringLiteral("00001");

bench::RunTimes g_runs;   // every run of each side

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    const QString unit = QStringLiteral("'U' || ") + sql.text(QStringLiteral("i % %1").arg(kUnits));
    db.execRaw(QStringLiteral("insert into apparatus (fixtureno, name, dwbm, dwname, class11, classifyno, num, price, sign, optiondate)"
                              " select 'S' || %1, '设备', %2, %2 || '学校', '0' || %3, '0' || %3 || '1001', 1 + i % 3,"
                              " 100 + (i % 997) * 3.5, '0', %4 from %5")
                   .arg(sql.text("i"), unit, sql.text(QStringLiteral("3 + i % 7")), sql.day(QStringLiteral("i % 3650")),
                        sql.series(g_cards)));
    db.execRaw(QStringLiteral("insert into zjbase (classify, drinum, dwbm, monthzje, ljzj, zjns, monthzj)"
                              " select '设备', fixtureno, dwbm, 10, 120, 10, 12 from apparatus where id % 50 = 0"));
    db.execRaw(QStringLiteral("insert into lsh (runid, lsh, djh) select distinct 'bench', dwbm, '%1' from apparatus").arg(kOperator));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d cards across %d units, %d depreciation bases, %d units chosen\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from apparatus")).toInt(), kUnits,
                db.scalar(QStringLiteral("select count(*) from zjbase")).toInt(),
                db.scalar(QStringLiteral("select count(*) from lsh")).toInt());
    std::fflush(stdout);
}

Statement statementOf(const QString &sql, const QVariantList &params)
{
    Statement s{sql, {}};
    for (const QVariant &v : params)
        s.params << v;
    return s;
}

// Every value of every row of the statement through the database layer, as the grid reads its
// pages after the first (past Qt's driver, where the engine's interface takes the statement).
long long readAll(const db::Database &db, const QString &sql, const QVariantList &params)
{
    long long read = 0;
    if (db.eachNativeRow(sql, params, [&read](const db::NativeRow &row) {
            const int columns = row.columnCount();
            for (int c = 0; c < columns; ++c)
                read += !row.value(c).isNull();
        }))
        return read;
    QSqlQuery q = db.exec(sql, params);
    long long values = 0;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            values += !q.value(c).isNull();
    return values;
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const summary::IntegratedDesign &design = summary::EquipmentIntegratedDesign();
    summary::IntegratedCriteria none;
    none.chosen = {QStringLiteral("lsh"), QStringLiteral("bench"), {}, kOperator};

    // the raw side as a careful client writes it: the chosen units a semi-join (the list read
    // once, not looked up again for each card), the totals, the detail as one join of the cards
    // with their depreciation bases (a card's bases with their duplicates dropped first, by
    // grouping on SQLite, whose bare columns come from one row of the group, and by "distinct on"
    // on PostgreSQL, which has no such columns) and the comparison
    const SqlCondition selected = scope.condition(QStringLiteral("apparatus.dwbm"));
    const QString chosen = QStringLiteral(" and apparatus.dwbm in (select lsh from lsh where runid=?)");
    QStringList columns;
    const QMap<QString, QString> depreciation{{QStringLiteral("a1"), QStringLiteral("monthzje")},
                                              {QStringLiteral("a2"), QStringLiteral("ljzj")},
                                              {QStringLiteral("a3"), QStringLiteral("zjns")},
                                              {QStringLiteral("a4"), QStringLiteral("monthzj")}};
    for (const assets::ListColumn &column : design.columns)
        columns << (depreciation.contains(column.field)
                        ? QStringLiteral("cast(coalesce(b.%1, 0) as float) as %2").arg(depreciation.value(column.field), column.field)
                        : QStringLiteral("c.") + column.field);
    const QString bases = e->pg()
        ? QStringLiteral("select distinct on (drinum, coalesce(dwbm, '')) drinum, coalesce(dwbm, '') as unit, monthzje, ljzj, zjns,"
                         " monthzj from zjbase where classify=?")
        : QStringLiteral("select drinum, coalesce(dwbm, '') as unit, monthzje, ljzj, zjns, monthzj from zjbase where classify=?"
                         " group by drinum, coalesce(dwbm, '')");
    const QString detail =
        QStringLiteral("select %1 from apparatus c left join (%2) b on b.drinum=c.fixtureno and b.unit=coalesce(c.dwbm, '') where 1=1")
            .arg(columns.join(QStringLiteral(", ")), bases)
        + QString(selected.text).replace(QStringLiteral("apparatus."), QStringLiteral("c."))
        + QString(chosen).replace(QStringLiteral("apparatus."), QStringLiteral("c.")) + QStringLiteral(" order by c.dwname, c.fixtureno, c.id");
    const QVariantList units = selected.params + QVariantList{QStringLiteral("bench")};
    const std::vector<Statement> statements{
        statementOf(QStringLiteral("select count(*) as recno, sum(num) as sl, sum(price) as je from apparatus where 1=1")
                        + selected.text + chosen,
                    units),
        statementOf(detail, QVariantList{design.depreciationKind} + units),
        statementOf(QStringLiteral("select dwname, sum(num) as num, sum(price) as price from apparatus where 1=1") + selected.text
                        + chosen + QStringLiteral(" group by dwname order by dwname"),
                    units),
    };
    const std::vector<RawStatement> raw = bench::Translated(e->db, statements, e->pg());
    if (e->explain && qEnvironmentVariableIsSet("BENCH_EXPLAIN")) {
        // the careful side's statements, then the program's own as the logic writes them
        bench::PrintPlans(*e, raw);
        const ListQuery list = summary::IntegratedList(e->db, session, scope, design, none);
        bench::PrintPlans(*e, bench::Translated(e->db, {statementOf(list.sql, list.params)}, e->pg()));
    }
    bench::registerGroup(e->name + "_integrated",
                         {Side{e->name + "_integrated_logic",
                               [e, session, scope, &design, none] {
                                   long long values = 0;
                                   const double seconds = timed([&] {
                                       const summary::IntegratedTotals totals =
                                           summary::IntegratedTotalsOf(e->db, session, scope, design, none);
                                       if (totals.count != g_cards)
                                           bench::die("bench_integrated", "the totals missed cards");
                                       const ListQuery list = summary::IntegratedList(e->db, session, scope, design, none);
                                       values += readAll(e->db, list.sql, list.params);
                                       const ListQuery units = summary::IntegratedComparison(e->db, session, scope, design, none);
                                       values += readAll(e->db, units.sql, units.params);
                                   });
                                   if (values <= 0)
                                       bench::die("bench_integrated", "nothing read");
                                   return seconds;
                               }},
                          Side{e->name + "_integrated_raw", [e, raw] { return timed([&] { e->raw(raw); }); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        g_cards = qMax(kUnits, QByteArray(argv[1]).toInt());
    schema::registerSharedSchema();
    db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    assets::DeclareCardKitTables(registry);
    equipment::DeclareEquipmentTables(registry);

    QTemporaryDir dir;
    std::vector<Engine *> engines =
        bench::OpenEngines("bench_integrated", dir.path() + QStringLiteral("/integrated.db"), QStringLiteral("bench_hzsb_"), fill);
    for (Engine *e : engines)
        registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d cards, %d units, every unit chosen (median of %d runs)\n", g_cards, kUnits, kRuns);
    for (Engine *e : engines) {
        const std::string n = e->name;
        bench::PrintComparison(g_runs, n + "_integrated", n + ": totals, detail and comparison of the chosen units",
                               n + "_integrated_logic", n + "_integrated_raw");
    }
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_integrated
