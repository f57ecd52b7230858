// Dalvent: a card package backup of 100,000 records of one unit (shares over the categories the
// registers take: land, buildings, equipment, vehicles, books, relics, furniture, bedding and
// clothing, animals and plants; 50 departments) staged and converted into the summary database's
// card tables through the logic, beside the same work by the careful client in one transaction:
// the logic's own statements as it sent them, and the rows its batch inserts sent (the staged rows,
// the cards), as prepared inserts on SQLite and COPY on PostgreSQL. The summary database is the benchmark's own database. Before every run of
// either side the unit's cards are taken away again, untimed (on PostgreSQL with the tables
// vacuumed and a checkpoint, so that no run pays for the one before it).
// SQLite always; PostgreSQL as well when TEST_PG_CONNINFO is set. Each side runs five times, and
// the pair ends with "ratio <name> <median of the runs' ratios>". Goal: at most 1.3, and within
// 5 s on SQLite.
//
//   [BENCH_RECORDS=100000] build/bench/quorin_bench dalvent [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include "core/data/AssetKinds.h"
#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/BackupImport.h"
#include "dalvent/logic/CardImport.h"

namespace bench_dalvent {

using namespace quorin;
using bench::Engine;

namespace {

constexpr int kRuns = bench::kDefaultRuns;
constexpr int kDepartments = 50;
const QString kUnit = QStringLiteral("A01");
int g_records = 100'000;

bench::RunTimes g_runs;

// The categories and class codes of the records, in turn (equipment the most).
struct Category {
    const char *type;
    const char *code;
};
constexpr Category kCategories[] = {{"01", "011"}, {"02", "021"},  {"03", "46"},  {"04", "061"}, {"05", "531"}, {"06", "201"},
                                    {"03", "47"},  {"10", "851"},  {"10", "861"}, {"11", "901"}, {"11", "911"}, {"11", "921"}};

dalvent::BackupRecords records()
{
    dalvent::BackupRecords r;
    r.rows.reserve(g_records);
    // every column as the file's reader gives it: numbers 0, texts empty
    QVariantMap blank;
    for (const QString &c : dalvent::PackageCardColumns().split(QLatin1Char(',')))
        blank.insert(c.section(QLatin1Char(':'), 0, 0).trimmed(),
                     c.endsWith(QStringLiteral(":f")) ? QVariant(0.0) : QVariant(QString()));
    for (int i = 0; i < g_records; ++i) {
        QVariantMap row = blank;
        const Category &c = kCategories[i % std::size(kCategories)];
        row[QStringLiteral("serialnum")] = double(i + 1);
        row[QStringLiteral("assetstype")] = QString::fromLatin1(c.type);
        row[QStringLiteral("assetssortcode")] = QString::fromLatin1(c.code) + QString::number(1000 + i % 9000);
        row[QStringLiteral("serialcode")] = QStringLiteral("B%1").arg(i + 1, 7, 10, QLatin1Char('0'));
        row[QStringLiteral("assetsname")] = QStringLiteral("备份卡片%1").arg(i % 500);
        row[QStringLiteral("assetsstandard")] = QStringLiteral("型号%1").arg(i % 40);
        row[QStringLiteral("assetsusedate")] = double(20000101 + (i % 12) * 100 + i % 28);
        row[QStringLiteral("assetsdept")] = QString::number(100 + i % kDepartments);
        row[QStringLiteral("assetsprice")] = 1000.0 + i % 7000;
        row[QStringLiteral("leftprice")] = 800.0 + i % 7000;
        row[QStringLiteral("assetsnum")] = double(1 + i % 4);
        row[QStringLiteral("groundarea")] = 100.0 + i % 300;
        row[QStringLiteral("housebuildarea")] = 200.0 + i % 300;
        row[QStringLiteral("assetsusewaytype")] = QStringLiteral("0%1").arg(1 + i % 5);
        row[QStringLiteral("assetsuser")] = QStringLiteral("张三");
        row[QStringLiteral("remarks")] = i % 5 ? QString() : QStringLiteral("年度清查");
        r.rows << dalvent::PackageRecord(row);
    }
    r.lines = g_records;
    return r;
}

const dalvent::BackupRecords &theRecords()
{
    static const dalvent::BackupRecords r = records();
    return r;
}

Session benchSession()
{
    Session session = bench::OperatorSession(QStringLiteral("00001"));
    session.CurUnitCode = QStringLiteral("U1");
    session.CurUnitName = QStringLiteral("第一中学");
    return session;
}

void fill(const db::Database &db, bool pg)
{
    const bench::FillIdiom sql{pg};
    // the main database's departments the cards name, of the unit (codes 00100 ...)
    db.execRaw(QStringLiteral("insert into classify (classify, fieldname, code, name, dwbm)"
                              " select '单位', 'office', '00' || %1, '科室' || %1, '%2' from %3")
                   .arg(sql.text(QStringLiteral("100 + i")), kUnit, sql.series(kDepartments)));
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d backup records of unit %s, %d departments\n", pg ? "pg" : "sqlite", g_records,
                kUnit.toStdString().c_str(), kDepartments);
    std::fflush(stdout);
}

// The unit's cards taken away, as before a first import. On PostgreSQL the rows the last run
// deleted are vacuumed and the server's dirty pages written out here too, so that neither side's
// timed run finds the last one's dead rows (autovacuum) or its pages (a checkpoint) to deal with.
void clearUnit(const db::Database &db)
{
    db::Transaction t(db, db::TransactionStart::Writing);
    QStringList tables{QString::fromUtf16(dalvent::kStagedCardsTable)};
    for (const QString &key : dalvent::PackageCardKinds()) {
        const AssetKind &k = KindOf(key);
        db.execute(QStringLiteral("delete from %1 where %2=?").arg(k.table, k.unitColumn), {kUnit});
        tables << k.table;
    }
    t.commit();
    if (db.engine() == db::Engine::PostgreSQL) {
        db.execRaw(QStringLiteral("vacuum (analyze) ") + tables.join(QStringLiteral(", ")));
        db.execRaw(QStringLiteral("checkpoint"));
    }
}

void convert(const db::Database &db, const Session &session)
{
    dalvent::BackupImportRequest request;
    request.unitCode = kUnit;
    request.unitName = QStringLiteral("某单位");
    request.parentCode = QStringLiteral("A00");
    const dalvent::BackupImportResult result = dalvent::ImportBackupRecords(db, db, session, theRecords(), request);
    if (result.cards != g_records)
        bench::die("bench_dalvent", "cards written: " + std::to_string(result.cards));
}

// The raw side's statements: the import's own (captured from one run of the logic), sent as the
// logic sent them, the rows of its batch inserts (the staged rows, the cards) as it sent them: one
// prepared insert a row on SQLite, COPY on PostgreSQL.
std::vector<bench::RawStatement> rawStatements(Engine *e, const Session &session)
{
    clearUnit(e->db);
    return bench::Capture(*e, [&] { convert(e->db, session); });
}

void registerEngine(Engine *e)
{
    const Session session = benchSession();
    std::vector<bench::RawStatement> raw = rawStatements(e, session);
    bench::RegisterBesideRaw(
        e->name + "_dalvent", e, std::move(raw), [e, session] { convert(e->db, session); }, kRuns, g_runs,
        [e] { clearUnit(e->db); });
}

}  // namespace

int run(int argc, char **argv)
{
    g_records = bench::SizeFrom("BENCH_RECORDS", g_records);
    return bench::RunEngineBenchmark(
        argc, argv,
        {"bench_dalvent", QStringLiteral("dalvent.db"), QStringLiteral("bench_dalvent_"),
         [](db::SchemaRegistry &registry) {
             bench::DeclareCardRegisters(registry);
             dalvent::DeclareDalventTables(registry);
         },
         fill, registerEngine,
         [](const std::vector<Engine *> &engines) {
             std::printf("\n%d backup records of one unit staged and converted (median of %d runs)\n", g_records, kRuns);
             for (Engine *e : engines) {
                 const std::string name = e->name + "_dalvent";
                 bench::PrintComparison(g_runs, name, e->name + ": 备份文件导汇总", name + "_logic", name + "_raw");
             }
         }});
}

}  // namespace bench_dalvent
