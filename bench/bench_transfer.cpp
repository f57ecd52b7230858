// The backup engine beside the raw engine and zlib alone, on 200,000 equipment cards (apparatus):
//   - write: DbBackup::backup (compressed, zlib's default level) against reading every row and
//     column through sqlite3 itself plus compressing the same body with zlib's compress2;
//   - restore: DbBackup::restore (both readings of the file, the rows through the batch insert)
//     against inflating the body with zlib plus inserting the same rows with a prepared sqlite3
//     statement in one transaction; both sides fill the same empty table.
// SQLite in a temporary folder. The sides take turns; each side runs five times, and
// each pair ends with a line "ratio <name> <engine/raw>".
//
//   build/bench/quorin_bench transfer [--benchmark_filter=...] [rows]
#include <benchmark/benchmark.h>

#include "BenchTurns.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "assets/equipment/logic/EquipmentTables.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "transfer/logic/DbBackup.h"

namespace bench_transfer {

using namespace quorin;
using bench::Side;
using bench::timed;

namespace {

int g_rows = 200000;
constexpr int kRuns = bench::kDefaultRuns;

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "bench_transfer: %s\n", what.c_str());
    std::exit(1);
}

sqlite3 *handleOf(const db::Database &db)
{
    const QVariant v = db.qdb().driver()->handle();
    return *static_cast<sqlite3 *const *>(v.constData());
}

db::Database openDb(const QString &path)
{
    db::ConnectionConfig c;
    c.engine = db::Engine::SQLite;
    c.database = path;
    db::Database d = db::Database::open(c);
    db::SchemaRegistry::instance().ensureSchema(d);
    return d;
}

void seed(const db::Database &db)
{
    const QStringList columns = {"fixtureno", "classifyno", "name", "units", "office", "num", "price", "optiondate",
                                 "buydate", "class11", "class6", "username", "state", "sign", "dwbm", "dwname",
                                 "factory", "specify", "abstract", "vrk_guid"};
    db::BatchInsert batch = db.batchInsert(QStringLiteral("apparatus"), columns);
    for (int i = 0; i < g_rows; ++i) {
        const QString date = QStringLiteral("%1-%2-15").arg(1995 + i % 30).arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        batch.add({QStringLiteral("S%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("5%1").arg(i % 9000, 5, 10, QLatin1Char('0')),
                   QStringLiteral("台式计算机%1").arg(i % 50), QStringLiteral("台"), QStringLiteral("00001、办公室"), 1 + i % 3,
                   1000.25 + i % 5000, date, date, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("张三"),
                   QStringLiteral("在用"), QStringLiteral("0"), QStringLiteral("U%1").arg(i % 40), QStringLiteral("第一中学"),
                   QStringLiteral("联想"), QStringLiteral("ThinkCentre M%1").arg(i % 900), i % 4 ? QVariant() : QVariant(QStringLiteral("年度采购")),
                   QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('0')).toUpper()});
    }
    batch.finish();
}

// Every row and column of the table through sqlite3 itself, each text's bytes copied out as a
// client writing them anywhere copies them (into a buffer used again and again).
double rawRead(const db::Database &db)
{
    sqlite3 *h = handleOf(db);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "select * from apparatus", -1, &st, nullptr) != SQLITE_OK)
        die(sqlite3_errmsg(h));
    qint64 bytes = 0;
    std::vector<char> out(256 * 1024);
    size_t used = 0;
    const double s = timed([&] {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: bytes += sqlite3_column_int64(st, c) & 1; break;
                case SQLITE_FLOAT: bytes += sqlite3_column_double(st, c) > 0; break;
                case SQLITE_NULL: break;
                default: {
                    const void *text = sqlite3_column_blob(st, c);
                    const size_t size = size_t(sqlite3_column_bytes(st, c));
                    if (used + size > out.size())
                        used = 0;
                    if (size > 0 && size <= out.size()) {
                        std::memcpy(out.data() + used, text, size);
                        used += size;
                    }
                    bytes += qint64(size);
                    break;
                }
                }
            }
        }
    });
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(out.data());
    return s;
}

// The same rows inserted with one prepared statement in one transaction.
double rawInsert(const db::Database &from, const db::Database &to)
{
    sqlite3 *src = handleOf(from);
    sqlite3 *dst = handleOf(to);
    sqlite3_exec(dst, "delete from apparatus", nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(src, "select * from apparatus", -1, &read, nullptr);
    const int n = sqlite3_column_count(read);
    std::string sql = "insert into apparatus values (";
    for (int c = 0; c < n; ++c)
        sql += c ? ",?" : "?";
    sql += ")";
    sqlite3_stmt *write = nullptr;
    if (sqlite3_prepare_v2(dst, sql.c_str(), -1, &write, nullptr) != SQLITE_OK)
        die(sqlite3_errmsg(dst));
    // the rows are read first, so that only the insert is timed
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<int>> types;
    while (sqlite3_step(read) == SQLITE_ROW) {
        rows.emplace_back();
        types.emplace_back();
        for (int c = 0; c < n; ++c) {
            types.back().push_back(sqlite3_column_type(read, c));
            const unsigned char *t = sqlite3_column_text(read, c);
            rows.back().emplace_back(t ? reinterpret_cast<const char *>(t) : "");
        }
    }
    sqlite3_finalize(read);
    const double s = timed([&] {
        sqlite3_exec(dst, "begin", nullptr, nullptr, nullptr);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < n; ++c) {
                if (types[r][c] == SQLITE_NULL)
                    sqlite3_bind_null(write, c + 1);
                else if (types[r][c] == SQLITE_INTEGER)
                    sqlite3_bind_int64(write, c + 1, std::atoll(rows[r][c].c_str()));
                else if (types[r][c] == SQLITE_FLOAT)
                    sqlite3_bind_double(write, c + 1, std::atof(rows[r][c].c_str()));
                else
                    sqlite3_bind_text(write, c + 1, rows[r][c].c_str(), int(rows[r][c].size()), SQLITE_STATIC);
            }
            if (sqlite3_step(write) != SQLITE_DONE)
                die(sqlite3_errmsg(dst));
            sqlite3_reset(write);
        }
        sqlite3_exec(dst, "commit", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(write);
    return s;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        die("cannot read " + path.toStdString());
    return f.readAll();
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        g_rows = std::atoi(argv[1]);
    QTemporaryDir dir;
    equipment::DeclareEquipmentTables(db::SchemaRegistry::instance());
    const db::Database source = openDb(dir.filePath(QStringLiteral("source.db")));
    const db::Database target = openDb(dir.filePath(QStringLiteral("target.db")));
    seed(source);

    const QString packed = dir.filePath(QStringLiteral("apparatus.dat"));
    const QString plainFile = dir.filePath(QStringLiteral("plain.dat"));
    {
        transfer::BackupRequest plain;
        plain.fileName = plainFile;
        plain.compress = false;
        plain.tables = {{QStringLiteral("apparatus"), {}, {}}};
        transfer::DbBackup(source).backup(plain);
        // and the compressed file the restore reads, also when only the restore runs
        plain.fileName = packed;
        plain.compress = true;
        transfer::DbBackup(source).backup(plain);
    }
    // the body of the plain file: what zlib alone compresses
    const QByteArray plainBytes = readFile(plainFile);
    const QByteArray body = plainBytes.mid(40, plainBytes.size() - 44);
    QByteArray deflated(qsizetype(compressBound(uLong(body.size()))), '\0');

    bench::RunTimes runs;   // every run of each side
    bench::registerGroup("write", {
        {"engine_write", [&] {
             transfer::BackupRequest r;
             r.fileName = packed;
             r.tables = {{QStringLiteral("apparatus"), {}, {}}};
             return timed([&] { transfer::DbBackup(source).backup(r); });
         }},
        {"raw_read", [&] { return rawRead(source); }},
        {"zlib_deflate", [&] {
             return timed([&] {
                 uLongf size = uLongf(deflated.size());
                 if (compress2(reinterpret_cast<Bytef *>(deflated.data()), &size,
                               reinterpret_cast<const Bytef *>(body.constData()), uLong(body.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
                     die("compress2");
             });
         }},
    }, kRuns, runs);
    bench::registerGroup("restore", {
        {"engine_restore", [&] {
             transfer::RestoreRequest r;
             r.fileName = packed;
             r.allowedTables = {QStringLiteral("apparatus")};
             r.loadInfoFile = dir.filePath(QStringLiteral("none.ini"));
             // into the same empty table the plain insert fills: the old rows go before the clock
             // starts, as the plain side's do
             target.execRaw(QStringLiteral("delete from apparatus"));
             return timed([&] { transfer::DbBackup(target).restore(r); });
         }},
        {"raw_insert", [&] { return rawInsert(source, target); }},
        {"zlib_inflate", [&] {
             uLongf size = uLongf(deflated.size());
             compress2(reinterpret_cast<Bytef *>(deflated.data()), &size, reinterpret_cast<const Bytef *>(body.constData()),
                       uLong(body.size()), Z_DEFAULT_COMPRESSION);
             QByteArray out(body.size(), '\0');
             return timed([&] {
                 uLongf outSize = uLongf(out.size());
                 if (uncompress(reinterpret_cast<Bytef *>(out.data()), &outSize, reinterpret_cast<const Bytef *>(deflated.constData()),
                                size) != Z_OK)
                     die("uncompress");
             });
         }},
    }, kRuns, runs);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("%d rows; body %.1f MB, file %.1f MB\n", g_rows, body.size() / 1e6, readFile(packed).size() / 1e6);
    bench::SumOfRuns(runs, "raw_read_deflate", {"raw_read", "zlib_deflate"});
    bench::SumOfRuns(runs, "raw_insert_inflate", {"raw_insert", "zlib_inflate"});
    bench::PrintComparison(runs, "write", "upload write beside the plain read and zlib", "engine_write", "raw_read_deflate",
                           "engine", "read+zlib");
    bench::PrintComparison(runs, "restore", "restore beside the plain insert and zlib", "engine_restore", "raw_insert_inflate",
                           "engine", "insert+zlib");
    return 0;
}

}  // namespace bench_transfer
