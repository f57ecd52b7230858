#pragma once
// What the benchmarks of the logic beside the raw engine share: a database of the program's schema
// on SQLite (a file in a folder) and on PostgreSQL (a schema of its own, dropped at the end), each
// filled by the benchmark, and a runner of statements on the engine's own C interface (sqlite3,
// libpq) written as a careful client would: the statements as the system writes them, translated
// once by the dialect, each prepared once (on PostgreSQL a named statement the server plans once),
// values bound, inside one transaction, every row read as it arrives.

#include <QString>
#include <QSqlDriver>
#include <QStringList>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::bench {

[[noreturn]] inline void die(const char *program, const std::string &what)
{
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    std::exit(1);
}

// A statement in the system's idiom and its values, bound as text.
struct Statement {
    QString sql;
    QStringList params;
};

struct RawStatement {
    std::string sql;   // the engine's text
    std::vector<std::string> params;
};

struct Engine {
    std::string name;   // "sqlite" or "pg"
    db::Database db;
    // Runs the statements in one transaction, reading every row of the selects; returns the
    // number of values read.
    std::function<long long(const std::vector<RawStatement> &)> raw;
    std::function<void()> cleanup;
    bool pg() const { return name == "pg"; }
};

// The statements in the engine's own text ($1, $2 ... on PostgreSQL).
inline std::vector<RawStatement> Translated(const db::Database &db, const std::vector<Statement> &statements, bool numbered)
{
    std::vector<RawStatement> out;
    for (const Statement &s : statements) {
        QString sql = db.dialect().translate(s.sql);
        if (numbered) {
            int n = 0;
            QString withNumbers;
            for (QChar c : sql)
                withNumbers += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
            sql = withNumbers;
        }
        RawStatement r{sql.toStdString(), {}};
        for (const QString &p : s.params)
            r.params.push_back(p.toStdString());
        out.push_back(std::move(r));
    }
    return out;
}

// A database file in the folder with the registry's schema, filled by `fill`.
inline Engine *OpenSqlite(const char *program, const QString &file, const std::function<void(const db::Database &, bool)> &fill)
{
    auto *e = new Engine;
    e->name = "sqlite";
    db::ConnectionConfig config;
    config.database = file;
    e->db = db::Database::open(config);
    db::SchemaRegistry::instance().createDatabase(e->db);
    fill(e->db, false);
    e->raw = [e, program](const std::vector<RawStatement> &statements) {
        const QVariant handle = e->db.qdb().driver()->handle();
        sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
        long long values = 0;
        auto ok = [h, program](int rc, const std::string &what) {
            if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
                die(program, what + ": " + sqlite3_errmsg(h));
        };
        ok(sqlite3_exec(h, "begin", nullptr, nullptr, nullptr), "begin");
        for (const RawStatement &s : statements) {
            sqlite3_stmt *stmt = nullptr;
            ok(sqlite3_prepare_v2(h, s.sql.c_str(), -1, &stmt, nullptr), s.sql);
            for (size_t i = 0; i < s.params.size(); ++i)
                sqlite3_bind_text(stmt, int(i + 1), s.params[i].data(), int(s.params[i].size()), SQLITE_STATIC);
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    values += sqlite3_column_type(stmt, c) != SQLITE_NULL;
            }
            ok(rc, s.sql);
            sqlite3_finalize(stmt);
        }
        ok(sqlite3_exec(h, "commit", nullptr, nullptr, nullptr), "commit");
        return values;
    };
    return e;
}

inline void PgCommand(const char *program, PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        die(program, std::string(sql) + ": " + PQerrorMessage(c));
    PQclear(r);
}

// A schema of its own (named from the prefix) on the server of the connection text, with the
// registry's schema, filled by `fill`; dropped by the engine's cleanup.
inline Engine *OpenPostgres(const char *program, const QString &conninfo, const QString &schemaPrefix,
                            const std::function<void(const db::Database &, bool)> &fill)
{
    auto *e = new Engine;
    e->name = "pg";
    db::ConnectionConfig config = db::parseConnInfo(conninfo);
    const QString schema = schemaPrefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
    {
        db::Database admin = db::Database::open(config);
        admin.execRaw(QStringLiteral("create schema ") + schema);
    }
    config.schema = schema;
    e->db = db::Database::open(config);
    db::SchemaRegistry::instance().createDatabase(e->db);
    fill(e->db, true);
    PGconn *c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK)
        die(program, std::string("connect: ") + PQerrorMessage(c));
    PgCommand(program, c, "set client_encoding to 'UTF8'");
    PgCommand(program, c, ("set search_path to " + schema.toStdString()).c_str());
    const db::ConnectionConfig base = db::parseConnInfo(conninfo);
    e->cleanup = [c, base, schema] {
        PQfinish(c);
        db::Database admin = db::Database::open(base);
        admin.execRaw(QStringLiteral("drop schema %1 cascade").arg(schema));
    };
    // A careful client: each statement text is prepared once on the connection under a name of its
    // own (the server plans it once and knows its parameters' types), executed with its values,
    // and its rows are read as they arrive instead of after the whole result is buffered.
    auto prepared = std::make_shared<std::map<std::string, std::string>>();
    e->raw = [c, program, prepared](const std::vector<RawStatement> &statements) {
        long long values = 0;
        PgCommand(program, c, "begin");
        for (const RawStatement &s : statements) {
            auto it = prepared->find(s.sql);
            if (it == prepared->end()) {
                const std::string name = "raw_" + std::to_string(prepared->size() + 1);
                PGresult *r = PQprepare(c, name.c_str(), s.sql.c_str(), 0, nullptr);
                if (PQresultStatus(r) != PGRES_COMMAND_OK)
                    die(program, s.sql + ": " + PQerrorMessage(c));
                PQclear(r);
                it = prepared->emplace(s.sql, name).first;
            }
            std::vector<const char *> params;
            for (const std::string &p : s.params)
                params.push_back(p.c_str());
            if (!PQsendQueryPrepared(c, it->second.c_str(), int(params.size()), params.data(), nullptr, nullptr, 0))
                die(program, s.sql + ": " + PQerrorMessage(c));
            PQsetSingleRowMode(c);
            while (PGresult *r = PQgetResult(c)) {
                const ExecStatusType status = PQresultStatus(r);
                if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE)
                    die(program, s.sql + ": " + PQerrorMessage(c));
                for (int row = 0; row < PQntuples(r); ++row)
                    for (int col = 0; col < PQnfields(r); ++col)
                        values += !PQgetisnull(r, row, col);
                PQclear(r);
            }
        }
        PgCommand(program, c, "commit");
        return values;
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

// The session of the operator a benchmark runs the logic as.
inline Session OperatorSession(const QString &userId)
{
    Session session;
    session.CurUserID = userId;
    session.CurUserName = QStringLiteral("张三");
    return session;
}

// Closes the engines' databases and drops what they made.
inline void CloseEngines(std::vector<Engine *> &engines)
{
    for (Engine *e : engines) {
        const std::function<void()> cleanup = e->cleanup;
        e->db.close();
        delete e;
        if (cleanup)
            cleanup();
    }
    engines.clear();
}

}  // namespace quorin::bench
