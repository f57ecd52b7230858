// The import of received units into the summary database through the summary logic, beside the
// same work as plain statements on the engine's own C interface:
//   200 received units with 140,000 card rows (100,000 equipment, 20,000 furniture, 20,000 books),
//   imported over a summary database that already holds the same units with as many rows.
// The raw side deletes the units' rows and copies the received ones with one "insert ... select"
// per table (SQLite: the receive database attached; PostgreSQL: its schema in the same database),
// then writes the unit library, its annual copy and the flags, inside one transaction. SQLite
// always (files in a temporary folder); PostgreSQL as well when TEST_PG_CONNINFO is set (schemas of
// their own, dropped at the end). The sides run in turns; each side runs five times, and
// the pair ends with a line "ratio <name> <logic/raw>".
//
//   build/bench/quorin_bench summary_import [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "summary/logic/SummaryImport.h"

namespace bench_summary_import {

using namespace quorin;
using bench::Engine;
using bench::Side;
using bench::Statement;
using bench::timed;

namespace {

constexpr int kUnits = 200;
constexpr int kEquipment = 100000, kFurniture = 20000, kBooks = 20000;
constexpr int kRuns = bench::kDefaultRuns;
const QString kYear = QStringLiteral("2013");
bench::RunTimes g_runs;   // every run of each side

const QString kCardColumns = QStringLiteral("dwbm, updwdm, dwname, nd, code, classifyno, name, specify, num, price, optiondate, sign, office, field1, memo");

void declare()
{
    schema::registerSharedSchema();
    db::SchemaRegistry &r = db::SchemaRegistry::instance();
    for (const QString &t : {QStringLiteral("apparatus"), QStringLiteral("fitment"), QStringLiteral("books")})
        r.table(t, QStringLiteral("id:id, dwbm:v50, updwdm:v50, dwname:v200, nd:v10, code:v50, classifyno:v50, name:v200, "
                                  "specify:v200, num:i, price:f, optiondate:v20, sign:v10, office:v100, field1:v100, memo:t"));
    summary::DeclareImportTables(r);
}

QString unitCode(const QString &i) { return QStringLiteral("'R' || substr('000' || %1, -3, 3)").arg(i); }

// The units and their cards: the receive database's cover rows or the summary database's library.
void fillUnits(const db::Database &db, bool pg, bool receive)
{
    const bench::FillIdiom sql{pg};
    const QString number = sql.text(QStringLiteral("i"));
    const QString code = pg ? QStringLiteral("'R' || lpad(%1, 3, '0')").arg(number) : unitCode(number);
    // the units the schema's seed steps bring go
    for (const QString &t : {QStringLiteral("fmb"), QStringLiteral("hzfmb"), QStringLiteral("hzfmb_nb")})
        db.execRaw(QStringLiteral("delete from ") + t);
    if (receive) {
        db.execRaw(QStringLiteral("insert into fmb (dwdm, a7, a1, updwdm, xx_1, xa_sh) select %1, %1, '学校' || %2, 'TOP', '001' || %3, 'S' "
                                  "from %4")
                       .arg(code, number, pg ? QStringLiteral("lpad(%1, 3, '0')").arg(number) : QStringLiteral("substr('000' || %1, -3, 3)").arg(number),
                            sql.series(kUnits)));
    } else {
        db.execRaw(QStringLiteral("insert into fmb (dwdm, a7, a1, xx_1) values ('TOP', 'TOP', '教育局', '001')"));
        db.execRaw(QStringLiteral("insert into hzfmb (dwdm, a7, a1, updwdm, xx_1) select dwdm, a7, a1, updwdm, xx_1 from (select %1 as dwdm, "
                                  "%1 as a7, '学校' || %2 as a1, 'TOP' as updwdm, '001' as xx_1 from %3) u")
                       .arg(code, number, sql.series(kUnits)));
    }
    const auto cards = [&](const QString &table, int count) {
        const QString unit = pg ? QStringLiteral("'R' || lpad((i % %1)::text, 3, '0')").arg(kUnits)
                                : unitCode(QStringLiteral("(i % %1)").arg(kUnits));
        db.execRaw(QStringLiteral("insert into %1 (%2) select %3, 'TOP', '学校', '2013', 'C' || %4, '0501', '设备' || %4, '型号', 1, "
                                  "100 + i % 997, %5, '0', '办公室', '', '备注' from %6")
                       .arg(table, kCardColumns, unit, number, sql.day(QStringLiteral("i % 3650")), sql.series(count)));
    };
    cards(QStringLiteral("apparatus"), kEquipment);
    cards(QStringLiteral("fitment"), kFurniture);
    cards(QStringLiteral("books"), kBooks);
}

QStringList codes()
{
    QStringList list;
    for (int i = 0; i < kUnits; ++i)
        list << QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
    return list;
}

// The raw side's statements; `from` is how the receive database's tables are named.
std::vector<Statement> rawStatements(const QString &from)
{
    const QStringList all = codes();
    const QString marks = QStringList(all.size(), QStringLiteral("?")).join(QLatin1Char(','));
    std::vector<Statement> s;
    const auto add = [&](const QString &sql, QStringList params = {}) { s.push_back({sql, QVariantList(params.cbegin(), params.cend())}); };
    add(QStringLiteral("delete from hzfmb where dwdm in (%1)").arg(marks), all);
    add(QStringLiteral("delete from hzfmb_nb where nd=? and dwdm in (%1)").arg(marks), QStringList{kYear} + all);
    for (const QString &t : {QStringLiteral("apparatus"), QStringLiteral("fitment"), QStringLiteral("books")}) {
        add(QStringLiteral("delete from %1 where dwbm in (%2)").arg(t, marks), all);
        add(QStringLiteral("insert into %1 (%2) select %2 from %3%1 where dwbm in (%4)").arg(t, kCardColumns, from, marks), all);
    }
    const QString cover = QStringLiteral("a1, a7, dwdm, updwdm, xx_1, xa_sh, nd");
    add(QStringLiteral("insert into hzfmb (%1) select a1, a7, dwdm, updwdm, xx_1, xa_sh, ? from %2fmb where dwdm in (%3)").arg(cover, from, marks),
        QStringList{kYear} + all);
    add(QStringLiteral("insert into hzfmb_nb (%1) select %1 from hzfmb where dwdm in (%2)").arg(cover, marks), all);
    add(QStringLiteral("update hzfmb set hzbz='汇总' where dwdm in (select updwdm from hzfmb where updwdm is not null)"));
    add(QStringLiteral("update hzfmb set hzbz='填报' where hzbz is null or hzbz<>'汇总'"));
    add(QStringLiteral("update fmb set hzbz='汇总'"));
    return s;
}

void registerEngine(Engine *e, const db::Database &receive, const QString &from)
{
    const std::string n = e->name;
    const std::vector<bench::RawStatement> raw = bench::Translated(e->db, rawStatements(from), e->pg());
    bench::registerGroup(n + "_import",
                         {Side{n + "_import_logic",
                               [e, receive] {
                                   Session session = bench::OperatorSession(QStringLiteral("00000"));
                                   summary::ImportRequest request;
                                   request.year = kYear;
                                   request.overwrite = true;
                                   request.units = summary::ReceivedUnits(receive);
                                   for (summary::ReceivedUnit &u : request.units)
                                       u.ticked = true;
                                   // the raw side's attachment of the receive file goes while the
                                   // logic attaches the file itself
                                   if (!e->pg())
                                       e->db.execRaw(QStringLiteral("detach database r"));
                                   const double seconds = timed([&] {
                                       summary::ImportReceivedUnits(e->db, receive, session.unitScopeOfVisibleUnits(), request);
                                   });
                                   if (!e->pg())
                                       e->db.execRaw(QStringLiteral("attach database '%1' as r").arg(receive.config().database));
                                   return seconds;
                               }},
                          Side{n + "_import_raw", [e, raw] { return timed([&] { e->raw(raw); }); }}},
                         kRuns, g_runs);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    declare();

    QTemporaryDir dir;
    const auto fillSummary = [](const db::Database &db, bool pg) { fillUnits(db, pg, false); };
    std::vector<Engine *> engines = bench::OpenEngines("bench_summary_import", dir.path() + QStringLiteral("/summary.db"),
                                                       QStringLiteral("bench_hz_"), fillSummary);
    std::vector<db::Database> receives;
    QString pgReceiveSchema;
    for (Engine *e : engines) {
        db::ConnectionConfig config = e->db.config();
        QString from;
        if (e->pg()) {
            pgReceiveSchema = QStringLiteral("bench_rk_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            e->db.execRaw(QStringLiteral("create schema ") + pgReceiveSchema);
            config.schema = pgReceiveSchema;
            from = pgReceiveSchema + QLatin1Char('.');
        } else {
            config.database = dir.path() + QStringLiteral("/receive.db");
            from = QStringLiteral("r.");
        }
        db::Database receive = db::Database::open(config);
        db::SchemaRegistry::instance().createDatabase(receive);
        fillUnits(receive, e->pg(), true);
        receives.push_back(receive);
        // the program's connection to the received database is the program's too
        e->watched.push_back(bench::ServerProcessors::instance().watch([receive] { return bench::ProgramBackend(receive); }));
        if (!e->pg())
            e->db.execRaw(QStringLiteral("attach database '%1' as r").arg(config.database));
        registerEngine(e, receive, from);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d units, %d card rows imported over the same units (median of %d runs)\n", kUnits, kEquipment + kFurniture + kBooks, kRuns);
    for (Engine *e : engines) {
        const std::string n = e->name;
        bench::PrintComparison(g_runs, n + "_import", n + ": import of received units", n + "_import_logic", n + "_import_raw");
    }
    for (db::Database &r : receives)
        r.close();
    if (!pgReceiveSchema.isEmpty())
        for (Engine *e : engines)
            if (e->pg())
                e->db.execRaw(QStringLiteral("drop schema %1 cascade").arg(pgReceiveSchema));
    bench::CloseEngines(engines);
    return 0;
}

}  // namespace bench_summary_import
