// The verification packages' exports from the database beside plain file writes of the same bytes,
// per engine (SQLite, and PostgreSQL when TEST_PG_CONNINFO is set; BENCH_ENGINE=pg alone), on
// 200,000 held equipment cards of one unit written once through the equipment kind's description
// (the packages' own card writer, one batch insert):
//   - text: the semicolon (Jiuqi) export of the equipment group, 200,000 lines through the command
//     the export form runs, against one QFile write of the bytes that export produced;
//   - foxpro: the budget-unit package's equipment block, 100,000 rows appended to an sbzc_0 table
//     laid out as the package tests lay theirs, through the command the package form runs, against a
//     QFile write of the table bytes that export left; both sides end with shapelib reading every
//     record back. The other cards are of transport classes (53), which the package files apart, so
//     the block reads half the cards.
// Files in a temporary folder. The sides take turns, three runs each, and each pair ends with a
// line "ratio <name> <program/raw>".
//
//   [BENCH_LINES=200000] [BENCH_RECORDS=100000] build/bench/quorin_bench verifypackages [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchCards.h"
#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <shapefil.h>

#include "OfficeTestFiles.h"
#include "PackageFolderFixture.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "verifypackages/logic/ExchangeCards.h"
#include "verifypackages/logic/FoxProExport.h"
#include "verifypackages/logic/TextExports.h"

namespace bench_verifypackages {

using namespace quorin;
using bench::timed;

namespace {

int g_lines = 200'000;
int g_records = 100'000;
constexpr int kRuns = 3;
const QDate kToday(2026, 12, 16);

[[noreturn]] void die(const std::string &what)
{
    bench::die("bench_verifypackages", what);
}

// The operator, working on unit U1.
Session unitSession()
{
    Session session = bench::OperatorSession(QStringLiteral("00001"));
    session.CurUnitCode = QStringLiteral("U1");
    session.CurUnitName = QStringLiteral("第一中学");
    return session;
}

// Card i of the unit: held, of the eleven classes 03 and 04 the semicolon file takes; the first
// g_records of general equipment classes, the rest cars.
verifypackages::ExchangeCard equipmentCard(int i)
{
    verifypackages::ExchangeCard c;
    c.kind = QStringLiteral("equipment");
    c.number = QString::number(verifypackages::kEquipmentNumbers + i);
    const bool block = i < g_records;
    c.classCode = block ? QStringLiteral("06%1").arg(1000 + i % 9000) : QStringLiteral("53%1").arg(1000 + i % 9000);
    c.name = block ? QStringLiteral("电脑") : QStringLiteral("小轿车");
    c.model = QStringLiteral("联想启天M%1").arg(i % 100);
    c.standard = QStringLiteral("P%1").arg(i % 10);
    c.remark = i % 4 ? QString() : QStringLiteral("年度采购");
    c.acquired = QDate(1995, 1, 1).addDays(i % 11000).toString(Qt::ISODate);
    c.accountDate = c.acquired;
    c.registered = c.acquired;
    c.department = QStringLiteral("00001、办公室");
    c.condition = QStringLiteral("在用");
    c.status = QStringLiteral("0");
    c.count = 1 + i % 3;
    c.value = 1000.25 + i % 5000;
    c.unitPrice = c.value / c.count;
    c.units = QStringLiteral("台");
    c.class11 = i % 2 ? QStringLiteral("04") : QStringLiteral("03");
    c.class6 = QStringLiteral("03");
    return c;
}

void fill(const db::Database &db, bool pg)
{
    QList<verifypackages::ExchangeCard> cards;
    cards.reserve(g_lines);
    for (int i = 0; i < g_lines; ++i)
        cards << equipmentCard(i);
    db::Transaction tx(db, db::TransactionStart::Writing);
    verifypackages::WriteExchangeCards(db, unitSession(), cards, QStringLiteral("bench"));
    tx.commit();
    db.execRaw(QStringLiteral("analyze"));
    std::printf("%s: %d equipment cards of unit U1\n", pg ? "pg" : "sqlite",
                db.scalar(QStringLiteral("select count(*) from ") + KindOf(QStringLiteral("equipment")).table).toInt());
    std::fflush(stdout);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// Reads every record's first two fields through shapelib, as the package would see them.
void shapelibRead(const QString &path)
{
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!h)
        std::abort();
    qint64 seen = 0;
    for (int r = 0; r < DBFGetRecordCount(h); ++r)
        seen += qint64(strlen(DBFReadStringAttribute(h, r, 0))) + qint64(strlen(DBFReadStringAttribute(h, r, 1)));
    DBFClose(h);
    benchmark::DoNotOptimize(seen);
}

// An empty package folder of the layout the package tests use: no rows in sbzc_0.
verifypackages::test::PackageContents emptyPackage()
{
    verifypackages::test::PackageContents p = verifypackages::test::SamplePackage();
    p.equipment.clear();
    return p;
}

}  // namespace

int run(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::RunTimes runs;
    const verifypackages::test::PackageContents package = emptyPackage();

    bench::EngineBenchmark b;
    b.program = "verifypackages";
    b.file = QStringLiteral("verifypackages.db");
    b.schemaPrefix = QStringLiteral("bench_verifypackages");
    b.declare = bench::DeclareCardRegisters;
    b.fill = fill;
    b.registerEngine = [&](bench::Engine *e) {
        const std::string name = e->name;
        const QString textPath = dir.filePath(QString::fromStdString(name + "_cchz.txt"));
        const QString rawTextPath = dir.filePath(QString::fromStdString(name + "_raw.txt"));
        const QString folder = dir.filePath(QString::fromStdString(name + "_package"));
        const QString table = verifypackages::test::PackageTablePath(folder, QStringLiteral("sbzc_0"));
        const QString rawTable = dir.filePath(QString::fromStdString(name + "_raw.dbf"));
        const Session session = unitSession();
        const auto exportText = [e, session, textPath] {
            verifypackages::TextExportRequest r;
            r.package = verifypackages::TextPackage::Jiuqi;
            r.kind = verifypackages::TextKind::Equipment;
            r.today = kToday;
            r.path = textPath;
            return verifypackages::ExportVerificationText(e->db, session, r);
        };
        const auto exportTable = [e, session, folder] {
            verifypackages::FoxProExportRequest r;
            r.folder = folder;
            r.unitCode = QStringLiteral("123456789");
            r.reportType = QStringLiteral("0  单户报表");
            r.equipment = true;
            r.today = kToday;
            return verifypackages::ExportToFoxPro(e->db, session, r);
        };
        // the bytes the raw sides write: what the exports leave, made once
        if (exportText() != g_lines)
            die("text: not every card was exported");
        const auto textBytes = std::make_shared<QByteArray>(quorin::test::readBytes(textPath));
        verifypackages::test::WritePackageFolder(folder, package);
        if (exportTable() != g_records)
            die("foxpro: not every card of the block was exported");
        const auto tableBytes = std::make_shared<QByteArray>(quorin::test::readBytes(table));

        bench::registerGroup(name + "_text", {
            {name + "_program_text", [exportText] { return timed([&] { exportText(); }); }},
            {name + "_raw_text", [textBytes, rawTextPath] { return timed([&] { writeFile(rawTextPath, *textBytes); }); }},
        }, kRuns, runs);
        bench::registerGroup(name + "_foxpro", {
            {name + "_program_foxpro", [exportTable, folder, table, package] {
                 verifypackages::test::WritePackageFolder(folder, package);   // an empty table again, outside the timing
                 return timed([&] { exportTable(); shapelibRead(table); });
             }},
            {name + "_raw_foxpro", [tableBytes, rawTable] {
                 return timed([&] { writeFile(rawTable, *tableBytes); shapelibRead(rawTable); });
             }},
        }, kRuns, runs);
    };
    b.report = [&](const std::vector<bench::Engine *> &engines) {
        for (const bench::Engine *e : engines) {
            const std::string n = e->name;
            bench::PrintComparison(runs, n + "_text", n + " text: the semicolon export of the cards beside a plain write of its bytes",
                                   n + "_program_text", n + "_raw_text");
            bench::PrintComparison(runs, n + "_foxpro",
                                   n + " foxpro: the equipment block appended to sbzc_0 beside a plain write of the table,"
                                       " both read by shapelib",
                                   n + "_program_foxpro", n + "_raw_foxpro");
        }
    };
    g_lines = bench::SizeFrom("BENCH_LINES", g_lines);
    g_records = std::min(bench::SizeFrom("BENCH_RECORDS", g_records), g_lines);
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_verifypackages
