#pragma once
// What the benchmarks of the logic beside the raw engine share: a database of the program's schema
// on SQLite (a file in a folder) and on PostgreSQL (a schema of its own, dropped at the end), each
// filled by the benchmark, and a runner of statements on the careful client (RawClient.h): the
// statements as the system writes them, translated once by the dialect, each prepared once (on
// PostgreSQL a named statement the server plans once), values bound by their type, inside one
// transaction, every row read as it arrives. Capture() takes the statements a command of the
// program runs, for a raw side that replays them: the least time the program's own work takes.

#include <QCoreApplication>
#include <QString>
#include <QSqlDriver>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "core/data/ScratchRuns.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "BenchTurns.h"
#include "RawClient.h"

namespace quorin::bench {

[[noreturn]] inline void die(const char *program, const std::string &what)
{
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    std::exit(1);
}

// A statement in the system's idiom and its values.
struct Statement {
    QString sql;
    QVariantList params;
};

struct RawStatement {
    std::string sql;   // the engine's text
    raw::Values params;
    // the values that are a scratch run's id (CaptureRun): the run's own (true) or the one it
    // replaces (false)
    std::vector<std::pair<size_t, bool>> runIds;
    // Many rows of one table (BulkRows): `sql` is the insert of one row, each of `rows` its values;
    // on PostgreSQL they go through `copy` (COPY ... FROM STDIN) instead.
    std::vector<raw::Values> rows;
    std::string copy;
    raw::Sending sending = raw::Sending::Kept;   // on PostgreSQL, as the program sent it (Capture)
    std::vector<size_t> rowRunIds;                // the columns of `rows` that hold a scratch run's id
};

// The rows of a table written as a careful client writes many: an insert prepared once and run
// for each row (SQLite), COPY (PostgreSQL). Every row gives a value for each of the columns.
inline RawStatement BulkRows(bool pg, const QString &table, const QStringList &columns, std::vector<raw::Values> rows)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << (pg ? QStringLiteral("$%1").arg(i + 1) : QStringLiteral("?"));
    const QString list = columns.join(QLatin1Char(','));
    RawStatement s;
    s.sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, list, marks.join(QLatin1Char(','))).toStdString();
    s.copy = QStringLiteral("copy %1 (%2) from stdin").arg(table, list).toStdString();
    s.rows = std::move(rows);
    return s;
}


// The values of a replayed statement in the replay's n-th run. Each run writes under a run id of
// its own and replaces the run before it, as the program's runs do: a replay that wrote every
// run under one id would find the index entries of all its earlier runs' rows under that id,
// dead but not yet cleared, in each delete and insert.
inline const raw::Values &ReplayValues(const RawStatement &s, long long n, raw::Values &scratch)
{
    if (s.runIds.empty())
        return s.params;
    scratch = s.params;
    for (const auto &[at, own] : s.runIds)
        scratch[at].text = "replay" + std::to_string(own ? n : n - 1);
    return scratch;
}

// A row of a replayed bulk statement in the replay's n-th run: its run ids (rowRunIds) the run's
// own and the one before's, as ReplayValues gives them; as captured for a run number below 1.
inline const raw::Values &ReplayRow(const RawStatement &s, const raw::Values &row, long long n, raw::Values &scratch)
{
    if (s.rowRunIds.empty() || n < 1)
        return row;
    scratch = row;
    for (size_t at : s.rowRunIds) {
        raw::Value &v = scratch[at];
        if (v.kind == raw::Value::Text && (v.text == "replay" || v.text == "replay-previous"))
            v.text = "replay" + std::to_string(v.text == "replay" ? n : n - 1);
    }
    return scratch;
}

namespace raw {

// Runs a statement of the replay's n-th run on the client (values: ReplayValues): a bulk statement
// row by row.
inline long long RunOn(Sqlite &c, const RawStatement &s, const Values &values, long long n = 0)
{
    if (s.rows.empty())
        return c.run(s.sql, values);
    Values scratch;
    for (const Values &row : s.rows)
        c.run(s.sql, ReplayRow(s, row, n, scratch));
    return 0;
}

// ... on PostgreSQL a bulk statement's rows through COPY.
inline long long RunOn(Postgres &c, const RawStatement &s, const Values &values, long long n = 0)
{
    if (s.rows.empty())
        return c.run(s.sql, values, {}, s.sending);
    size_t next = 0;
    Values scratch;
    c.copy(s.copy, [&](std::string &block) {
        if (next == s.rows.size())
            return false;
        const Values &row = ReplayRow(s, s.rows[next++], n, scratch);
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                block += '\t';
            Postgres::appendCopyValue(block, row[i]);
        }
        block += '\n';
        return true;
    });
    return 0;
}

}  // namespace raw

struct Engine {
    std::string name;   // "sqlite" or "pg"
    db::Database db;
    // Runs the statements in one transaction, reading every row of the selects; returns the
    // number of values read.
    std::function<long long(const std::vector<RawStatement> &)> raw;
    // Runs one statement on its own (no transaction of the runner's), handing each row to `sink`.
    std::function<long long(const RawStatement &, const raw::RowSink &)> rows;
    std::function<void()> cleanup;
    std::function<void()> closeRaw;   // before the database closes
    std::vector<int> watched;         // the server's processes watched (ServerProcessors)
    QStringList scratchTables;        // the scratch tables of the runs captured (CaptureRun)
    // EXPLAIN (ANALYZE, BUFFERS) of each statement on PostgreSQL, EXPLAIN QUERY PLAN on SQLite, in a
    // transaction rolled back; the plan's lines of each.
    std::function<std::vector<std::vector<std::string>>(const std::vector<RawStatement> &)> explain;
    bool pg() const { return name == "pg"; }
};

// The text with its "?" marks numbered $1, $2 ... (outside literals).
inline QString NumberedMarks(const QString &sql)
{
    int n = 0;
    QString out;
    QChar quote;
    for (QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else {
            out += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
        }
    }
    return out;
}

// The statements in the engine's own text ($1, $2 ... on PostgreSQL).
inline std::vector<RawStatement> Translated(const db::Database &db, const std::vector<Statement> &statements, bool numbered)
{
    std::vector<RawStatement> out;
    for (const Statement &s : statements) {
        QString sql = db.dialect().translate(s.sql);
        if (numbered)
            sql = NumberedMarks(sql);
        RawStatement r{sql.toStdString(), {}};
        for (const QVariant &p : s.params)
            r.params.push_back(raw::Value::of(p));
        out.push_back(std::move(r));
    }
    return out;
}

// A database file in the folder with the registry's schema, filled by `fill`.
inline Engine *OpenSqlite(const char *, const QString &file, const std::function<void(const db::Database &, bool)> &fill)
{
    auto *e = new Engine;
    e->name = "sqlite";
    db::ConnectionConfig config;
    config.database = file;
    e->db = db::Database::open(config);
    db::SchemaRegistry::instance().createDatabase(e->db);
    fill(e->db, false);
    auto client = std::make_shared<std::unique_ptr<raw::Sqlite>>();
    // the client on the program's own connection, made at its first use
    const auto clientOf = [e, client]() -> raw::Sqlite & {
        if (!*client) {
            const QVariant handle = e->db.qdb().driver()->handle();
            *client = std::make_unique<raw::Sqlite>(*static_cast<sqlite3 *const *>(handle.constData()));
        }
        return **client;
    };
    auto replays = std::make_shared<long long>(0);
    e->raw = [clientOf, replays](const std::vector<RawStatement> &statements) {
        const long long n = ++*replays;
        raw::Values scratch;
        raw::Sqlite &c = clientOf();
        long long values = 0;
        c.command("begin");
        for (const RawStatement &s : statements)
            values += raw::RunOn(c, s, ReplayValues(s, n, scratch), n);
        c.command("commit");
        return values;
    };
    e->rows = [clientOf](const RawStatement &s, const raw::RowSink &sink) { return clientOf().run(s.sql, s.params, sink); };
    e->explain = [clientOf](const std::vector<RawStatement> &statements) {
        std::vector<std::vector<std::string>> plans;
        raw::Sqlite &c = clientOf();
        c.command("begin");
        for (const RawStatement &s : statements) {
            std::vector<std::string> &plan = plans.emplace_back();
            if (!s.rows.empty()) {
                raw::RunOn(c, s, s.params);
                continue;
            }
            // EXPLAIN QUERY PLAN's lines (its last column), then the statement itself for the ones after it
            c.run("explain query plan " + s.sql, s.params, [&](int columns, const char *const *row) {
                plan.emplace_back(row[columns - 1] ? row[columns - 1] : "");
            });
            c.run(s.sql, s.params);
        }
        c.command("rollback");
        return plans;
    };
    e->closeRaw = [client] { client->reset(); };
    return e;
}

inline void PgCommand(const char *program, PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        die(program, std::string(sql) + ": " + PQerrorMessage(c));
    PQclear(r);
}

// The backend of the program's own connection (none on another engine or once it is closed).
inline std::vector<int> ProgramBackend(const db::Database &db)
{
    if (!db.isValid() || db.engine() != db::Engine::PostgreSQL || !db.qdb().driver())
        return {};
    const QVariant handle = db.qdb().driver()->handle();
    if (!handle.isValid())
        return {};
    return {PQbackendPID(*static_cast<PGconn *const *>(handle.constData()))};
}

// A connection of the careful client to the server of the connection text, in the schema, with
// the session every connection of the program runs in (db::Database::sessionSetUp: no query
// compiled to machine code, its lock wait...), so that both sides run their statements alike.
// Its backend's processor time counts as the server's in every timed work until the number given
// in `watched` is unwatched (CloseEngines does it for an engine's).
inline PGconn *ConnectLikeTheProgram(const char *program, const QString &conninfo, const QString &schema, int *watched = nullptr)
{
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK)
        die(program, std::string("connect: ") + PQerrorMessage(c));
    PgCommand(program, c, "set client_encoding to 'UTF8'");
    db::ConnectionConfig config = db::parseConnInfo(conninfo);
    config.schema = schema;
    for (const QString &sql : db::Database::sessionSetUp(config)) {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            die(program, sql.toStdString() + ": " + PQerrorMessage(c));
        PQclear(r);
    }
    const int pid = PQbackendPID(c);
    const int source = ServerProcessors::instance().watch([pid] { return std::vector<int>{pid}; });
    if (watched)
        *watched = source;
    return c;
}

// A schema of its own (named from the prefix) on the server of the connection text, with the
// registry's schema, filled by `fill`; dropped by the engine's cleanup.
inline Engine *OpenPostgres(const char *program, const QString &conninfo, const QString &schemaPrefix,
                            const std::function<void(const db::Database &, bool)> &fill)
{
    auto *e = new Engine;
    e->name = "pg";
    db::ConnectionConfig config = db::parseConnInfo(conninfo);
    // BENCH_PG_SCHEMA names a schema kept between runs: filled by the first run, read as it is by
    // the next ones (a size that takes long to fill), never dropped
    const QString kept = qEnvironmentVariable("BENCH_PG_SCHEMA");
    const QString schema = kept.isEmpty() ? schemaPrefix + QUuid::createUuid().toString(QUuid::Id128).left(12) : kept;
    bool filled = false;
    {
        db::Database admin = db::Database::open(config);
        filled = !kept.isEmpty()
            && admin.scalar(QStringLiteral("select count(*) from information_schema.schemata where schema_name=?"), {kept}).toInt() > 0;
        if (!filled)
            admin.execRaw(QStringLiteral("create schema ") + schema);
    }
    config.schema = schema;
    e->db = db::Database::open(config);
    if (filled) {
        std::printf("pg: the kept schema %s as it is\n", qPrintable(schema));
    } else {
        db::SchemaRegistry::instance().createDatabase(e->db);
        fill(e->db, true);
    }
    PGconn *c = ConnectLikeTheProgram(program, conninfo, schema, &e->watched.emplace_back());
    e->watched.push_back(ServerProcessors::instance().watch([e] { return ProgramBackend(e->db); }));
    const db::ConnectionConfig base = db::parseConnInfo(conninfo);
    e->cleanup = [c, base, schema, kept] {
        PQfinish(c);
        if (!kept.isEmpty())
            return;
        db::Database admin = db::Database::open(base);
        admin.execRaw(QStringLiteral("drop schema %1 cascade").arg(schema));
    };
    auto client = std::make_shared<raw::Postgres>(c);
    auto replays = std::make_shared<long long>(0);
    e->raw = [client, replays](const std::vector<RawStatement> &statements) {
        const long long n = ++*replays;
        raw::Values scratch;
        long long values = 0;
        client->command("begin");
        for (const RawStatement &s : statements)
            values += raw::RunOn(*client, s, ReplayValues(s, n, scratch), n);
        client->command("commit");
        return values;
    };
    e->rows = [client](const RawStatement &s, const raw::RowSink &sink) { return client->run(s.sql, s.params, sink); };
    e->explain = [client](const std::vector<RawStatement> &statements) {
        std::vector<std::vector<std::string>> plans;
        client->command("begin");
        for (const RawStatement &s : statements) {
            std::vector<std::string> &plan = plans.emplace_back();
            std::string verb = s.sql.substr(s.sql.find_first_not_of(" \n\t("), 6);
            for (char &c : verb)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            if (!s.rows.empty() || (verb != "select" && verb != "insert" && verb != "update" && verb != "delete")) {
                raw::RunOn(*client, s, s.params);   // a statement with no plan still runs, for the ones after it
                continue;
            }
            client->run("explain (analyze, buffers) " + s.sql, s.params, [&](int, const char *const *row) {
                plan.emplace_back(row[0] ? row[0] : "");
            });
        }
        client->command("rollback");
        return plans;
    };
    return e;
}

// SQLite (a file of the name in the folder) and, when TEST_PG_CONNINFO is set, PostgreSQL.
// BENCH_ENGINE=pg leaves SQLite out (a size meant for the server only).
inline std::vector<Engine *> OpenEngines(const char *program, const QString &file, const QString &schemaPrefix,
                                         const std::function<void(const db::Database &, bool)> &fill)
{
    std::vector<Engine *> engines;
    if (qEnvironmentVariable("BENCH_ENGINE") != QLatin1String("pg"))
        engines.push_back(OpenSqlite(program, file, fill));
    const QString conninfo = qEnvironmentVariable("TEST_PG_CONNINFO");
    if (!conninfo.isEmpty())
        engines.push_back(OpenPostgres(program, conninfo, schemaPrefix, fill));
    else
        std::printf("TEST_PG_CONNINFO is not set: PostgreSQL left out\n");
    return engines;
}

// Pieces of the statements that fill a benchmark's tables, in each engine's own idiom.
struct FillIdiom {
    bool pg = false;
    // A table "n" of the numbers 0 .. count-1 in its column i.
    QString series(int count) const
    {
        return pg ? QStringLiteral("generate_series(0, %1) as n(i)").arg(count - 1)
                  : QStringLiteral("(with recursive s(i) as (select 0 union all select i + 1 from s where i < %1) select i from s) n")
                        .arg(count - 1);
    }
    // The date "YYYY-MM-DD" the number of days after 2015-01-01.
    QString day(const QString &offset) const
    {
        return pg ? QStringLiteral("to_char(date '2015-01-01' + (%1)::int, 'YYYY-MM-DD')").arg(offset)
                  : QStringLiteral("date('2015-01-01', '+' || (%1) || ' days')").arg(offset);
    }
    // A number as text.
    QString text(const QString &expr) const
    {
        return pg ? QStringLiteral("(%1)::text").arg(expr) : QStringLiteral("cast(%1 as text)").arg(expr);
    }
};

// A size of the benchmark's data: the environment variable's whole number, or the fallback when it
// is unset or not above zero.
inline int SizeFrom(const char *variable, int fallback)
{
    const int n = qEnvironmentVariableIntValue(variable);
    return n > 0 ? n : fallback;
}

// The session of the operator a benchmark runs the logic as.
inline Session OperatorSession(const QString &userId)
{
    Session session;
    session.CurUserID = userId;
    session.CurUserName = QStringLiteral("张三");
    return session;
}

// The statements `command` runs on the engine's database, in the engine's own text, for a raw side
// that replays them as the program ran them: on PostgreSQL each sent as the program sent it (kept,
// prepared for its run alone, or as text), and the rows of its batch inserts sent as it sent them,
// in its order among the statements. `value` may change a value (a run id of the program's, say)
// for the replay.
inline std::vector<RawStatement> Capture(const Engine &e, const std::function<void()> &command,
                                         const std::function<QVariant(const QVariant &)> &value = {})
{
    QList<db::Database::Recorded> recorded;
    e.db.recordStatements(&recorded);
    command();
    e.db.recordStatements(nullptr);
    const auto rawValue = [&value](const QVariant &v) { return raw::Value::of(value ? value(v) : v); };
    std::vector<RawStatement> out;
    for (const db::Database::Recorded &r : recorded) {
        if (r.batch) {
            std::vector<raw::Values> rows;
            rows.reserve(size_t(r.rows.size()));
            for (const QVariantList &row : r.rows) {
                raw::Values &values = rows.emplace_back();
                for (const QVariant &v : row)
                    values.push_back(rawValue(v));
            }
            out.push_back(BulkRows(e.pg(), r.sql, r.columns, std::move(rows)));
            continue;
        }
        if (!r.named.isEmpty())
            die("capture", "a statement with named values: " + r.sql.toStdString());
        QString sql = r.raw ? r.sql : e.db.dialect().translate(r.sql);
        if (e.pg())
            sql = NumberedMarks(sql);
        RawStatement s{sql.toStdString(), {}};
        for (const QVariant &p : r.params)
            s.params.push_back(rawValue(p));
        s.sending = r.sent == db::Database::Sent::Once ? raw::Sending::Once
                  : r.sent == db::Database::Sent::Text ? raw::Sending::Text
                                                       : raw::Sending::Kept;
        out.push_back(std::move(s));
    }
    return out;
}

// The plans of a run's statements (BENCH_EXPLAIN set): on PostgreSQL each statement's execution
// time and the scans of its plan, then the run's total and how often each table was read; on
// SQLite each statement's EXPLAIN QUERY PLAN.
inline void PrintPlans(const Engine &e, const std::vector<RawStatement> &statements)
{
    const std::vector<std::vector<std::string>> plans = e.explain(statements);
    // SQLite's few lines whole; PostgreSQL's scans and times, or every line with BENCH_EXPLAIN=all
    const bool whole = !e.pg() || qEnvironmentVariable("BENCH_EXPLAIN") == QLatin1String("all");
    std::map<std::string, int> scans;
    double total = 0;
    std::printf("plans of %zu statements\n", statements.size());
    for (size_t i = 0; i < plans.size(); ++i) {
        std::printf("-- %zu: %.160s\n", i + 1, statements[i].sql.c_str());
        for (const std::string &line : plans[i]) {
            const bool scan = line.find(" Scan ") != std::string::npos || line.find("Scan on") != std::string::npos;
            if (line.rfind("Execution Time:", 0) == 0)
                total += std::atof(line.c_str() + 15);
            if (whole || scan || line.rfind("Execution Time:", 0) == 0 || line.find("Timing: Generation") != std::string::npos)
                std::printf("   %s\n", line.c_str());
            if (const size_t on = line.find(" on "); scan && on != std::string::npos) {
                const size_t from = on + 4;
                const std::string table = line.substr(from, line.find_first_of(" (", from) - from);
                if (!table.empty() && table[0] != '"' && line.find("Index Scan on") == std::string::npos)
                    ++scans[table];   // tables read, not indexes nor subqueries
            }
        }
    }
    std::printf("plans: %zu statements, %.1f ms executing; tables read:", statements.size(), total);
    for (const auto &[table, n] : scans)
        std::printf(" %s %d", table.c_str(), n);
    std::printf("\n");
    std::fflush(stdout);
}

// The statements of a command that writes a scratch run, as it runs each time: replacing a run
// of its own. Both runs' ids become the replay's own (ReplayValues), so each replay replaces the
// one before it; the replay runs once here, so that the timed ones all replace one.
inline std::vector<RawStatement> CaptureRun(Engine *e, const std::function<void(ScratchRun &)> &command)
{
    ScratchRun run;
    command(run);
    const QString previous = run.id;
    const QString ownMark = QStringLiteral("\x01own"), previousMark = QStringLiteral("\x01previous");
    std::vector<RawStatement> statements = Capture(*e, [&] { command(run); }, [&](const QVariant &v) {
        if (v.typeId() != QMetaType::QString)
            return v;
        const QString text = v.toString();
        return text == run.id ? QVariant(ownMark) : text == previous ? QVariant(previousMark) : v;
    });
    // a run id marked: true, and the value as EXPLAIN runs it
    const auto marked = [own = ownMark.toStdString(), previous = previousMark.toStdString()](raw::Value &v, bool &isOwn) {
        if (v.kind != raw::Value::Text || (v.text != own && v.text != previous))
            return false;
        isOwn = v.text == own;
        v.text = isOwn ? "replay" : "replay-previous";
        return true;
    };
    for (RawStatement &s : statements) {
        bool own = false;
        for (size_t i = 0; i < s.params.size(); ++i)
            if (marked(s.params[i], own))
                s.runIds.emplace_back(i, own);
        for (raw::Values &row : s.rows)
            for (size_t i = 0; i < row.size(); ++i)
                if (marked(row[i], own) && std::find(s.rowRunIds.begin(), s.rowRunIds.end(), i) == s.rowRunIds.end())
                    s.rowRunIds.push_back(i);
    }
    EndScratchRun(e->db, run);
    if (!e->scratchTables.contains(run.table))
        e->scratchTables << run.table;
    e->raw(statements);
    if (e->explain && qEnvironmentVariableIsSet("BENCH_EXPLAIN"))
        PrintPlans(*e, statements);
    return statements;
}

// Untimed, before each run of a side of a comparison of commands that write scratch runs
// (CaptureRun) with their replays: the captured runs' tables hold the side's own last runs alone,
// the other side's rows taken away, as the clerk's next run finds the table. Otherwise each side
// would find the other's rows: on SQLite the program, finding rows not its own, takes its last run
// out row by row, and the replay of its clearing the table whole clears both sides' rows.
inline void OwnRunsOnly(const Engine &e, bool replay)
{
    for (const QString &table : e.scratchTables)
        e.db.execute(QStringLiteral("delete from %1 where runid %2like 'replay%'").arg(table, replay ? QStringLiteral("not ") : QString()));
}

// Closes the engines' databases and drops what they made.
inline void CloseEngines(std::vector<Engine *> &engines)
{
    for (Engine *e : engines) {
        for (int source : e->watched)
            ServerProcessors::instance().unwatch(source);
        const std::function<void()> cleanup = e->cleanup;
        if (e->closeRaw)
            e->closeRaw();
        e->db.close();
        delete e;
        if (cleanup)
            cleanup();
    }
    engines.clear();
}

// The program's work beside the same statements on the engine's own client: the sides
// <name>_logic and <name>_raw of one comparison. `before`, untimed, runs ahead of every run of
// either side (putting back what the last run changed).
inline void RegisterBesideRaw(const std::string &name, Engine *e, std::vector<RawStatement> raw,
                              std::function<void()> program, int runs, RunTimes &times,
                              std::function<void()> before = {})
{
    registerGroup(name,
                  {Side{name + "_logic",
                        [program, before] {
                            if (before)
                                before();
                            return timed(program);
                        }},
                   Side{name + "_raw",
                        [e, raw, before] {
                            if (before)
                                before();
                            return timed([&] { e->raw(raw); });
                        }}},
                  runs, times);
}

// A benchmark of the logic beside the raw engine from start to end: the application and Google
// Benchmark's flags, the shared schema with what `declare` adds, SQLite (a file of `file` in a
// folder of its own) and PostgreSQL (a schema named from `schemaPrefix`) filled by `fill`, the
// comparisons `registerEngine` adds for each, the runs, the closing lines `report` prints for the
// engines, and the engines closed.
struct EngineBenchmark {
    const char *program;
    QString file;
    QString schemaPrefix;
    std::function<void(db::SchemaRegistry &)> declare;
    std::function<void(const db::Database &, bool pg)> fill;
    std::function<void(Engine *)> registerEngine;
    std::function<void(const std::vector<Engine *> &)> report;
};

inline int RunEngineBenchmark(int argc, char **argv, const EngineBenchmark &b)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    schema::registerSharedSchema();
    b.declare(db::SchemaRegistry::instance());
    QTemporaryDir dir;
    std::vector<Engine *> engines = OpenEngines(b.program, dir.path() + QLatin1Char('/') + b.file, b.schemaPrefix, b.fill);
    for (Engine *e : engines)
        b.registerEngine(e);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    b.report(engines);
    CloseEngines(engines);
    return 0;
}

}  // namespace quorin::bench
