// The inspection figures of one unit as of a cut-off day through the logic (the eleven-class
// holdings of its cards written as a run of gz16tj, and the values under operating-use contracts),
// beside the same aggregates written as plain statements (each kind's cards in use, its rows
// disposed of after the day and its changes from the day on, by class; the contracts' values) on
// the careful client, in one transaction: 1,000,000 cards spread over the card tables of ten
// units, the figures of one of them, one card in nineteen of equipment, furniture and buildings
// under a contract. SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set
// (BENCH_INSPECTION_CARDS and BENCH_INSPECTION_UNITS change the size). Each side runs three times,
// and the pair ends with "ratio <name> <median of the runs' ratios>"; BENCH_ENGINE=pg runs the
// server alone.
//
//   build/bench/quorin_bench inspection [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include <memory>

#include "core/data/Session.h"
#include "core/util/Text.h"
#include "rights/logic/InspectionFigures.h"
#include "rights/logic/RightsTables.h"
#include "statistics/logic/ResultTables.h"

namespace bench_inspection {

using namespace quorin;
using bench::Engine;
using bench::RawStatement;
using bench::Side;
using bench::Statement;
using bench::timed;

namespace {

constexpr int kRuns = 3;
const QString kOperator = QStringLiteral("00001");
const QString kUnit = QStringLiteral("U0");
const QString kDay = QStringLiteral("2020-06-30");
constexpr double kEquipmentBase = 1000, kFurnitureBase = 300;

int sizeFrom(const char *variable, int fallback)
{
    const int n = qEnvironmentVariableIntValue(variable);
    return n > 0 ? n : fallback;
}
const int kCards = sizeFrom("BENCH_INSPECTION_CARDS", 1000000);
const int kUnits = sizeFrom("BENCH_INSPECTION_UNITS", 10);

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_inspection", what);
}

bench::RunTimes g_runs;   // every run of each side

void fill(const db::Database &db, bool pg)
{
    bench::FillCardTables(db, pg, kCards, kUnits);
    // the furniture's unit price, which its threshold reads
    db.execRaw(QStringLiteral("update fitment set dj = price / num"));
    db.execRaw(QStringLiteral("delete from fmb"));
    db.execRaw(QStringLiteral("insert into fmb (dwdm, a7, updwdm, a1) values ('U0', 'U0', 'P0', '单位0')"));
    db.execRaw(QStringLiteral("delete from base"));
    db.execRaw(QStringLiteral("insert into base (base, base1) values (%1, %2)").arg(kEquipmentBase).arg(kFurnitureBase));
    // one card in nineteen under a contract dated as the card: an investment, a lease or another use
    for (const auto &[table, word, code] : {std::tuple{"apparatus", "设备", "fixtureno"}, std::tuple{"fitment", "家具", "fitmentno"},
                                            std::tuple{"house", "房屋", "code"}})
        db.execRaw(QStringLiteral("insert into fzj (dwbm, code, yl1, optiondate, state)"
                                  " select dwbm, %1, '%2', optiondate, case id % 3 when 0 then '投资' when 1 then '出租'"
                                  " else '其他' end from %3 where id % 19 = 0")
                       .arg(QString::fromLatin1(code), QString::fromUtf8(word), QString::fromLatin1(table)));
    db.execRaw(QStringLiteral("analyze"));
    long long cards = 0;
    for (const auto &[table, share] : bench::kCardShares)
        cards += db.scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toLongLong();
    std::printf("%s: %lld cards of %d units, %d contracts\n", pg ? "pg" : "sqlite", cards, kUnits,
                db.scalar(QStringLiteral("select count(*) from fzj")).toInt());
    std::fflush(stdout);
}

// The aggregates the figures need, as one would write them by hand: per kind the cards in use
// registered on or before the day, the rows disposed of after it of cards registered by then and
// the changes from the day on, by class where the kind has classes; the contracts' values (each
// contracted card looked up by its number, not every card of the unit joined). Each amount is m;
// a holding adds it (sign 1) or takes it off (-1); a contract's (0) is its own.
struct Aggregate {
    Statement statement;
    int sign;
};

std::vector<Aggregate> plainAggregates()
{
    const QVariant u = kUnit, d = kDay, base = kEquipmentBase, base1 = kFurnitureBase;
    const QString held = QStringLiteral(" and a.optiondate<=? and a.%1 in ('0','1')");
    std::vector<Aggregate> s;
    const auto add = [&s](const QString &sql, const QVariantList &params, int sign) { s.push_back({{sql, params}, sign}); };
    // land, books, relics, clothing, animals and plants: in use, and disposed of after the day
    for (const auto &[table, count, lose, kind] :
         {std::tuple{"earth", "area", "qtlose", "02"}, std::tuple{"books", "num", "bookslose", ""},
          std::tuple{"relic", "num", "qtlose", "04"}, std::tuple{"clothing", "num", "qtlose", "15"},
          std::tuple{"things", "num", "qtlose", "16"}}) {
        const QString t = QString::fromLatin1(table), c = QString::fromLatin1(count), l = QString::fromLatin1(lose);
        add(QStringLiteral("select sum(%1) as q, sum(total) as m from %2 where dwbm=? and state='0' and optiondate<=?").arg(c, t),
            {u, d}, 1);
        const bool shared = *kind != 0;
        add(QStringLiteral("select sum(b.%1) as q, sum(b.total) as m from %2 b join %3 a on a.code=b.code and a.dwbm=b.dwbm"
                           " where b.dwbm=? and b.optiondate>?%4")
                    .arg(c, l, t, shared ? QStringLiteral(" and b.classify=?") : QString())
                + held.arg(QStringLiteral("state")),
            shared ? QVariantList{u, d, QString::fromLatin1(kind), d} : QVariantList{u, d, d}, 1);
    }
    // buildings and their expansions
    add(QStringLiteral("select sum(buildarea) as q, sum(total) as m from house where dwbm=? and state='0' and optiondate<=?"),
        {u, d}, 1);
    add(QStringLiteral("select sum(b.buildarea) as q, sum(b.total) as m from houselose b join house a on a.code=b.code"
                       " and a.dwbm=b.dwbm where b.dwbm=? and b.optiondate>?")
            + held.arg(QStringLiteral("state")),
        {u, d, d}, 1);
    add(QStringLiteral("select sum(c.buildarea) as q, sum(c.total) as m from bdk c join house a on a.code=c.code"
                       " and a.dwbm=c.dwbm where c.dwbm=? and c.type='房屋' and c.classify='调整' and c.sj>=?")
            + held.arg(QStringLiteral("state")),
        {u, d, d}, -1);
    add(QStringLiteral("select sum(buildarea) as q, sum(total) as m from houseexpand where dwbm=? and optiondate<=?"
                       " and (state='0' or (state='1' and buildyear>?))"),
        {u, d, d}, 1);
    // equipment by class: in use from the threshold on, accessories, disposed of after the day at
    // any price, changes from the day on
    add(QStringLiteral("select class11, sum(num) as q, sum(price) as m from apparatus where dwbm=? and sign='0'"
                       " and optiondate<=? and price>=? group by class11"),
        {u, d, base}, 1);
    add(QStringLiteral("select class11, sum(price) as m from accessory where dwbm=? and sign='0' and optiondate<=?"
                       " and price>=? group by class11"),
        {u, d, base}, 1);
    add(QStringLiteral("select a.class11, sum(b.num) as q, sum(b.price) as m from fixlose b join apparatus a"
                       " on a.fixtureno=b.fixtureno and a.dwbm=b.dwbm where b.dwbm=? and b.optiondate>?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" group by a.class11"),
        {u, d, d}, 1);
    add(QStringLiteral("select a.class11, sum(c.total) as m from bdk c join apparatus a on a.fixtureno=c.code"
                       " and a.dwbm=c.dwbm where c.dwbm=? and c.type='设备' and c.classify='调整' and c.sj>=?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" and (a.sign<>'0' or a.price>=?) group by a.class11"),
        {u, d, d, base}, -1);
    // furniture from its threshold on
    add(QStringLiteral("select sum(num) as q, sum(price) as m from fitment where dwbm=? and sign='0' and optiondate<=?"
                       " and dj>=?"),
        {u, d, base1}, 1);
    add(QStringLiteral("select sum(b.num) as q, sum(b.price) as m from fitlose b join fitment a on a.fitmentno=b.fitmentno"
                       " and a.dwbm=b.dwbm where b.dwbm=? and b.optiondate>?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" and a.dj>=?"),
        {u, d, d, base1}, 1);
    add(QStringLiteral("select sum(c.total) as m from bdk c join fitment a on a.fitmentno=c.code and a.dwbm=c.dwbm"
                       " where c.dwbm=? and c.type='家具' and c.classify='调整' and c.sj>=?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" and a.dj>=?"),
        {u, d, d, base1}, -1);
    // the values under contracts: all, invested, leased
    for (const auto &[table, word, code, value] :
         {std::tuple{"apparatus", "设备", "fixtureno", "price"}, std::tuple{"fitment", "家具", "fitmentno", "price"},
          std::tuple{"house", "房屋", "code", "total"}})
        add(QStringLiteral("select sum(v) as m, sum(case when i=1 then v end) as mi, sum(case when l=1 then v end) as ml"
                           " from (select (select sum(a.%1) from %2 a where a.dwbm=? and a.%3=f.code) as v, i, l"
                           " from (select code, max(case when state='投资' then 1 else 0 end) as i,"
                           " max(case when state='出租' then 1 else 0 end) as l from fzj where dwbm=? and yl1=?"
                           " and optiondate<=? group by code) f) x")
                .arg(QString::fromLatin1(value), QString::fromLatin1(table), QString::fromLatin1(code)),
            {u, u, QString::fromUtf8(word), d}, 0);
    return s;
}

// The sheet's row 4 and row 10 of the plain aggregates, as the program must show them.
std::pair<QString, QString> plainFigures(const db::Database &db)
{
    double held = 0, operating = 0;
    for (const Aggregate &a : plainAggregates())
        for (const QVariantMap &row : db.rows(a.statement.sql, a.statement.params))
            (a.sign == 0 ? operating : held) += (a.sign == 0 ? 1 : a.sign) * row.value(QStringLiteral("m")).toDouble();
    const auto shown = [](double yuan) { return QString::number(RoundHalfAway(yuan / 10000, 2), 'f', 2); };
    return {shown(held), shown(operating)};
}

void registerEngine(Engine *e)
{
    const Session session = bench::OperatorSession(kOperator);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    std::vector<Statement> statements;
    for (const Aggregate &a : plainAggregates())
        statements.push_back(a.statement);
    const std::vector<RawStatement> plain = bench::Translated(e->db, statements, e->pg());
    // both sides compute the same figures
    ScratchRun once;
    const rights::InspectionFigures figures = rights::ComputeInspectionFigures(e->db, session, scope, kDay, once);
    EndScratchRun(e->db, once);
    const auto [fixedAssets, operating] = plainFigures(e->db);
    std::printf("%s: fixed assets %s (plain %s), operating %s (plain %s) in 10,000 yuan\n", e->name.c_str(),
                qPrintable(figures.fixedAssets), qPrintable(fixedAssets), qPrintable(figures.operating), qPrintable(operating));
    if (figures.fixedAssets != fixedAssets || figures.operating != operating || operating == QLatin1String("0.00"))
        die("the program's figures and the plain aggregates differ");
    // the plans of both sides on PostgreSQL (BENCH_EXPLAIN set)
    if (e->explain && qEnvironmentVariableIsSet("BENCH_EXPLAIN")) {
        ScratchRun explained;
        bench::PrintPlans(*e, bench::Capture(*e, [&] {
            rights::ComputeInspectionFigures(e->db, session, scope, kDay, explained);
        }));
        EndScratchRun(e->db, explained);
        bench::PrintPlans(*e, plain);
    }
    bench::registerGroup(e->name + "_inspection",
                         {Side{e->name + "_inspection_logic",
                               [e, session, scope, run = std::make_shared<ScratchRun>()] {
                                   return timed([&] { rights::ComputeInspectionFigures(e->db, session, scope, kDay, *run); });
                               }},
                          Side{e->name + "_inspection_raw", [e, plain] { return timed([&] { e->raw(plain); }); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_inspection", QStringLiteral("inspection.db"), QStringLiteral("bench_cq_"),
         [](db::SchemaRegistry &registry) {
             bench::DeclareCardRegisters(registry);
             statistics::DeclareStatisticsResultTables(registry);
             rights::DeclareRightsTables(registry, QStringLiteral("rights"));
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\n%d cards of %d units, the figures of %s as of %s (median of %d runs)\n", kCards, kUnits,
                         qPrintable(kUnit), qPrintable(kDay), kRuns);
             for (Engine *e : engines) {
                 const std::string n = e->name;
                 bench::PrintComparison(g_runs, n + "_inspection", n + ": inspection figures of one unit",
                                        n + "_inspection_logic", n + "_inspection_raw");
             }
         }});
}

}  // namespace bench_inspection
