#pragma once
// The database layer: one open connection, run through the dialect with bound parameters.
//
// Feature code writes its SQL once, in the portable text described in Dialect.h, and never
// branches on the engine. Every value that comes from outside goes in as a bound parameter
// (positional "?" or named ":name"); failures raise DbError with the engine's text.
//
// Each connection keeps its most recently used statements prepared (execute, scalar, row and
// rows reuse them; exec hands out a query of its own). Statements that change the schema,
// whether through exec or execRaw, drop the kept ones, and so does the end of a transaction that
// rolled such a change back. A change made by another connection is noticed too: SQLite's
// schema version is compared before a query is prepared or a kept one runs, and a plan that
// PostgreSQL refuses afterwards is prepared again (outside a transaction; inside one the call
// fails and the next one prepares afresh).
//
// PostgreSQL connections come back by themselves. When a statement finds the connection broken
// (the server restarted, the network dropped, the session was ended), the layer opens it again,
// drops the kept statements (the next use prepares them afresh) and runs the statement once more;
// a connection that cannot be opened again fails with a message saying why (connectionFailureText).
// Inside a transaction nothing is run again: the transaction is gone with its connection, so the
// statement fails with connectionLostText(), and the connection is opened again after the
// caller's rollback, with its next statement.
//
// A statement waits for another connection's lock at most ConnectionConfig::lockWaitMs, then
// fails with lockWaitText() above the engine's text.
//
// A failed statement ends its transaction's work as the engine ends it. PostgreSQL refuses
// everything after a failure until the transaction, or a savepoint opened before the failure, is
// rolled back; SQLite gives up the whole transaction by itself on a full disk, an I/O error, a
// damaged file or want of memory. The layer knows both: from then on every statement, savepoint and
// commit of the transaction refuses with the failure that ended it (one Chinese sentence, the
// engine's text as its detail), so nothing runs outside the transaction its caller opened. A
// nested rollback that undoes the failure (PostgreSQL's rollback to a savepoint) lets the work go
// on; after a failure of the disk or the file, or a savepoint the engine no longer has, only the
// outermost rollback ends the transaction. transactionFailed() tells a caller that skips a part of
// its work after a failure whether it may.
//
// Every failure's message is one Chinese sentence with the engine's or driver's text only as a
// detail (see Failures.h).
//
// Bound values: strings, integers, doubles and byte arrays go in as they are; a null QVariant,
// a null QString or QByteArray and an invalid date become NULL; bools become 1 and 0; dates and
// times become the system's ISO text ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "HH:mm:ss"), the same
// on both engines and in batch inserts.

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "core/db/Dialect.h"
#include "core/db/Failures.h"
#include "core/db/LruCache.h"

struct sqlite3;
struct sqlite3_stmt;
struct pg_result;

namespace quorin::db {

class DbError : public std::runtime_error {
public:
    // Statement: the engine refused the work itself; Connection: the server cannot be reached or
    // the connection was lost; LockWait: another connection held a lock for too long; Storage: the
    // disk or the database file failed (full, unreadable, damaged, out of memory) or the engine gave
    // up the transaction by itself, and nothing of the transaction stays. Retrying helps only after
    // the last three have gone away, and their messages say so themselves.
    enum class Cause { Statement, Connection, LockWait, Storage };

    // The message may carry a detail (failureText of Failures.h).
    DbError(const QString &message, const QString &sql = {}, Cause cause = Cause::Statement);
    // A failure the engine reported with its code (SQLite's result code, PostgreSQL's SQLSTATE)
    // and text: the sentence that tells it, the engine's text as its detail.
    static DbError ofEngine(Engine engine, const QString &code, const QString &text, const QString &sql);

    // The sentence and, on its own line, the detail.
    QString message() const;
    QString sentence() const { return m_sentence; }
    QString detail() const { return m_detail; }
    QString sql() const { return m_sql; }
    Cause cause() const { return m_cause; }
    // The engine's code of a failure it reported; empty for the layer's own refusals.
    QString code() const { return m_code; }
    bool reportedByEngine() const { return m_engine; }

    // The failure told with a command's own head line ("数据存储错误，请重试"), which stands only
    // above a statement's failure, in place of the layer's plain sentence: a lost server, a lock
    // wait or a full disk keeps its own message.
    DbError withHead(const QString &head) const;

private:
    QString m_sentence;
    QString m_detail;
    QString m_sql;
    QString m_code;
    Cause m_cause = Cause::Statement;
    bool m_engine = false;
    bool m_plain = false;   // the sentence is the layer's plain one
};

struct ConnectionConfig {
    Engine engine = Engine::SQLite;
    QString database;   // SQLite: path of the database file; PostgreSQL: database name
    QString host;       // PostgreSQL only
    int port = 0;       // PostgreSQL only (0 = libpq default)
    QString user;       // PostgreSQL only; the password comes from libpq's password file
    // PostgreSQL only: a login's password given by the settings, for an outside database whose
    // login is not ours to put into the password file; empty leaves it to the password file.
    QString password;
    QString schema;     // PostgreSQL only: search_path for this connection (tests use their own)
    QString options;    // extra driver options, "key=value;key=value"
    // How long a statement waits for a lock another connection holds (a save on another
    // workstation) before it fails: PostgreSQL's lock_timeout, SQLite's busy time-out.
    int lockWaitMs = kDefaultLockWaitMs;
    static constexpr int kDefaultLockWaitMs = 15000;
    // A database from elsewhere (another program's), whose owner chose its schema and settings:
    // on PostgreSQL its session resolves operators, functions and casts in the system catalogue
    // alone (search_path pg_catalog; its tables are named under their schema, qualified()), no
    // row security policy applies (the server refuses a statement one would change), and no
    // statement runs longer than the read budget of the database's size. `schema`, when given,
    // is where its tables are; else the schema the server's own settings make current.
    bool foreign = false;
};

// Parses "host=... port=... dbname=... user=..." (libpq's conninfo form) into a config.
ConnectionConfig parseConnInfo(const QString &conninfo);

class BatchInsert;
struct PackedValue;

// How a batch opened inside the caller's transaction is undone when it fails or is left
// unfinished: alone, by a savepoint of its own, the caller's transaction going on; or with the
// caller's transaction (or its innermost savepoint), which the batch then ends as failed work:
// nothing more runs in it, and its rollback takes the batch's rows. The second spares the engine
// a savepoint kept open over every row (SQLite copies each page a row changes aside for it), for
// a caller that rolls back whatever fails. A batch opened outside a transaction has its own.
enum class BatchUndo { Alone, WithCaller };
// A query exec() reads past the driver on SQLite, finalized before its connection closes.
struct LiveSqliteRead;

// A row of a query read on the engine's own interface (Database::eachNativeRow), its columns by
// place: each read as Qt's driver would give it and QVariant would turn it (toString, toDouble,
// toLongLong), without a QVariant made for the plain kinds. Valid only inside the callback.
class NativeRow {
public:
    // What the column holds in this row: NULL, text, an integer, a real or decimal number, or
    // anything else (a blob, a date of the engine's own type, a truth value...).
    enum class Kind { Null, Text, Integer, Real, Other };

    int columnCount() const;
    Kind kind(int column) const;
    bool isNull(int column) const { return kind(column) == Kind::Null; }
    // value(column).toString(): a null text for NULL
    QString text(int column) const;
    // value(column).toDouble(): 0 for NULL and for a text that is no number
    double figure(int column) const;
    // value(column).toLongLong()
    qint64 integer(int column) const;
    // The value as the engine's Qt driver gives it.
    QVariant value(int column) const;

private:
    friend class Database;
    NativeRow() = default;
    sqlite3_stmt *m_sqlite = nullptr;
    pg_result *m_pg = nullptr;
    const QList<Kind> *m_pgKinds = nullptr;   // PostgreSQL: the columns' kinds by their types
    QByteArrayView pgBytes(int column) const;
};

// How a transaction starts. Reading: as the engine does by default (SQLite takes its write lock
// at the first write). Writing: SQLite takes its write lock at once ("begin immediate"), so two
// connections that read and then write under one transaction wait for each other instead of one
// failing with "database is locked"; PostgreSQL locks row by row either way and starts both alike.
enum class TransactionStart { Reading, Writing };

class Database {
public:
    // How many prepared statements a connection keeps.
    static constexpr qsizetype kStatementCacheCapacity = 64;

    Database() = default;
    // Opens a connection under a unique Qt connection name. Throws DbError when it cannot.
    static Database open(const ConnectionConfig &config, const QString &connectionName = {});
    // Wraps an already open Qt connection (its engine is taken from the driver).
    static Database wrap(const QSqlDatabase &db);
    // The statements every connection of the configuration runs once it is open, in their order:
    // the session the program's statements are written for (and what another client of the same
    // database takes to run them alike). Throws DbError for a schema name that is no plain name.
    static QStringList sessionSetUp(const ConnectionConfig &config);

    // True for an open connection, and for a PostgreSQL connection of the layer's own that was
    // lost: its next statement opens it again.
    bool isValid() const;
    Engine engine() const { return m_impl->dialect.engine(); }
    const Dialect &dialect() const { return m_impl->dialect; }
    QSqlDatabase qdb() const { return m_impl->db; }
    // The connection's SQLite handle, for work the driver does not offer; null on another engine.
    sqlite3 *sqliteHandle() const;
    const ConnectionConfig &config() const { return m_impl->config; }
    QString connectionName() const { return m_impl->name; }
    // A database from elsewhere on PostgreSQL (ConnectionConfig::foreign): the schema its tables
    // are in. Empty on every other connection, whose tables are in its current schema.
    QString foreignSchema() const { return m_impl->foreignSchema; }
    // The table as a statement on this connection names it: under its schema (quoted) on a
    // database from elsewhere on PostgreSQL, as given on every other connection.
    QString qualified(const QString &table) const;
    // The condition that a catalogue column holding a schema name (pg_namespace.nspname,
    // information_schema's table_schema) names the schema of this connection's tables, with its
    // value appended to `params` where it has one.
    QString schemaIs(const QString &column, QVariantList &params) const;
    void close();

    // Runs one statement (translated by the dialect) with positional or named parameters and
    // returns the active query, positioned before the first row. Throws DbError.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    QSqlQuery exec(const QString &sql, const QVariantMap &named) const;
    // Runs a statement and returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {}) const;
    int execute(const QString &sql, const QVariantMap &named) const;
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    // SQLite: runs a query on a kept statement of the engine's own interface (bound, recorded and
    // its failures handled as rows() does) and hands `row` the statement at each row, for a reader
    // that takes the columns as the engine keeps them. False, with nothing run, when the statement
    // or its values go the driver's way (or on another engine): the caller reads it with exec().
    bool eachNativeRow(const QString &sql, const QVariantList &params,
                       const std::function<void(sqlite3_stmt *)> &row) const;
    // Both engines: runs a query past Qt's driver and hands `row` each row as it comes, read
    // through the engine-neutral view. Translated by the dialect, every value bound, recorded as
    // the other calls record it, run inside the connection's current transaction; a failure
    // throws DbError with the engine's text and leaves the transaction as exec() leaves it. On
    // PostgreSQL the rows stream one at a time (nothing of the result is held whole). False, with
    // nothing run, when the statement or its values go the driver's way (or the connection is
    // still reading another result): the caller reads it with exec().
    bool eachNativeRow(const QString &sql, const QVariantList &params,
                       const std::function<void(const NativeRow &)> &row) const;
    // A column of the row such a statement stepped to, as Qt's SQLite driver gives it.
    static QVariant sqliteColumnValue(sqlite3_stmt *statement, int column);
    // Every row as a field-name -> value map (names in lower case).
    QList<QVariantMap> rows(const QString &sql, const QVariantList &params = {}) const;
    // The first row, or an empty map.
    QVariantMap row(const QString &sql, const QVariantList &params = {}) const;
    // Runs the statement as given, without the dialect (for text the dialect produced itself).
    void execRaw(const QString &sql) const;

    // Starts a batch insert of many rows into one table (see BatchInsert). The table must exist
    // and the columns must be its own; throws DbError otherwise.
    BatchInsert batchInsert(const QString &table, const QStringList &columns, BatchUndo undo = BatchUndo::Alone) const;

    // How a statement went to the engine: prepared once and kept on the connection for the calls
    // after it (PostgreSQL plans it for the values of its first runs, then may keep one plan for
    // any), prepared for this call alone (planned for its values), or run as text without values.
    enum class Sent { Kept, Once, Text };
    // A statement as the caller ran it: its text as written (translated by the dialect when it
    // runs, except a raw one) and its values; or rows a batch insert sent together between two
    // statements of the connection: `sql` names the table, `columns` the columns, `rows` the rows
    // as they were added.
    struct Recorded {
        QString sql;
        QVariantList params;
        QVariantMap named;
        bool raw = false;   // run as given (execRaw)
        Sent sent = Sent::Kept;
        QStringList columns;
        QList<QVariantList> rows;
        const void *batch = nullptr;   // the batch insert the rows are of
    };
    // From now on every statement run on this connection, and every batch insert's rows, is also
    // added to `into`, until called with nullptr: a benchmark replays a command's own statements
    // on the engine's interface as the least time its work takes.
    void recordStatements(QList<Recorded> *into) const;

    // The statements kept prepared on this connection, most recently used first (their text as
    // written by the caller).
    QStringList cachedStatements() const;
    // Drops the kept statements: for a schema changed behind the layer's back (another
    // connection, or the Qt connection used directly) inside a transaction. Outside one, a kept
    // statement that the engine refuses after such a change is prepared again by itself.
    void dropCachedStatements() const;

    // Schema probes against the live database (names compare without regard to case).
    bool tableExists(const QString &table) const;
    bool fieldExists(const QString &table, const QString &column) const;
    QStringList columns(const QString &table) const;   // lower-case names, in table order
    QStringList tables() const;                        // lower-case names

    // Transactions. Nested calls use savepoints, so helpers may open their own (the start of a
    // nested one changes nothing).
    void begin(TransactionStart start = TransactionStart::Reading) const;
    // Refuses, and rolls back what it would have committed, when a statement of the transaction
    // failed and no rollback undid the failure since.
    void commit() const;
    // Never throws: a nested rollback that the engine refuses (its savepoint is gone with the
    // transaction) leaves the transaction failed, to be refused by its next statement or commit.
    void rollback() const;
    bool inTransaction() const { return m_impl && m_impl->depth > 0; }
    // True inside a transaction whose work cannot go on: a statement failed (see the top of this
    // file) and no rollback undid it. A caller that passes over a failed part of its work asks it
    // after rolling that part back, and gives up the whole when it is true.
    bool transactionFailed() const;
    // For a caller that passes over a failed part of its work once that part is rolled back: true
    // when it may, false when the failure ended the transaction or was not the statement's own (a
    // lost connection, a lock waited for too long, a full disk), and the whole work gives up with it.
    bool mayPassOver(const DbError &error) const;

private:
    friend class BatchInsert;
    struct CachedStatement;
    struct NativeStatement;
    class Lease;
    struct Impl {
        QSqlDatabase db;
        Dialect dialect;
        ConnectionConfig config;
        mutable int depth = 0;
        // a schema change ran inside the open transaction: a rollback undoes it under the
        // statements prepared since
        mutable bool schemaChangedInTransaction = false;
        mutable LruCache<QString, std::shared_ptr<CachedStatement>> statements{kStatementCacheCapacity};
        // SQLite: the schema version the kept statements were made under, read through a
        // statement of our own, and whether this transaction has read it already
        mutable sqlite3_stmt *schemaProbe = nullptr;
        mutable int knownSchema = -1;
        mutable bool schemaCheckedInTransaction = false;
        // PostgreSQL: queries that failed inside the open transaction. Qt frees a prepared
        // statement on the server when its query goes, which an aborted transaction refuses, so
        // they go when the transaction has ended.
        mutable QList<QSqlQuery> failedInTransaction;
        // the connection was lost and is to be opened again before the next statement
        mutable bool lost = false;
        // The failure that ended the open transaction's work, repeated by its later statements;
        // with `dropped` the engine gave up the whole transaction, and only its end clears it.
        mutable std::optional<DbError> failure;
        mutable bool dropped = false;
        sqlite3 *sqlite = nullptr;   // SQLite: the connection's handle
        mutable bool callRunning = false;   // a call that may open the connection again runs
        mutable QList<Recorded> *recorded = nullptr;   // recordStatements()
        // Work left open on the connection (a batch's COPY): ends it before another statement.
        mutable std::function<void()> settle;
        // PostgreSQL: the server's names of the statements execute() prepared past the driver,
        // and those of them no longer kept, released when the connection is next idle
        mutable int serverStatements = 0;
        std::shared_ptr<QList<QByteArray>> unusedServerStatements = std::make_shared<QList<QByteArray>>();
        // SQLite: the queries exec() handed out that read past the driver and may still be open
        mutable QList<std::weak_ptr<LiveSqliteRead>> liveReads;
        QString name;                        // the Qt connection name, kept across reopenings
        bool owned = true;
        QString foreignSchema;               // ConnectionConfig::foreign on PostgreSQL
        ~Impl();
    };
    std::shared_ptr<Impl> m_impl;
    Impl &impl(const QString &sql = {}) const;
    // Opens the Qt connection of the config and sets up its session. Throws DbError.
    void connect() const;
    // Runs a call; when it fails on a broken connection, opens the connection again and runs it
    // once more (outside a transaction), else fails with connectionLostText().
    template <typename Call>
    auto reconnecting(Call &&call) const -> decltype(call());
    // PostgreSQL: true when the connection is broken (or not open).
    bool connectionBroken() const;
    // Lets go of a broken connection without a word to the server: the kept statements and the
    // Qt connection go, and the next statement opens it again.
    void abandon() const;
    void reopen() const;
    // PostgreSQL: a query that failed inside a transaction goes when the transaction ends.
    void keepFailed(const QSqlQuery &query) const;
    // Runs a call of the transaction's work: refused once the transaction failed, and its own
    // failure noted.
    template <typename Call>
    auto guarded(Call &&call) const -> decltype(call());
    // Notes a failure inside a transaction, as the engine treats it (see the top of this file).
    void noteFailure(const DbError &error) const;
    // Throws the failure that ended the open transaction's work, if any.
    void refuseIfFailed() const;
    // Rolls back to the savepoint of the given depth and lets it go, without the checks of the
    // transaction's work. Throws DbError.
    void rollbackTo(int depth) const;
    void transactionEnded() const;
    QSqlQuery prepare(const QString &sql) const;
    // Runs a statement whose result the caller reads at once, on a kept prepared statement; with
    // `change`, for execute(): a data change with values by position runs on the engine's own
    // interface when it can (see NativeStatement).
    Lease run(const QString &sql, const QVariantList *params, const QVariantMap *named, bool change = false) const;
    // The statement prepared on the engine's own interface; nullptr when it is not fit for it
    // (`later`: not now, while the driver reads a result).
    std::unique_ptr<NativeStatement> prepareNative(const QString &text, qsizetype count, bool &later) const;
    // Runs it with the values; the rows it changed, or nothing when a value or the connection's
    // state asks for the driver's way this time.
    std::optional<int> runNative(NativeStatement &statement, const QString &text, const QVariantList &params) const;
    // SQLite: a query of rows(), row() or scalar() run on a kept statement of the engine's own
    // interface, each row handed to `row` (with the columns' names) until it returns false; false
    // when the statement or its values go the driver's way (see readNative in Database.cpp).
    bool readNative(const QString &sql, const QVariantList &params,
                    const std::function<bool(sqlite3_stmt *, const QStringList &)> &row) const;
    // PostgreSQL: eachNativeRow's work (see there).
    bool readPostgres(const QString &sql, const QVariantList &params,
                      const std::function<void(const NativeRow &)> &row) const;
    // PostgreSQL: releases the statements no longer kept when the connection is idle.
    void releaseUnusedServerStatements() const;
    // Ends work left open on the connection (Impl::settle).
    void settleOpenWork() const;
    // Notes a statement that ran: a schema change drops the kept statements.
    void ran(const QString &text) const;
    // SQLite: drops the kept queries when another connection changed the schema since.
    bool schemaMovedOn() const;
    // Called before a statement is prepared.
    void beforePrepare(const QString &text) const;
};

// Many rows into one table, as fast as the engine takes them: on SQLite one prepared statement
// bound and stepped per row, on PostgreSQL COPY. For imports, summaries, uploaded files and the
// initialisation of a database; ordinary saves go through execute().
//
//     db::BatchInsert batch = db.batchInsert("classname", {"classifyno", "name", "fathercode"});
//     for (const CatalogueEntry &e : entries)
//         batch.add({e.classifyno, e.name, e.fathercode});
//     batch.finish();
//
// Values are stored as the bound path stores them (see the top of this file). The rows go in
// inside the caller's transaction when one is open (as a savepoint of it), else in a
// transaction of their own, opened by batchInsert() and committed by finish(). Statements the
// caller runs between add() calls run inside it too, and see the rows added before them. On
// PostgreSQL the rows stream to the server while the next ones are added, so a row the server
// refuses is reported by finish(), by a later add() or by a statement run between add() calls.
// On any error DbError carries the engine's text and nothing of the batch stays written; a batch
// destroyed without finish() is undone likewise.
class BatchInsert {
public:
    BatchInsert(BatchInsert &&other) noexcept;
    BatchInsert &operator=(BatchInsert &&other) noexcept;
    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;
    ~BatchInsert();

    // One row, its values in the order of the columns given to batchInsert().
    void add(const QVariantList &row);
    // The same for a row held elsewhere (a slice of a store of many rows).
    void add(std::span<const QVariant> row);
    // A row of two parts held apart, `head` for the first columns and `rest` for the others: the
    // values every row shares need not be copied in front of each row's own.
    void add(std::span<const QVariant> head, std::span<const QVariant> rest);
    // A packed row (PackedRows.h), stored as the same values of a QVariant row are: its texts go
    // to the engine as the UTF-8 they are packed in.
    void add(std::span<const PackedValue> row);
    // Writes what is pending and ends the batch's transaction (or savepoint). Returns the number
    // of rows inserted. The batch takes no rows after it.
    int finish();
    // Rows added so far.
    int count() const;

    class Writer;   // the engine's side

private:
    friend class Database;
    explicit BatchInsert(std::unique_ptr<Writer> writer);
    static int depthOf(const Database &db);
    static void noteFailure(const Database &db, const DbError &error);
    // The open transaction's work cannot be committed any more: it must be rolled back.
    static void spoil(const Database &db, const DbError &error);
    static void refuseIfFailed(const Database &db);
    static void holdConnection(const Database &db, std::function<void()> settle) noexcept;
    static void settle(const Database &db);
    static QList<Database::Recorded> *recording(const Database &db);
    std::unique_ptr<Writer> m_writer;
};

// RAII transaction: commits on commit(), rolls back when left without it (also on exceptions).
class Transaction {
public:
    explicit Transaction(const Database &db, TransactionStart start = TransactionStart::Reading);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    const Database &m_db;
    bool m_done = false;
};

// Lower-case field-name -> value map of the current row of a query.
QVariantMap recordToMap(const QSqlRecord &record);

// A value as the layer binds it (see the top of this file).
QVariant bindable(const QVariant &value);
// True when the value is stored as NULL.
bool isNullValue(const QVariant &value);
// The last guard of every bound value, whatever path it came by: a text that holds a NUL
// character is refused with DbError naming the value (`name`), on both engines alike. PostgreSQL
// cannot keep such a text (Qt's driver writes values into the statement, which ends at the NUL),
// and SQLite would cut it there on the way back. Typed text is refused earlier, by the field
// checks, naming its field.
void refuseNulText(const QVariant &value, const QString &name);

}  // namespace quorin::db
