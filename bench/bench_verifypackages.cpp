// The verification packages' file writers beside plain file writes of the same bytes:
//   - text: 200,000 semicolon lines of equipment cards written by GbkLineWriter (GBK, CR LF, a
//     file that replaces its target when complete) against one QFile write of the same bytes;
//   - foxpro: 100,000 records appended by FoxProAppender to a Visual FoxPro table laid out as the
//     packages keep theirs (backlink, code page, memo column, a deleted record) against a QFile
//     write of the same table bytes; both sides end with shapelib reading every record back.
// The export and import of the cards from the database add their sides here, per engine (SQLite,
// and PostgreSQL when TEST_PG_CONNINFO is set). Files in a temporary folder. The sides take turns,
// three runs each, and each pair ends with a line "ratio <name> <program/raw>".
//
//   [BENCH_LINES=200000] [BENCH_RECORDS=100000] build/bench/quorin_bench verifypackages [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"

#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <shapefil.h>

#include "OfficeTestFiles.h"
#include "office/FoxProTable.h"
#include "office/GbkLines.h"

namespace bench_verifypackages {

using namespace quorin;
using bench::timed;

namespace {

int g_lines = 200'000;
int g_records = 100'000;
constexpr int kRuns = 3;

QStringList equipmentLine(int i)
{
    return {QStringLiteral("061000"), QString(), QStringLiteral("2003.07.15"), QStringLiteral("5"), QStringLiteral("1"),
            QStringLiteral("1"), QString::number(1000 + i % 5000), QString::number(1000 + i % 5000), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("联想启天M%1").arg(i % 100)};
}

QVariantList equipmentRecord(int i)
{
    return {QStringLiteral("电脑%1").arg(i % 1000), 1000.0 + i % 5000, 1 + i % 3, QDate(2003, 7, 15), QVariant()};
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

}  // namespace

int run(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::RunTimes runs;
    const QByteArray emptyTable = test::appendableFoxProBytes();
    const QString table = dir.filePath(QStringLiteral("sbzc_0.dbf"));
    const QString rawTable = dir.filePath(QStringLiteral("raw.dbf"));
    QByteArray tableBytes;   // what the appender leaves, made once by the appender
    auto append = [&] {
        test::writeBytes(table, emptyTable);
        office::FoxProAppender out(table);
        for (int i = 0; i < g_records; ++i)
            out.append(equipmentRecord(i));
        out.commit(QDate(2026, 12, 16));
    };

    bench::EngineBenchmark b;
    b.program = "verifypackages";
    b.file = QStringLiteral("verifypackages.db");
    b.schemaPrefix = QStringLiteral("bench_verifypackages");
    b.declare = [](db::SchemaRegistry &) {};
    b.fill = [](const db::Database &, bool) {};
    b.registerEngine = [&](bench::Engine *e) {
        if (e->pg())
            return;   // the file writers alone do not depend on the engine: measured once
        append();
        tableBytes = test::readBytes(table);
        bench::registerGroup("text", {
            {"program_text", [&] {
                 return timed([&] {
                     office::GbkLineWriter out(dir.filePath(QStringLiteral("cchz.txt")));
                     for (int i = 0; i < g_lines; ++i)
                         out.write(equipmentLine(i), u';');
                     out.commit();
                 });
             }},
            {"raw_text", [&] {
                 // the fields are joined and encoded on this side too
                 return timed([&] {
                     QStringEncoder gbk("GBK");
                     QByteArray bytes;
                     for (int i = 0; i < g_lines; ++i)
                         bytes += QByteArray(gbk.encode(equipmentLine(i).join(u';') + QStringLiteral("\r\n")));
                     writeFile(dir.filePath(QStringLiteral("raw.txt")), bytes);
                 });
             }},
        }, kRuns, runs);
        bench::registerGroup("foxpro", {
            {"program_foxpro", [&] { return timed([&] { append(); shapelibRead(table); }); }},
            {"raw_foxpro", [&] { return timed([&] { writeFile(rawTable, tableBytes); shapelibRead(rawTable); }); }},
        }, kRuns, runs);
    };
    b.report = [&](const std::vector<bench::Engine *> &) {
        bench::PrintComparison(runs, "text", "text: lines through GbkLineWriter beside a plain write", "program_text",
                               "raw_text");
        bench::PrintComparison(runs, "foxpro", "foxpro: appended records beside a plain write, both read by shapelib",
                               "program_foxpro", "raw_foxpro");
    };
    g_lines = bench::SizeFrom("BENCH_LINES", g_lines);
    g_records = bench::SizeFrom("BENCH_RECORDS", g_records);
    return bench::RunEngineBenchmark(argc, argv, b);
}

}  // namespace bench_verifypackages
