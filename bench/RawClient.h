#pragma once
// The careful client every benchmark measures the program against: the engines' own C interfaces
// used as a programmer who knows them would, with nothing of the program's layer.
//   SQLite: each statement text prepared once and kept; values bound by their type (integers,
//   doubles, UTF-8 text, blobs); rows stepped as they come.
//   PostgreSQL: each statement sent as the program sent it (Sending): prepared once under a name
//   of its own and kept, prepared unnamed for one run (planned for that run's values), or as text
//   without values; the server types the parameters from the text, as the program's layer lets
//   it; numbers sent in binary in the type the server gave their parameter, text as text; a
//   statement's rows read one at a time as they arrive; many executions of one statement sent in
//   pipeline mode (a round trip for the lot, not for each); bulk rows through COPY, numbers in
//   their shortest text. Its connection runs in the session the program's connections run in
//   (BenchEngines.h: ConnectLikeTheProgram).
// Both read every value of every row they get.

#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quorin::bench::raw {

[[noreturn]] inline void fail(const std::string &what)
{
    std::fprintf(stderr, "raw client: %s\n", what.c_str());
    std::exit(1);
}

// A value bound by its type.
struct Value {
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    long long integer = 0;
    double real = 0;
    std::string text;   // UTF-8, or the blob's bytes

    static Value of(long long v) { return {Integer, v, 0, {}}; }
    static Value of(double v) { return {Real, 0, v, {}}; }
    static Value of(std::string v) { return {Text, 0, 0, std::move(v)}; }
    // A value of the program's kind: numbers stay numbers, dates and everything else their text
    // (as the program's layer binds them).
    static Value of(const QVariant &v)
    {
        if (v.isNull())
            return {};
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            return of(v.toLongLong());
        case QMetaType::Bool:
            return of((long long)v.toBool());
        case QMetaType::Double:
        case QMetaType::Float:
            return of(v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            return {Blob, 0, 0, std::string(bytes.constData(), size_t(bytes.size()))};
        }
        case QMetaType::QDate:
            return of(v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        case QMetaType::QDateTime:
            return of(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        default:
            return of(v.toString().toStdString());
        }
    }
};
using Values = std::vector<Value>;

// One row as it comes: the number of its columns and each column's text (nullptr for NULL).
using RowSink = std::function<void(int columns, const char *const *values)>;

// How a statement goes to the server: prepared once under a name and kept for every run after
// (after five runs the server may keep one plan for any values), prepared unnamed for this run
// alone (planned for its values), or as text without values.
enum class Sending { Kept, Once, Text };

// ---------------------------------------------------------------- SQLite

class Sqlite {
public:
    explicit Sqlite(sqlite3 *handle) : m_db(handle) {}
    ~Sqlite()
    {
        for (auto &[sql, statement] : m_statements)
            sqlite3_finalize(statement);
    }
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;

    void command(const char *sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK)
            fail(std::string(sql) + ": " + (message ? message : ""));
    }

    sqlite3_stmt *prepared(const std::string &sql)
    {
        auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            fail(sql + ": " + sqlite3_errmsg(m_db));
        return m_statements.emplace(sql, statement).first->second;
    }

    void bind(sqlite3_stmt *statement, const Values &values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            const Value &v = values[i];
            const int at = int(i + 1);
            switch (v.kind) {
            case Value::Null: sqlite3_bind_null(statement, at); break;
            case Value::Integer: sqlite3_bind_int64(statement, at, v.integer); break;
            case Value::Real: sqlite3_bind_double(statement, at, v.real); break;
            case Value::Text: sqlite3_bind_text(statement, at, v.text.data(), int(v.text.size()), SQLITE_STATIC); break;
            case Value::Blob: sqlite3_bind_blob(statement, at, v.text.data(), int(v.text.size()), SQLITE_STATIC); break;
            }
        }
    }

    // Runs the statement with the values; the values of its rows read (or handed to `sink`).
    long long run(const std::string &sql, const Values &values, const RowSink &sink = {})
    {
        sqlite3_stmt *statement = prepared(sql);
        bind(statement, values);
        long long read = 0;
        int rc;
        std::vector<const char *> row;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(statement);
            if (sink) {
                row.resize(size_t(columns));
                for (int c = 0; c < columns; ++c)
                    row[size_t(c)] = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
                sink(columns, row.data());
            }
            for (int c = 0; c < columns; ++c)
                read += readValue(statement, c);
        }
        if (rc != SQLITE_DONE)
            fail(sql + ": " + sqlite3_errmsg(m_db));
        sqlite3_reset(statement);
        return read;
    }

private:
    // Reads the value of the column as its type keeps it (the number, or the text's or blob's
    // bytes); 1 for a value, 0 for NULL.
    static int readValue(sqlite3_stmt *statement, int column)
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(statement, column)); return 1;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(statement, column)); return 1;
        case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(statement, column)); break;
        default: benchmark::DoNotOptimize(sqlite3_column_text(statement, column)); break;
        }
        benchmark::DoNotOptimize(sqlite3_column_bytes(statement, column));
        return 1;
    }

    sqlite3 *m_db;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

// ---------------------------------------------------------------- PostgreSQL

class Postgres {
public:
    explicit Postgres(PGconn *connection) : m_conn(connection) {}
    Postgres(const Postgres &) = delete;
    Postgres &operator=(const Postgres &) = delete;

    PGconn *connection() const { return m_conn; }

    void command(const char *sql)
    {
        PGresult *r = PQexec(m_conn, sql);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(std::string(sql) + ": " + PQerrorMessage(m_conn));
        PQclear(r);
    }

    struct Prepared {
        std::string name;
        std::vector<Oid> types;   // of the parameters, as the server typed them
        bool rows = false;        // the statement returns rows
    };

    // The statement prepared for the text.
    const Prepared &prepared(const std::string &sql)
    {
        auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second;
        return m_statements.emplace(sql, prepare(sql, "raw_" + std::to_string(m_statements.size() + 1))).first->second;
    }

    // The statement prepared under the name ("" for the unnamed one, which the next takes over),
    // its parameters typed by the server.
    Prepared prepare(const std::string &sql, const std::string &name)
    {
        Prepared p{name, {}};
        PGresult *r = PQprepare(m_conn, p.name.c_str(), sql.c_str(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(sql + ": " + PQerrorMessage(m_conn));
        PQclear(r);
        r = PQdescribePrepared(m_conn, p.name.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(sql + ": " + PQerrorMessage(m_conn));
        for (int i = 0; i < PQnparams(r); ++i)
            p.types.push_back(PQparamtype(r, i));
        p.rows = PQnfields(r) > 0;
        PQclear(r);
        return p;
    }

    // Runs the statement with the values, sent as `how` says, its rows read one at a time as they
    // arrive (as the program's driver reads a query it steps forward through): a list of a million
    // cards held whole in one result costs the client seconds of memory; the values read.
    long long run(const std::string &sql, const Values &values, const RowSink &sink = {}, Sending how = Sending::Kept)
    {
        if (how == Sending::Text && values.empty()) {
            if (!PQsendQuery(m_conn, sql.c_str()))
                fail(sql + ": " + PQerrorMessage(m_conn));
            PQsetSingleRowMode(m_conn);
            return readResults(sql, sink);
        }
        Prepared once;
        const Prepared &statement = how == Sending::Kept ? prepared(sql) : (once = prepare(sql, ""));
        Params p(values, statement.types);
        if (!PQsendQueryPrepared(m_conn, statement.name.c_str(), int(values.size()), p.values.data(), p.lengths.data(), p.formats.data(), 0))
            fail(sql + ": " + PQerrorMessage(m_conn));
        if (statement.rows)
            PQsetSingleRowMode(m_conn);
        return readResults(sql, sink);
    }

    // Runs the statement once for each set of values `next` gives (until it gives false), in
    // pipeline mode: the executions go out without waiting, and their results are read as the
    // server answers.
    void pipeline(const std::string &sql, const std::function<bool(Values &)> &next)
    {
        Values values;
        if (!next(values))
            return;
        const Prepared &statement = prepared(sql);
        if (!PQenterPipelineMode(m_conn))
            fail("pipeline: " + std::string(PQerrorMessage(m_conn)));
        long long sent = 0, read = 0;
        const auto readReady = [&](bool wait) {
            while (read < sent) {
                if (!wait) {
                    if (!PQconsumeInput(m_conn))
                        fail(sql + ": " + PQerrorMessage(m_conn));
                    if (PQisBusy(m_conn))
                        return;
                }
                PGresult *r = PQgetResult(m_conn);
                if (!r)
                    continue;   // the end of one execution's results
                if (PQresultStatus(r) != PGRES_COMMAND_OK)
                    fail(sql + ": " + PQresultErrorMessage(r));
                PQclear(r);
                ++read;
            }
        };
        do {
            Params p(values, statement.types);
            if (!PQsendQueryPrepared(m_conn, statement.name.c_str(), int(values.size()), p.values.data(), p.lengths.data(), p.formats.data(), 0))
                fail(sql + ": " + PQerrorMessage(m_conn));
            ++sent;
            if (sent % 256 == 0) {
                PQsendFlushRequest(m_conn);
                PQflush(m_conn);
                readReady(false);
            }
        } while (next(values));
        if (!PQpipelineSync(m_conn))
            fail("pipeline sync: " + std::string(PQerrorMessage(m_conn)));
        readReady(true);
        PGresult *sync;
        while (!(sync = PQgetResult(m_conn))) {
        }
        if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC)
            fail("pipeline: no sync");
        PQclear(sync);
        if (!PQexitPipelineMode(m_conn))
            fail("pipeline end: " + std::string(PQerrorMessage(m_conn)));
    }

    // COPY ... FROM STDIN of the lines `next` appends (each ending in a newline) until it gives false.
    void copy(const std::string &sql, const std::function<bool(std::string &)> &next)
    {
        PGresult *started = PQexec(m_conn, sql.c_str());
        if (PQresultStatus(started) != PGRES_COPY_IN)
            fail(sql + ": " + PQerrorMessage(m_conn));
        PQclear(started);
        std::string block;
        block.reserve(1 << 16);
        bool more = true;
        while (more) {
            more = next(block);
            if (block.size() >= (1 << 16) || (!more && !block.empty())) {
                if (PQputCopyData(m_conn, block.data(), int(block.size())) != 1)
                    fail(sql + ": " + PQerrorMessage(m_conn));
                block.clear();
            }
        }
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            fail(sql + ": " + PQerrorMessage(m_conn));
        readResults(sql, {});
    }

    // COPY's text form of a value (escaped; \N for NULL).
    static void appendCopyValue(std::string &line, const Value &v)
    {
        switch (v.kind) {
        case Value::Null: line += "\\N"; return;
        case Value::Integer: line += std::to_string(v.integer); return;
        case Value::Real: {
            char buf[32];
            line.append(buf, std::to_chars(buf, buf + sizeof buf, v.real).ptr);   // the shortest text that reads back the same
            return;
        }
        case Value::Text:
        case Value::Blob:
            for (char c : v.text) {
                switch (c) {
                case '\\': line += "\\\\"; break;
                case '\t': line += "\\t"; break;
                case '\n': line += "\\n"; break;
                case '\r': line += "\\r"; break;
                default: line += c;
                }
            }
            return;
        }
    }

private:
    // Numbers go in binary in their parameter's type, anything else as text.
    struct Params {
        std::vector<const char *> values;
        std::vector<int> lengths, formats;
        std::vector<std::string> texts;
        std::vector<unsigned long long> numbers;
        Params(const Values &all, const std::vector<Oid> &types)
            : values(all.size()), lengths(all.size()), formats(all.size()), texts(all.size()), numbers(all.size())
        {
            for (size_t i = 0; i < all.size(); ++i) {
                const Value &v = all[i];
                const Oid type = i < types.size() ? types[i] : 0;
                const auto binary = [&](unsigned long long bits, int bytes) {
                    numbers[i] = __builtin_bswap64(bits) >> (8 * (8 - bytes));   // network order, in the first bytes
                    values[i] = reinterpret_cast<const char *>(&numbers[i]);
                    lengths[i] = bytes;
                    formats[i] = 1;
                };
                switch (v.kind) {
                case Value::Null: values[i] = nullptr; break;
                case Value::Integer:
                    if (type == 20)
                        binary((unsigned long long)v.integer, 8);
                    else if (type == 23)
                        binary((unsigned long long)(unsigned int)(int)v.integer, 4);
                    else if (type == 21)
                        binary((unsigned long long)(unsigned short)(short)v.integer, 2);
                    else if (type == 701) {
                        const double d = double(v.integer);
                        unsigned long long bits;
                        std::memcpy(&bits, &d, sizeof bits);
                        binary(bits, 8);
                    } else {
                        texts[i] = std::to_string(v.integer);
                        values[i] = texts[i].c_str();
                    }
                    break;
                case Value::Real:
                    if (type == 701) {
                        unsigned long long bits;
                        std::memcpy(&bits, &v.real, sizeof bits);
                        binary(bits, 8);
                    } else {
                        char buf[32];
                        std::snprintf(buf, sizeof buf, "%.17g", v.real);
                        texts[i] = buf;
                        values[i] = texts[i].c_str();
                    }
                    break;
                case Value::Text: values[i] = v.text.c_str(); break;
                case Value::Blob:
                    values[i] = v.text.data();
                    lengths[i] = int(v.text.size());
                    formats[i] = type == 17 ? 1 : 0;
                    break;
                }
            }
        }
    };

    long long readResults(const std::string &sql, const RowSink &sink)
    {
        long long read = 0;
        std::vector<const char *> row;
        while (PGresult *r = PQgetResult(m_conn)) {
            const ExecStatusType status = PQresultStatus(r);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE)
                fail(sql + ": " + PQresultErrorMessage(r));
            const int columns = PQnfields(r);
            for (int i = 0; i < PQntuples(r); ++i) {
                if (sink) {
                    row.resize(size_t(columns));
                    for (int c = 0; c < columns; ++c)
                        row[size_t(c)] = PQgetisnull(r, i, c) ? nullptr : PQgetvalue(r, i, c);
                    sink(columns, row.data());
                }
                for (int c = 0; c < columns; ++c)
                    if (!PQgetisnull(r, i, c)) {
                        benchmark::DoNotOptimize(PQgetvalue(r, i, c));
                        benchmark::DoNotOptimize(PQgetlength(r, i, c));
                        ++read;
                    }
            }
            PQclear(r);
        }
        return read;
    }

    PGconn *m_conn;
    std::map<std::string, Prepared> m_statements;
};

}  // namespace quorin::bench::raw
