// The 华星 conversion of the cards of 100 units (100,000 cards in the benchmarks' shares, one in
// twenty disposed with its disposal row) through the logic: each unit's cards read through their
// kinds' descriptions into card rows and written in a transaction of the unit's, beside the same
// reads and plain prepared inserts of the same rows, committed unit by unit as well, on sqlite3
// and libpq. The card rows go into a
// t_zckp table of the same database (the conversion's statements are the same on any engine).
//
//   quorin_bench financeconvert        BENCH_CARDS=<cards> for another size

#include <QSet>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "core/data/UnitScope.h"
#include "financeexchange/logic/HuaxingCards.h"
#include "financeexchange/logic/HuaxingTables.h"

using namespace quorin;
using namespace quorin::financeexchange;
using bench::timed;

namespace bench_financeconvert {

namespace {

int g_cards = 100'000;
constexpr int kUnits = 100;
constexpr int kRuns = 3;

QString unitCode(int i)
{
    return QStringLiteral("U%1").arg(i);
}

void fill(const db::Database &db, bool pg)
{
    {
        db::Transaction tx(db, db::TransactionStart::Writing);
        db::BatchInsert units = db.batchInsert(QStringLiteral("hzfmb"), {QStringLiteral("dwdm"), QStringLiteral("a7"),
                                                                          QStringLiteral("a1"), QStringLiteral("xx_1"),
                                                                          QStringLiteral("hzbz"), QStringLiteral("id")});
        for (int i = 0; i < kUnits; ++i)
            units.add({unitCode(i), unitCode(i), QStringLiteral("第%1中学").arg(i),
                       QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("填报"), i + 1});
        units.finish();
        tx.commit();
    }
    bench::FillCardTables(db, pg, g_cards, kUnits);
    db.execRaw(QStringLiteral("analyze"));
}

// The card rows of every unit: what the raw side inserts, and the target's columns.
struct Converted {
    std::vector<QList<QVariantMap>> units;
    QStringList columns;
};

HxUnit unitOf(int i)
{
    return {QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0')), unitCode(i), {}};
}

QList<QVariantMap> unitRows(const bench::Engine &e, const UnitScope &scope, const HxCardRun &run, int i)
{
    return UnitCardRows(e.db, scope, unitOf(i), run, {});
}

}  // namespace

int run(int argc, char **argv)
{
    bench::RunTimes runs;
    bench::EngineBenchmark b;
    b.program = "financeconvert";
    b.file = QStringLiteral("financeconvert.db");
    b.schemaPrefix = QStringLiteral("bench_financeconvert");
    b.declare = bench::DeclareCardRegisters;
    b.fill = fill;
    b.registerEngine = [&](bench::Engine *e) {
        const std::string name = e->name;
        const auto session = std::make_shared<Session>(bench::OperatorSession(QStringLiteral("00001")));
        const auto scope = std::make_shared<UnitScope>(session->unitScopeOfVisibleUnits());
        const HxCardRun cardRun;   // no dictionary rows: every name takes its fallback code

        // The rows once, for the target's columns and the raw side's inserts; the reads as the
        // program runs them, unit by unit.
        const auto converted = std::make_shared<Converted>();
        QSet<QString> columns;
        std::vector<std::vector<bench::RawStatement>> reads;
        for (int i = 0; i < kUnits; ++i)
            reads.push_back(bench::Capture(*e, [&] { converted->units.push_back(unitRows(*e, *scope, cardRun, i)); }));
        for (const QList<QVariantMap> &rows : converted->units)
            for (const QVariantMap &row : rows)
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    columns.insert(it.key());
        converted->columns = QStringList(columns.cbegin(), columns.cend());
        converted->columns.sort();
        QStringList definitions;
        for (const QString &column : converted->columns)
            definitions << column + QStringLiteral(" varchar(200)");
        e->db.execRaw(QStringLiteral("create table t_zckp (%1)").arg(definitions.join(QStringLiteral(", "))));

        // The raw side: each unit's reads, then its rows by one prepared insert over every column
        // in a transaction of the unit's, as the program commits them.
        const auto plain = std::make_shared<std::vector<std::vector<bench::RawStatement>>>();
        QStringList marks;
        for (qsizetype c = 0; c < converted->columns.size(); ++c)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("insert into t_zckp (%1) values (%2)")
                                   .arg(converted->columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        long long rowCount = 0;
        for (int i = 0; i < kUnits; ++i) {
            std::vector<bench::Statement> inserts;
            for (const QVariantMap &row : converted->units.at(size_t(i))) {
                QVariantList values;
                for (const QString &column : converted->columns) {
                    const QVariant value = row.value(column);
                    values << (value.isValid() ? QVariant(value.toString()) : QVariant());
                }
                inserts.push_back({insert, values});
            }
            rowCount += long(inserts.size());
            plain->push_back(std::move(reads.at(size_t(i))));
            plain->push_back(bench::Translated(e->db, inserts, e->pg()));
        }

        const auto program = [e, scope, cardRun] {
            for (int i = 0; i < kUnits; ++i) {
                // as the run does it: the unit's rows collected, then written in the unit's transaction
                HxRows rows;
                CollectUnitCards(e->db, *scope, unitOf(i), cardRun, rows, {});
                db::Transaction tx(e->db, db::TransactionStart::Writing);
                rows.write(e->db);
                tx.commit();
            }
        };
        const auto clear = [e] { e->db.execRaw(QStringLiteral("delete from t_zckp")); };
        clear();
        program();
        const long long written = e->db.scalar(QStringLiteral("select count(*) from t_zckp")).toLongLong();
        if (written != rowCount)
            bench::die("financeconvert", name + ": the program wrote " + std::to_string(written) + " rows, not " +
                                             std::to_string(rowCount));
        bench::registerGroup(name + "_convert",
                             {{name + "_program_convert", [program, clear] { clear(); return timed(program); }},
                              {name + "_raw_convert", [e, plain, clear] {
                                   clear();
                                   return timed([&] {
                                       for (const std::vector<bench::RawStatement> &statements : *plain)
                                           e->raw(statements);
                                   });
                               }}},
                             kRuns, runs);
    };
    b.report = [&](const std::vector<bench::Engine *> &engines) {
        for (const bench::Engine *e : engines) {
            const std::string n = e->name;
            bench::PrintComparison(runs, n + "_convert",
                                   n + " convert: the cards of 100 units as 华星 card rows beside their reads and plain inserts",
                                   n + "_program_convert", n + "_raw_convert");
        }
    };
    g_cards = bench::SizeFrom("BENCH_CARDS", g_cards);
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_financeconvert
