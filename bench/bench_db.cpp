// The database layer beside the engines' own C interfaces, on the card table (apparatus):
//   - 100,000 cards inserted: one execute() per row in one transaction, and a batch insert,
//     against the careful client (RawClient.h): a prepared insert bound by type and stepped in one
//     transaction (SQLite: sqlite3_bind/step/reset; PostgreSQL: PQprepare + one execution a row),
//     and on PostgreSQL also against the same executions pipelined and against COPY;
//   - the class statistic (cards and value per asset class) over 1,000,000 cards through rows(),
//     against a loop over the engine's result; and the same for 50 of the 1,000 units.
// SQLite always (a file in a temporary folder); PostgreSQL as well when TEST_PG_CONNINFO is set
// (two schemas of their own, dropped at the end). The sides of a comparison run in turns, and
// each side runs five times; every pair prints its runs and ends with "ratio <name> <median>".
//
//   build/bench/quorin_bench db [--benchmark_filter=...] [insert_rows [statistic_cards]]
#include <benchmark/benchmark.h>

#include "BenchEngines.h"
#include "BenchTurns.h"
#include "RawClient.h"

#include <chrono>

#include <QCoreApplication>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "assets/equipment/logic/EquipmentTables.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"

namespace bench_db {

using namespace quorin;
using bench::Side;
using bench::timed;

namespace {

// Default size of the insert side; the first positional argument replaces it in run(). It must
// have its final value before cards() is first called, because the cards are built once from it
// and checkCount() compares the table with it.
int g_insertRows = 100000;
int g_statCards = 1000000;
constexpr int kUnits = 1000;
// Has to divide kUnits evenly, so that filterUnits() can pick its units at equal steps: 1000 / 50
// = 20.
constexpr int kFilterUnits = 50;
constexpr int kStatisticRuns = 7;

// Ends the process with status 1. Callers rely on it not returning: createApparatus(), for one,
// dereferences its table pointer right after the check.
[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "bench_db: %s\n", what.c_str());
    std::exit(1);
}

// ---------------------------------------------------------------- the cards

const QStringList kColumns = {"fixtureno", "classifyno", "name", "units", "office", "num", "price", "optiondate",
                              "class11", "class6", "username", "state", "dwbm", "dwname", "factory", "abstract"};
// Pads the number to four digits, so 7 becomes U0007. The fills of the statistic tables build dwbm
// in the same form in SQL; if the two differed, the unit filter would find no cards.
QString unitCode(int unit) { return QStringLiteral("U%1").arg(unit, 4, 10, QLatin1Char('0')); }

// One card as feature code holds it (values), and as a C program would hand it to the engine.
struct Card {
    // In the order of kColumns, since the insert statements and the batch match values to columns
    // by position.
    QVariantList values;
    bench::raw::Values typed;   // the values by their type, text in UTF-8
};

// Derives every field from the card's index, so each run and each engine inserts the same rows.
// Both forms of a card are made here, which keeps the conversion to typed values out of the raw
// sides' figures.
std::vector<Card> makeCards(int n)
{
    std::vector<Card> cards(n);
    for (int i = 0; i < n; ++i) {
        Card &c = cards[i];
        const long long num = 1 + i % 5;
        // Steps of 12.5 have an exact binary form, so prices carry no rounding. Card 0 costs
        // 1000.0, card 996 costs 13450.0, and card 997 starts again at 1000.0.
        const double price = 1000.0 + (i % 997) * 12.5;
        // Sixteen values for the sixteen names in kColumns; a column added there needs its value
        // at the same place here.
        c.values = {QStringLiteral("ZC%1").arg(i, 8, 10, QLatin1Char('0')),
                    QStringLiteral("0%1").arg(3010000 + i % 500),
                    QStringLiteral("台式计算机%1").arg(i % 300),
                    QStringLiteral("台"),
                    QStringLiteral("办公室%1").arg(i % 40),
                    num,
                    price,
                    QStringLiteral("2024-03-15"),
                    QString::number(1 + i % 11),
                    QString::number(1 + i % 6),
                    QStringLiteral("张三"),
                    QStringLiteral("在用"),
                    unitCode(i % kUnits),
                    QStringLiteral("单位%1").arg(i % kUnits),
                    QStringLiteral("联想"),
                    QStringLiteral("采购入库")};
        for (const QVariant &v : c.values)
            c.typed.push_back(bench::raw::Value::of(v));
    }
    return cards;
}

// Built on the first call and kept for the life of the process; a later change of g_insertRows has
// no effect on it.
std::vector<Card> &cards()
{
    static std::vector<Card> instance = makeCards(g_insertRows);
    return instance;
}

// Takes units at equal distances over the whole range: U0000, U0020, U0040 and so on up to U0980.
QStringList filterUnits()
{
    QStringList units;
    for (int k = 0; k < kFilterUnits; ++k)
        units << unitCode(k * (kUnits / kFilterUnits));
    return units;
}

// The same codes as filterUnits(), as variants for the layer's bound parameters.
QVariantList filterValues()
{
    QVariantList values;
    for (const QString &u : filterUnits())
        values << u;
    return values;
}

// Placeholders for n values: for n = 3, "?,?,?" or, numbered, "$1,$2,$3". The layer is given the
// "?" form on both engines, while the raw PostgreSQL statements need the numbered form that libpq
// expects.
QString marks(int n, bool numbered)
{
    QStringList m;
    for (int i = 1; i <= n; ++i)
        m << (numbered ? QStringLiteral("$%1").arg(i) : QStringLiteral("?"));
    return m.join(QLatin1Char(','));
}

// Uses kColumns during static initialisation, which works because kColumns is defined earlier in
// this same source file. Moving it above that definition would build the statement from an
// unconstructed list.
const QString kInsert = QStringLiteral("insert into apparatus (%1) values (%2)").arg(kColumns.join(QLatin1Char(',')), marks(kColumns.size(), false));
const QString kStatistic = QStringLiteral("select class11, count(*) as cards, sum(price) as total from apparatus group by class11 order by class11");
QString filteredStatistic(bool numbered)
{
    return QStringLiteral("select class11, count(*) as cards, sum(price) as total from apparatus where dwbm in (%1) "
                          "group by class11 order by class11")
        .arg(marks(kFilterUnits, numbered));
}

// What a statistic row is read into on the raw side.
struct ClassRow {
    // The fields stand in the order of the statistic's select list; sqliteRows() and pgRows() fill
    // them by position.
    std::string class11;
    long long cards;
    double total;
};

// ---------------------------------------------------------------- figures

bench::RunTimes g_runs;   // seconds, every run of each figure


// ---------------------------------------------------------------- engines

void createApparatus(const db::Database &db)
{
    // The table comes from the program's schema registry, so its columns and indexes are the
    // declared ones. The declarations must therefore be registered before an engine is opened, as
    // run() does. The indexes are created while the table is empty, so every insert figure
    // includes keeping them up to date.
    const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    const db::TableDef *table = registry.find(QStringLiteral("apparatus"));
    if (!table)
        die("the card table is not declared");
    db.execRaw(registry.createStatement(*table, db.dialect()));
    for (const db::IndexDef &index : table->indexes)
        db.execRaw(QStringLiteral("create index %1 on apparatus (%2)").arg(index.name, index.columns.join(QLatin1Char(','))));
}

// One database engine with its layer connections and its raw counterparts. The closures stored
// here and the registered sides keep the Engine's address, so it is allocated on the heap, stays
// in place, and is deleted after the benchmarks have run.
struct Engine {
    std::string name;   // "sqlite" or "pg"
    // Kept apart from the statistic's database, because every insert side empties its table before
    // it runs.
    db::Database ins;    // empty card table for the inserts
    db::Database stat;   // the statistic's cards
    std::function<double()> rawInsert;
    // An empty function means that the engine has no such side; registerInserts() tests for that
    // before adding it.
    std::function<double()> rawPipeline;   // PostgreSQL only
    std::function<double()> rawCopy;       // PostgreSQL only
    std::function<double(std::vector<ClassRow> &)> rawStatistic;
    std::function<double(std::vector<ClassRow> &)> rawFiltered;
    // Releases what outlives the Engine's own members; it stays empty for SQLite. run() copies it
    // out before deleting the Engine and calls the copy afterwards.
    std::function<void()> cleanup;
    int insertRuns = 5;
    std::vector<int> watched;   // the server's processes watched (bench::ServerProcessors)
};

// Guards against a fast figure that comes from missing rows: any count other than the expected one
// ends the whole benchmark.
void checkCount(const db::Database &db, int expected, const char *what)
{
    const int n = db.scalar(QStringLiteral("select count(*) from apparatus")).toInt();
    if (n != expected)
        die(std::string(what) + ": " + std::to_string(n) + " cards instead of " + std::to_string(expected));
}

// --- SQLite

sqlite3 *sqliteHandle(const db::Database &db)
{
    // The driver's variant holds a sqlite3 pointer, and constData() gives the address of that
    // pointer, hence the extra dereference. The connection still belongs to the driver and must
    // not be closed through this handle. Raw work thus runs on the very connection the layer uses,
    // with the same settings.
    const QVariant handle = db.qdb().driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Three codes count as success: OK from prepare and bind, ROW and DONE from step.
void sqliteOk(sqlite3 *h, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        die(std::string(what) + ": " + sqlite3_errmsg(h));
}

// Reads until SQLite gives no further row; the caller keeps ownership of the statement and
// finalizes it. The class text is copied into a string at once, because SQLite's pointer is valid
// only until the next step. registerStatistics() checks the number of groups and the sum of the
// cards afterwards.
std::vector<ClassRow> sqliteRows(sqlite3_stmt *stmt)
{
    std::vector<ClassRow> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), sqlite3_column_int64(stmt, 1),
                        sqlite3_column_double(stmt, 2)});
    return rows;
}

// Opens two files in the given folder, creates the card table in both and fills the statistic's
// one, then stores the raw sides as closures. Nothing here is timed, and the caller owns the
// returned Engine.
Engine *openSqlite(const QString &dir)
{
    auto *e = new Engine;
    e->name = "sqlite";
    for (auto [db, file] : {std::pair{&e->ins, "insert.db"}, std::pair{&e->stat, "statistic.db"}}) {
        db::ConnectionConfig config;
        config.database = dir + QLatin1Char('/') + QLatin1String(file);
        *db = db::Database::open(config);
        createApparatus(*db);
    }
    std::printf("sqlite: filling %d cards...\n", g_statCards);
    std::fflush(stdout);
    // The recursion starts at 0 and stops at g_statCards - 1, which makes exactly g_statCards
    // rows. The two arg() calls replace the lowest markers, %1 and %2; the %08d and %04d inside
    // printf count as higher markers and reach SQLite untouched. The class numbers are cast to
    // text, as makeCards() writes them.
    e->stat.execRaw(QStringLiteral(
                        "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                        "insert into apparatus (fixtureno, classifyno, name, num, price, optiondate, class11, class6, state, dwbm, dwname) "
                        "select printf('ZC%08d', i), '0' || (3010000 + i % 500), '台式计算机' || (i % 300), 1 + i % 5, "
                        "1000.0 + (i % 997) * 12.5, '2024-03-15', cast(1 + i % 11 as text), cast(1 + i % 6 as text), '在用', "
                        "printf('U%04d', i % %2), '单位' || (i % %2) from n")
                        .arg(g_statCards - 1)
                        .arg(kUnits));
    // Gathers the planner's statistics after the fill. Both sides of the statistic query this same
    // connection, so they plan from the same information.
    e->stat.execRaw(QStringLiteral("analyze"));

    // The client and the UTF-8 statement are made before the clock starts; begin, the rows and the
    // commit lie inside it, as they do on the layer's side.
    e->rawInsert = [e] {
        bench::raw::Sqlite client(sqliteHandle(e->ins));
        const std::string sql = kInsert.toStdString();
        return timed([&] {
            client.command("begin");
            for (const Card &c : cards())
                client.run(sql, c.typed);
            client.command("commit");
        });
    };
    // Prepares and finalizes the statement on every run, so that cost is part of the raw figure.
    e->rawStatistic = [e](std::vector<ClassRow> &out) {
        sqlite3 *h = sqliteHandle(e->stat);
        return timed([&] {
            sqlite3_stmt *stmt = nullptr;
            sqliteOk(h, sqlite3_prepare_v2(h, kStatistic.toUtf8().constData(), -1, &stmt, nullptr), "prepare");
            out = sqliteRows(stmt);
            sqlite3_finalize(stmt);
        });
    };
    e->rawFiltered = [e](std::vector<ClassRow> &out) {
        sqlite3 *h = sqliteHandle(e->stat);
        // Held outside the timed part and alive until the statement is finalized: the values are
        // bound with SQLITE_STATIC, which tells SQLite not to copy them.
        std::vector<std::string> units;
        for (const QString &u : filterUnits())
            units.push_back(u.toStdString());
        return timed([&] {
            sqlite3_stmt *stmt = nullptr;
            sqliteOk(h, sqlite3_prepare_v2(h, filteredStatistic(false).toUtf8().constData(), -1, &stmt, nullptr), "prepare");
            // Parameters count from 1 while the vector counts from 0.
            for (int i = 0; i < kFilterUnits; ++i)
                sqlite3_bind_text(stmt, i + 1, units[i].data(), int(units[i].size()), SQLITE_STATIC);
            out = sqliteRows(stmt);
            sqlite3_finalize(stmt);
        });
    };
    return e;
}

// --- PostgreSQL

// A connection of the raw side, in the session the program's connections run in.
PGconn *pgConnect(Engine *e, const QString &conninfo, const QString &schema)
{
    // Adds a slot to the watched list and passes its address to be filled in. The address holds
    // only until the list grows again, which the next call may cause.
    return bench::ConnectLikeTheProgram("bench_db", conninfo, schema, &e->watched.emplace_back());
}

// Takes ownership of the result and clears it after copying the rows. It expects text format,
// since the count and the sum are parsed from strings.
std::vector<ClassRow> pgRows(PGconn *c, PGresult *r)
{
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        die(std::string("statistic: ") + PQerrorMessage(c));
    std::vector<ClassRow> rows;
    for (int i = 0; i < PQntuples(r); ++i)
        rows.push_back({PQgetvalue(r, i, 0), std::strtoll(PQgetvalue(r, i, 1), nullptr, 10), std::strtod(PQgetvalue(r, i, 2), nullptr)});
    PQclear(r);
    return rows;
}

// Creates two schemas, fills the statistic's one, and opens two connections for the layer and two
// for the raw side. The schemas come first, because the later connections name them in their
// configuration.
Engine *openPostgres(const QString &conninfo)
{
    auto *e = new Engine;
    e->name = "pg";

    const db::ConnectionConfig base = db::parseConnInfo(conninfo);
    // Id128 writes the UUID as plain hexadecimal digits without braces or dashes, so the schema
    // names need no quoting, and separate runs do not collide.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString insSchema = QStringLiteral("bench_ins_") + tag, statSchema = QStringLiteral("bench_stat_") + tag;
    {
        db::Database admin = db::Database::open(base);
        admin.execRaw(QStringLiteral("create schema ") + insSchema);
        admin.execRaw(QStringLiteral("create schema ") + statSchema);
    }
    // Captures the settings by value and opens a new connection when called, because the Engine's
    // own connections are gone by then.
    e->cleanup = [base, insSchema, statSchema] {
        db::Database admin = db::Database::open(base);
        admin.execRaw(QStringLiteral("drop schema %1 cascade").arg(insSchema));
        admin.execRaw(QStringLiteral("drop schema %1 cascade").arg(statSchema));
    };
    db::ConnectionConfig insConfig = base, statConfig = base;
    insConfig.schema = insSchema;
    statConfig.schema = statSchema;
    e->ins = db::Database::open(insConfig);
    createApparatus(e->ins);
    std::printf("pg: filling %d cards...\n", g_statCards);
    std::fflush(stdout);
    // Filled through a connection of its own: the server process that wrote a million rows is
    // slower at reading them afterwards than a fresh one, which would fall on one side only.
    db::Database filler = db::Database::open(statConfig);
    createApparatus(filler);
    // Follows the same formulas as the SQLite fill, so both engines summarise the same cards.
    // generate_series includes both ends, hence g_statCards - 1. One arg() call replaces both
    // places where %2 stands.
    filler.execRaw(QStringLiteral(
                        "insert into apparatus (fixtureno, classifyno, name, num, price, optiondate, class11, class6, state, dwbm, dwname) "
                        "select 'ZC' || lpad(i::text, 8, '0'), '0' || (3010000 + i % 500), '台式计算机' || (i % 300), 1 + i % 5, "
                        "1000.0 + (i % 997) * 12.5, '2024-03-15', (1 + i % 11)::text, (1 + i % 6)::text, '在用', "
                        "'U' || lpad((i % %2)::text, 4, '0'), '单位' || (i % %2) from generate_series(0, %1) as i")
                        .arg(g_statCards - 1)
                        .arg(kUnits));
    // settle the new rows (hint bits, visibility map) before anything is timed
    filler.execRaw(QStringLiteral("vacuum analyze apparatus"));
    filler.close();
    e->stat = db::Database::open(statConfig);

    // The callback reads the Engine's two layer connections whenever it is asked, so it must be
    // unwatched before the Engine is deleted.
    e->watched.push_back(bench::ServerProcessors::instance().watch([e] {
        std::vector<int> pids = bench::ProgramBackend(e->ins);
        for (int pid : bench::ProgramBackend(e->stat))
            pids.push_back(pid);
        return pids;
    }));
    PGconn *ins = pgConnect(e, conninfo, insSchema);
    PGconn *stat = pgConnect(e, conninfo, statSchema);
    // Copied because e->cleanup is replaced next; the new function closes the raw connections and
    // then calls this copy, which drops the schemas.
    const auto previous = e->cleanup;
    e->cleanup = [ins, stat, previous] {
        PQfinish(ins);
        PQfinish(stat);
        previous();
    };
    // Shared by the three insert closures, which therefore use one client on one connection. A
    // std::function needs a copyable closure, which a unique_ptr capture would prevent.
    auto client = std::make_shared<bench::raw::Postgres>(ins);
    const std::string insert = QStringLiteral("insert into apparatus (%1) values (%2)")
                                   .arg(kColumns.join(QLatin1Char(',')), marks(kColumns.size(), true))
                                   .toStdString();
    e->rawInsert = [client, insert] {
        return timed([&] {
            client->command("begin");
            for (const Card &c : cards())
                client->run(insert, c.typed);
            client->command("commit");
        });
    };
    // The client asks for one row at a time until the callback returns false. Copying each card's
    // values into the client's buffer is part of the figure.
    e->rawPipeline = [client, insert] {
        return timed([&] {
            client->command("begin");
            size_t next = 0;
            client->pipeline(insert, [&](bench::raw::Values &values) {
                if (next == cards().size())
                    return false;
                values = cards()[next++].typed;
                return true;
            });
            client->command("commit");
        });
    };
    // No begin or commit is sent: outside a transaction block, PostgreSQL runs the COPY as a
    // transaction of its own.
    e->rawCopy = [client] {
        return timed([&] {
            size_t next = 0;
            client->copy(QStringLiteral("copy apparatus (%1) from stdin").arg(kColumns.join(QLatin1Char(','))).toStdString(),
                         [&](std::string &block) {
                             if (next == cards().size())
                                 return false;
                             const Card &c = cards()[next++];
                             // COPY's text format puts a tab between columns and a newline after
                             // each row, so sixteen values take fifteen tabs.
                             for (size_t i = 0; i < c.typed.size(); ++i) {
                                 if (i > 0)
                                     block += '\t';
                                 bench::raw::Postgres::appendCopyValue(block, c.typed[i]);
                             }
                             block += '\n';
                             return true;
                         });
        });
    };
    // Sends the statement as text on every run, so the server parses and plans it within the
    // figure.
    e->rawStatistic = [stat](std::vector<ClassRow> &out) {
        return timed([&] { out = pgRows(stat, PQexec(stat, kStatistic.toUtf8().constData())); });
    };
    // prepared once, as the layer keeps its statement
    PGresult *prepared = PQprepare(stat, "filtered", filteredStatistic(true).toUtf8().constData(), kFilterUnits, nullptr);
    // The prepared statement belongs to this one connection, so rawFiltered has to execute it on
    // the same one. No parameter types were given; the server infers them from the comparison with
    // dwbm.
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
        die(std::string("prepare: ") + PQerrorMessage(stat));
    PQclear(prepared);
    e->rawFiltered = [stat](std::vector<ClassRow> &out) {
        std::vector<std::string> units;
        for (const QString &u : filterUnits())
            units.push_back(u.toStdString());
        // These pointers refer into the strings of units, which must stay unchanged until the
        // execution returns. Passing null for lengths and formats means null-terminated text, and
        // the final 0 asks for text results, as pgRows() needs.
        std::vector<const char *> values;
        for (const std::string &u : units)
            values.push_back(u.c_str());
        return timed([&] { out = pgRows(stat, PQexecPrepared(stat, "filtered", kFilterUnits, values.data(), nullptr, nullptr, 0)); });
    };
    return e;
}

// ---------------------------------------------------------------- the benchmarks

std::vector<Engine *> g_engines;

// TRUNCATE leaves no dead rows behind for the next side on PostgreSQL; SQLite has no such
// statement, so its rows are deleted.
void emptyTable(const Engine &e)
{
    e.ins.execRaw(e.name == "pg" ? QStringLiteral("truncate apparatus") : QStringLiteral("delete from apparatus"));
}


void registerInserts(Engine *e)
{
    const std::string p = e->name + "_insert_";
    // each side starts from an empty table and checks what it wrote, outside the figure
    const auto side = [e](const std::string &name, std::function<double()> run) {
        // Captures the name and the function by value, because the side runs long after
        // registerInserts() has returned.
        return Side{name, [e, name, run] {
                        emptyTable(*e);
                        const double seconds = run();
                        checkCount(e->ins, g_insertRows, name.c_str());
                        return seconds;
                    }};
    };
    std::vector<Side> sides = {
        side(p + "layer_statement",
             [e] {
                 return timed([&] {
                     // Without this transaction every execute() would commit by itself, and the
                     // raw side's single commit would be no fair comparison.
                     db::Transaction tx(e->ins);
                     for (const Card &c : cards())
                         e->ins.execute(kInsert, c.values);
                     tx.commit();
                 });
             }),
        side(p + "layer_batch",
             [e] {
                 return timed([&] {
                     db::BatchInsert batch = e->ins.batchInsert(QStringLiteral("apparatus"), kColumns);
                     for (const Card &c : cards())
                         batch.add(c.values);
                     // Inside the figure, so that completing the batch is counted too.
                     batch.finish();
                 });
             }),
        side(p + "raw_prepared", e->rawInsert),
    };
    if (e->rawPipeline)
        sides.push_back(side(p + "raw_pipeline", e->rawPipeline));
    if (e->rawCopy)
        sides.push_back(side(p + "raw_copy", e->rawCopy));
    bench::registerGroup(e->name + "_insert", sides, e->insertRuns, g_runs);
}

long long cardsIn(const std::vector<ClassRow> &rows)
{
    long long n = 0;
    for (const ClassRow &r : rows)
        n += r.cards;
    return n;
}

// The layer's form of the same sum. A missing "cards" column would count as 0 and so fail the
// caller's check.
long long cardsIn(const QList<QVariantMap> &rows)
{
    long long n = 0;
    for (const QVariantMap &r : rows)
        n += r.value(QStringLiteral("cards")).toLongLong();
    return n;
}

// Registers two pairs, the statistic over all units and over the fifty, each with a layer side and
// a raw side. Both sides check their result after the clock has stopped.
void registerStatistics(Engine *e)
{
    const std::string p = e->name + "_class_statistic";
    // Units hold equal shares when the number of cards is a multiple of 1000: 1,000,000 * 50 /
    // 1000 = 50,000. The cast comes before the multiplication, which would overflow an int from
    // about 43 million cards.
    const long long filteredCards = (long long)g_statCards * kFilterUnits / kUnits;
    const struct {
        std::string name;
        QString sql;
        QVariantList params;
        std::function<double(std::vector<ClassRow> &)> raw;
        long long cards;
    } pairs[] = {
        {p, kStatistic, {}, e->rawStatistic, g_statCards},
        {p + "_50_units", filteredStatistic(false), filterValues(), e->rawFiltered, filteredCards},
    };
    // The closures copy the pair, since this array is gone by the time the benchmarks run.
    for (const auto &pair : pairs) {
        const std::string layerName = pair.name + "_layer", rawName = pair.name + "_raw";
        bench::registerGroup(pair.name,
                      {Side{layerName,
                            [e, pair, layerName] {
                                QList<QVariantMap> rows;
                                const double seconds = timed([&] { rows = e->stat.rows(pair.sql, pair.params); });
                                // Classes run from 1 to 11 by i % 11. The filtered units lie 20
                                // apart, and 20 shares no factor with 11, so the fifty units still
                                // cover all eleven classes, even with the minimum of 1000 cards.
                                if (rows.size() != 11 || cardsIn(rows) != pair.cards)
                                    die(layerName + ": wrong result");
                                return seconds;
                            }},
                       Side{rawName,
                            [pair, rawName] {
                                std::vector<ClassRow> rows;
                                const double seconds = pair.raw(rows);
                                if (rows.size() != 11 || cardsIn(rows) != pair.cards)
                                    die(rawName + ": wrong result");
                                return seconds;
                            }}},
                      kStatisticRuns, g_runs);
    }
}

void report(const std::string &ratio, const char *what, const std::string &layer, const std::string &raw, const char *rawWhat)
{
    bench::PrintComparison(g_runs, ratio, what, layer, raw, "layer", rawWhat);
}

}  // namespace

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Removes the library's own flags from argv, which leaves the two sizes as positional
    // arguments.
    benchmark::Initialize(&argc, argv);
    // Text that is not a number converts to 0 and is raised to 1.
    if (argc > 1)
        g_insertRows = qMax(1, QByteArray(argv[1]).toInt());
    // At least one card for each unit, so that every filtered unit exists.
    if (argc > 2)
        g_statCards = qMax(kUnits, QByteArray(argv[2]).toInt());
    // Both declarations must come before the engines are opened, because createApparatus() looks
    // the card table up in the registry.
    schema::registerSharedSchema();
    // the card table (apparatus) is the equipment's own
    equipment::DeclareEquipmentTables(db::SchemaRegistry::instance());

    // Holds the SQLite files and removes them when run() returns, which is after the engines have
    // been deleted below.
    QTemporaryDir dir;
    g_engines.push_back(openSqlite(dir.path()));
    const QString conninfo = qEnvironmentVariable("TEST_PG_CONNINFO");
    if (!conninfo.isEmpty())
        g_engines.push_back(openPostgres(conninfo));
    else
        std::printf("TEST_PG_CONNINFO is not set: PostgreSQL left out\n");
    std::printf("preparing %d cards to insert...\n", g_insertRows);
    std::fflush(stdout);
    // Builds the cards now; otherwise the first insert side would pay for it inside its figure.
    cards();

    for (Engine *e : g_engines) {
        registerInserts(e);
        registerStatistics(e);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d cards inserted, statistic over %d cards (every run, and the median)\n", g_insertRows, g_statCards);
    for (Engine *e : g_engines) {
        // The names below must match those given at registration, such as
        // sqlite_insert_layer_batch, since the recorded runs are looked up by name.
        const std::string n = e->name;
        report(n + "_insert_statement", (n + ": insert, execute() per row in one transaction").c_str(), n + "_insert_layer_statement",
               n + "_insert_raw_prepared", "raw prepared insert");
        report(n + "_insert_batch", (n + ": insert, batch").c_str(), n + "_insert_layer_batch", n + "_insert_raw_prepared",
               "raw prepared insert");
        report(n + "_insert_batch_vs_copy", (n + ": insert, batch").c_str(), n + "_insert_layer_batch", n + "_insert_raw_copy",
               "raw COPY");
        report(n + "_insert_statement_vs_pipeline", (n + ": insert, execute() per row in one transaction").c_str(),
               n + "_insert_layer_statement", n + "_insert_raw_pipeline", "raw pipelined insert");
        report(n + "_class_statistic", (n + ": class statistic, all units").c_str(), n + "_class_statistic_layer",
               n + "_class_statistic_raw", "raw result loop");
        report(n + "_class_statistic_50_units", (n + ": class statistic, 50 of 1000 units").c_str(),
               n + "_class_statistic_50_units_layer", n + "_class_statistic_50_units_raw", "raw result loop");
    }
    for (Engine *e : g_engines) {
        // Comes before the delete because the watching callback still uses the Engine.
        for (int source : e->watched)
            bench::ServerProcessors::instance().unwatch(source);
        // Copied out because the original is destroyed together with the Engine.
        const std::function<void()> cleanup = e->cleanup;
        delete e;   // the connections close before their schemas go
        if (cleanup)
            cleanup();
    }
    return 0;
}

}  // namespace bench_db
