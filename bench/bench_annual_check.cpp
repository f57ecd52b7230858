// The annual check figures of one unit as of a cut-off day through the logic (the eleven-class
// holdings of its cards written as a run of gz16tj, and the values under operating-use contracts),
// beside the same aggregates written as plain statements (each kind's cards in use, its rows
// disposed of after the day and its changes from the day on, by class; the contracts' values) on
// the careful client, in one transaction: 1,000,000 cards spread over the card tables of ten
// units, the figures of one of them, one card in nineteen of equipment, furniture and buildings
// under a contract and one in twenty-three under a contract of no unit yet. Before the timing both
// sides must give every figure of the sheet's column alike. SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set
// (BENCH_ANNUAL_CHECK_CARDS and BENCH_ANNUAL_CHECK_UNITS change the size). Each side runs three times,
// and the pair ends with "ratio <name> <median of the runs' ratios>"; BENCH_ENGINE=pg runs the
// server alone.
//
//   build/bench/quorin_bench annual_check [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QHash>
#include <memory>

#include "core/data/Session.h"
#include "core/util/Text.h"
#include "rights/logic/AnnualCheckFigures.h"
#include "rights/logic/RightsTables.h"
#include "statistics/logic/ResultTables.h"

namespace bench_annual_check {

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

const int kCards = bench::SizeFrom("BENCH_ANNUAL_CHECK_CARDS", 1000000);
const int kUnits = bench::SizeFrom("BENCH_ANNUAL_CHECK_UNITS", 10);

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_annual_check", what);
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
    // one card in twenty-three under a contract not yet stamped with a unit (NULL or empty), and a
    // change on the day of one disposed card in seven registered by then (those disposed of after
    // the day take it off, those without such a disposal row do not)
    for (const auto &[table, word, code, state] :
         {std::tuple{"apparatus", "设备", "fixtureno", "sign"}, std::tuple{"fitment", "家具", "fitmentno", "sign"},
          std::tuple{"house", "房屋", "code", "state"}}) {
        db.execRaw(QStringLiteral("insert into fzj (dwbm, code, yl1, optiondate, state)"
                                  " select case when id % 2 = 0 then null else '' end, %1, '%2', optiondate,"
                                  " case id % 3 when 0 then '投资' when 1 then '出租' else '其他' end from %3 where id % 23 = 0")
                       .arg(QString::fromLatin1(code), QString::fromUtf8(word), QString::fromLatin1(table)));
        db.execRaw(QStringLiteral("insert into bdk (type, classify, code, dwbm, sj, olddate, total, buildarea, sign)"
                                  " select '%1', '调整', %2, dwbm, '%3', optiondate, 70, 2, '1' from %4"
                                  " where %5 = '1' and id % 7 = 0 and optiondate <= '%3'")
                       .arg(QString::fromUtf8(word), QString::fromLatin1(code), kDay, QString::fromLatin1(table),
                            QString::fromLatin1(state)));
    }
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
// the changes from the day on (those of the day of a card held at its end alone), by class where
// the kind has classes; the contracts' values (each contracted card looked up by its number, not
// every card of the unit joined; a contract of no unit yet is the unit's). Each amount is m, each
// quantity q; a holding adds them (sign 1) or takes them off (-1) in its class ("*": the row's
// class11); a contract's (sign 0) are m, mi and ml.
struct Aggregate {
    Statement statement;
    int sign;
    QString klass;
};

std::vector<Aggregate> plainAggregates()
{
    const QVariant u = kUnit, d = kDay, base = kEquipmentBase, base1 = kFurnitureBase;
    const QString held = QStringLiteral(" and a.optiondate<=? and a.%1 in ('0','1')");
    // a change of the day comes off a card in use or disposed of after the day
    const QString heldAtTheEnd = QStringLiteral(" and (c.sj>? or a.%1='0' or exists(select * from %2 b where b.%3=a.%4"
                                                " and b.dwbm=a.dwbm and b.optiondate>?))");
    std::vector<Aggregate> s;
    const auto add = [&s](const QString &sql, const QVariantList &params, int sign, const QString &klass) {
        s.push_back({{sql, params}, sign, klass});
    };
    // land, books, relics, clothing, animals and plants: in use, and disposed of after the day
    for (const auto &[table, count, lose, kind, klass] :
         {std::tuple{"earth", "area", "qtlose", "02", "01"}, std::tuple{"books", "num", "bookslose", "", "10"},
          std::tuple{"relic", "num", "qtlose", "04", "10"}, std::tuple{"clothing", "num", "qtlose", "15", "11"},
          std::tuple{"things", "num", "qtlose", "16", "11"}}) {
        const QString t = QString::fromLatin1(table), c = QString::fromLatin1(count), l = QString::fromLatin1(lose);
        const QString k = QString::fromLatin1(klass);
        add(QStringLiteral("select sum(%1) as q, sum(total) as m from %2 where dwbm=? and state='0' and optiondate<=?").arg(c, t),
            {u, d}, 1, k);
        const bool shared = *kind != 0;
        add(QStringLiteral("select sum(b.%1) as q, sum(b.total) as m from %2 b join %3 a on a.code=b.code and a.dwbm=b.dwbm"
                           " where b.dwbm=? and b.optiondate>?%4")
                    .arg(c, l, t, shared ? QStringLiteral(" and b.classify=?") : QString())
                + held.arg(QStringLiteral("state")),
            shared ? QVariantList{u, d, QString::fromLatin1(kind), d} : QVariantList{u, d, d}, 1, k);
    }
    // buildings and their expansions
    const QString building = QStringLiteral("02");
    add(QStringLiteral("select sum(buildarea) as q, sum(total) as m from house where dwbm=? and state='0' and optiondate<=?"),
        {u, d}, 1, building);
    add(QStringLiteral("select sum(b.buildarea) as q, sum(b.total) as m from houselose b join house a on a.code=b.code"
                       " and a.dwbm=b.dwbm where b.dwbm=? and b.optiondate>?")
            + held.arg(QStringLiteral("state")),
        {u, d, d}, 1, building);
    add(QStringLiteral("select sum(c.buildarea) as q, sum(c.total) as m from bdk c join house a on a.code=c.code"
                       " and a.dwbm=c.dwbm where c.dwbm=? and c.type='房屋' and c.classify='调整' and c.sj>=?")
            + held.arg(QStringLiteral("state"))
            + heldAtTheEnd.arg(QStringLiteral("state"), QStringLiteral("houselose"), QStringLiteral("code"), QStringLiteral("code")),
        {u, d, d, d, d}, -1, building);
    add(QStringLiteral("select sum(buildarea) as q, sum(total) as m from houseexpand where dwbm=? and optiondate<=?"
                       " and (state='0' or (state='1' and buildyear>?))"),
        {u, d, d}, 1, building);
    // equipment by class: in use from the threshold on, accessories, disposed of after the day at
    // any price, changes from the day on
    const QString ofItsClass = QStringLiteral("*");
    add(QStringLiteral("select class11, sum(num) as q, sum(price) as m from apparatus where dwbm=? and sign='0'"
                       " and optiondate<=? and price>=? group by class11"),
        {u, d, base}, 1, ofItsClass);
    add(QStringLiteral("select class11, sum(price) as m from accessory where dwbm=? and sign='0' and optiondate<=?"
                       " and price>=? group by class11"),
        {u, d, base}, 1, ofItsClass);
    add(QStringLiteral("select a.class11, sum(b.num) as q, sum(b.price) as m from fixlose b join apparatus a"
                       " on a.fixtureno=b.fixtureno and a.dwbm=b.dwbm where b.dwbm=? and b.optiondate>?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" group by a.class11"),
        {u, d, d}, 1, ofItsClass);
    add(QStringLiteral("select a.class11, sum(c.total) as m from bdk c join apparatus a on a.fixtureno=c.code"
                       " and a.dwbm=c.dwbm where c.dwbm=? and c.type='设备' and c.classify='调整' and c.sj>=?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" and (a.sign<>'0' or a.price>=?)")
            + heldAtTheEnd.arg(QStringLiteral("sign"), QStringLiteral("fixlose"), QStringLiteral("fixtureno"),
                               QStringLiteral("fixtureno"))
            + QStringLiteral(" group by a.class11"),
        {u, d, d, base, d, d}, -1, ofItsClass);
    // furniture from its threshold on
    const QString furniture = QStringLiteral("11");
    add(QStringLiteral("select sum(num) as q, sum(price) as m from fitment where dwbm=? and sign='0' and optiondate<=?"
                       " and dj>=?"),
        {u, d, base1}, 1, furniture);
    add(QStringLiteral("select sum(b.num) as q, sum(b.price) as m from fitlose b join fitment a on a.fitmentno=b.fitmentno"
                       " and a.dwbm=b.dwbm where b.dwbm=? and b.optiondate>?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" and a.dj>=?"),
        {u, d, d, base1}, 1, furniture);
    add(QStringLiteral("select sum(c.total) as m from bdk c join fitment a on a.fitmentno=c.code and a.dwbm=c.dwbm"
                       " where c.dwbm=? and c.type='家具' and c.classify='调整' and c.sj>=?")
            + held.arg(QStringLiteral("sign")) + QStringLiteral(" and a.dj>=?")
            + heldAtTheEnd.arg(QStringLiteral("sign"), QStringLiteral("fitlose"), QStringLiteral("fitmentno"),
                               QStringLiteral("fitmentno")),
        {u, d, d, base1, d, d}, -1, furniture);
    // the values under contracts of the unit or of no unit yet: all, invested, leased
    for (const auto &[table, word, code, value] :
         {std::tuple{"apparatus", "设备", "fixtureno", "price"}, std::tuple{"fitment", "家具", "fitmentno", "price"},
          std::tuple{"house", "房屋", "code", "total"}})
        add(QStringLiteral("select sum(v) as m, sum(case when i=1 then v end) as mi, sum(case when l=1 then v end) as ml"
                           " from (select (select sum(a.%1) from %2 a where a.dwbm=? and a.%3=f.code) as v, i, l"
                           " from (select code, max(case when state='投资' then 1 else 0 end) as i,"
                           " max(case when state='出租' then 1 else 0 end) as l from fzj where yl1=? and optiondate<=?"
                           " and (coalesce(dwbm,'')='' or dwbm=?) group by code) f) x")
                .arg(QString::fromLatin1(value), QString::fromLatin1(table), QString::fromLatin1(code)),
            {u, QString::fromUtf8(word), d, u}, 0, QString());
    return s;
}

// The sheet's column of the plain aggregates, as the program must show it: amounts in 10,000
// yuan "0.00", quantities of a class to the hundredth in their shortest text.
rights::AnnualCheckFigures plainFigures(const db::Database &db)
{
    double held = 0, operating = 0, invested = 0, leased = 0;
    QHash<QString, double> quantities;
    for (const Aggregate &a : plainAggregates())
        for (const QVariantMap &row : db.rows(a.statement.sql, a.statement.params)) {
            if (a.sign == 0) {
                operating += row.value(QStringLiteral("m")).toDouble();
                invested += row.value(QStringLiteral("mi")).toDouble();
                leased += row.value(QStringLiteral("ml")).toDouble();
                continue;
            }
            held += a.sign * row.value(QStringLiteral("m")).toDouble();
            const QString klass = a.klass == QLatin1String("*") ? row.value(QStringLiteral("class11")).toString() : a.klass;
            quantities[klass] += a.sign * row.value(QStringLiteral("q")).toDouble();
        }
    const auto shown = [](double value) {
        const double rounded = RoundHalfAway(value, 2);
        return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
    };
    const auto quantity = [&](const char *klass) {
        return NumberText(RoundTo(quantities.value(QString::fromLatin1(klass)), 2));
    };
    rights::AnnualCheckFigures f;
    f.fixedAssets = shown(RoundTo(held, 2) / 10000);
    f.landArea = quantity("01");
    f.buildingArea = quantity("02");
    f.cars = quantity("05");
    f.instruments = quantity("04");
    f.operating = shown(operating / 10000);
    f.investments = shown(invested / 10000);
    f.leased = shown(leased / 10000);
    f.other = shown(FigureOrZero(f.operating) - FigureOrZero(f.investments) - FigureOrZero(f.leased));
    return f;
}

// The sheet's column in its order: rows 4, 5, 6, 8, 9, 10, 11, 12, 13.
QStringList column(const rights::AnnualCheckFigures &f)
{
    return {f.fixedAssets, f.landArea, f.buildingArea, f.cars, f.instruments, f.operating, f.investments, f.leased, f.other};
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
    const rights::AnnualCheckFigures figures = rights::ComputeAnnualCheckFigures(e->db, session, scope, kDay, once);
    EndScratchRun(e->db, once);
    const rights::AnnualCheckFigures plainly = plainFigures(e->db);
    std::printf("%s: rows 4, 5, 6, 8, 9, 10 to 13: %s (plain %s)\n", e->name.c_str(),
                qPrintable(column(figures).join(QLatin1Char(' '))), qPrintable(column(plainly).join(QLatin1Char(' '))));
    if (column(figures) != column(plainly) || plainly.operating == QLatin1String("0.00"))
        die("the program's figures and the plain aggregates differ");
    // the plans of both sides on PostgreSQL (BENCH_EXPLAIN set)
    if (e->explain && qEnvironmentVariableIsSet("BENCH_EXPLAIN")) {
        ScratchRun explained;
        bench::PrintPlans(*e, bench::Capture(*e, [&] {
            rights::ComputeAnnualCheckFigures(e->db, session, scope, kDay, explained);
        }));
        EndScratchRun(e->db, explained);
        bench::PrintPlans(*e, plain);
    }
    bench::registerGroup(e->name + "_annual_check",
                         {Side{e->name + "_annual_check_logic",
                               [e, session, scope, run = std::make_shared<ScratchRun>()] {
                                   return timed([&] { rights::ComputeAnnualCheckFigures(e->db, session, scope, kDay, *run); });
                               }},
                          Side{e->name + "_annual_check_raw", [e, plain] { return timed([&] { e->raw(plain); }); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_annual_check", QStringLiteral("annual_check.db"), QStringLiteral("bench_cq_"),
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
                 bench::PrintComparison(g_runs, n + "_annual_check", n + ": annual check figures of one unit",
                                        n + "_annual_check_logic", n + "_annual_check_raw");
             }
         }});
}

}  // namespace bench_annual_check
