// Batch inserts: the engine's own fast path under the layer's name checks, value conversion and
// transactions. SQLite: one statement prepared on the connection's handle, bound, stepped and
// reset per row. PostgreSQL: rows streamed as COPY text while the next ones are made.
#include "core/db/Database.h"
#include "core/db/EngineValues.h"
#include "core/db/Failures.h"
#include "core/db/PackedRows.h"
#include "core/db/Utf8Text.h"

#include <QLocale>
#include <QSqlDriver>
#include <QStringEncoder>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include <initializer_list>
#include <optional>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace quorin::db {

namespace {
QString tableNotFound(const QString &table) { return QStringLiteral("数据库中没有数据表：%1").arg(table); }
}  // namespace

// What both engines share: the checks of a row, the transaction (or savepoint) the rows go in,
// and undoing everything on an error.
class BatchInsert::Writer {
public:
    Writer(const Database &db, const QString &table, const QStringList &columns)
        : m_db(db), m_table(table), m_columns(columns)
    {
    }

    virtual ~Writer() = default;

    // Undone with the caller's transaction rather than by a savepoint of its own (BatchUndo).
    void undoWithCaller() { m_withCaller = true; }

    // Opens the batch's transaction, or its savepoint inside the caller's (none when it is
    // undone with the caller's transaction).
    void start()
    {
        if (m_withCaller && BatchInsert::depthOf(m_db) > 0) {
            m_depth = BatchInsert::depthOf(m_db);
        } else {
            m_withCaller = false;
            m_db.begin();
            m_depth = BatchInsert::depthOf(m_db);
        }
        m_open = true;
    }

    void add(std::span<const QVariant> head, std::span<const QVariant> rest)
    {
        // (write() refuses a text holding a NUL before anything of the row is written)
        addRow(head.size() + rest.size(), [&] { write(head, rest); });
        if (QList<Database::Recorded> *into = BatchInsert::recording(m_db)) {
            QVariantList &row = recordedRows(*into).emplace_back();
            row.reserve(qsizetype(head.size() + rest.size()));
            row.append(QVariantList(head.begin(), head.end()));
            row.append(QVariantList(rest.begin(), rest.end()));
        }
    }

    void add(std::span<const PackedValue> row)
    {
        addRow(row.size(), [&] { write(row); });
        if (QList<Database::Recorded> *into = BatchInsert::recording(m_db)) {
            QVariantList &recorded = recordedRows(*into).emplace_back();
            recorded.reserve(qsizetype(row.size()));
            for (const PackedValue &v : row)
                recorded << v.toVariant();
        }
    }

    int finish()
    {
        if (!m_open)
            throw DbError(QStringLiteral("批量写入 %1 已结束").arg(m_table));
        guarded([this] { flush(); });
        release();
        if (BatchInsert::depthOf(m_db) != m_depth) {
            abort();
            throw DbError(QStringLiteral("批量写入 %1 期间开始的事务未结束").arg(m_table));
        }
        m_open = false;
        if (!m_withCaller)
            m_db.commit();
        return m_count;
    }

    // Undoes the batch: its transaction or savepoint, and whatever was opened inside it since;
    // a batch undone with the caller's transaction ends that transaction's work, for its rollback
    // to take the rows.
    void abort() noexcept
    {
        if (!m_open)
            return;
        m_open = false;
        release();
        try {
            while (BatchInsert::depthOf(m_db) > m_depth)
                m_db.rollback();
            if (m_withCaller)
                BatchInsert::spoil(m_db, DbError(QStringLiteral("批量写入 %1 未完成，本次操作的写入须撤销").arg(m_table)));
            else if (BatchInsert::depthOf(m_db) == m_depth)
                m_db.rollback();
        } catch (...) {
        }
    }

    int count() const { return m_count; }

private:
    // The recorded rows of this batch since the connection's last statement (recordStatements).
    QList<QVariantList> &recordedRows(QList<Database::Recorded> &into)
    {
        if (into.isEmpty() || into.constLast().batch != this)
            into.append({m_table, {}, {}, false, Database::Sent::Kept, m_columns, {}, this});
        return into.last().rows;
    }

    // A row of `width` values written by `write`, whatever form its values have.
    template <typename Write>
    void addRow(std::size_t width, const Write &write)
    {
        if (!m_open)
            throw DbError(QStringLiteral("批量写入 %1 已结束").arg(m_table));
        if (qsizetype(width) != m_columns.size()) {
            abort();
            throw DbError(QStringLiteral("写入 %1 的一行有 %2 个值，应为 %3 个").arg(m_table).arg(width).arg(m_columns.size()));
        }
        guarded(write);
        ++m_count;
    }

    // Work that sends rows to the engine past the layer's statements: none after the transaction
    // failed, and the batch undone when the work fails.
    template <typename Work>
    void guarded(const Work &work)
    {
        try {
            BatchInsert::refuseIfFailed(m_db);
            work();
        } catch (const DbError &e) {
            fail(e);
            throw;
        } catch (...) {
            abort();
            throw;
        }
    }

    // A failure of the engine ends the transaction as a statement's would, before the batch is undone.
    void fail(const DbError &error)
    {
        BatchInsert::noteFailure(m_db, error);
        abort();
    }

protected:
    // Work left open on the connection between add() calls (a COPY): `settle` ends it before any
    // other statement of the connection runs.
    void holdConnection(std::function<void()> settle)
    {
        BatchInsert::settle(m_db);   // (another batch's)
        BatchInsert::holdConnection(m_db, std::move(settle));
    }
    void letGo() noexcept { BatchInsert::holdConnection(m_db, {}); }
    void noteFailure(const DbError &error) { BatchInsert::noteFailure(m_db, error); }

    // The name of a value of the row in messages: table.column.
    QString valueName(int column) const { return m_table + QLatin1Char('.') + m_columns.at(column); }

    // The row's values: `head` for the first columns, `rest` for those after them.
    virtual void write(std::span<const QVariant> head, std::span<const QVariant> rest) = 0;
    // A packed row's values, in the columns' order.
    virtual void write(std::span<const PackedValue> row) = 0;
    virtual void flush() {}
    virtual void release() noexcept {}

    Database m_db;
    QString m_table;
    QStringList m_columns;

private:
    int m_depth = 0;
    int m_count = 0;
    bool m_open = false;
    bool m_withCaller = false;   // no savepoint of its own: undone with the caller's transaction
};

namespace {

QString columnList(const QStringList &columns) { return columns.join(QStringLiteral(", ")); }

// The connection's handle, when the driver's type name for it is one of the given ones.
template <typename Handle>
Handle *nativeHandle(const Database &db, std::initializer_list<const char *> typeNames)
{
    const QVariant handle = db.qdb().driver()->handle();
    bool known = false;
    for (const char *name : typeNames)
        known = known || (handle.isValid() && qstrcmp(handle.typeName(), name) == 0);
    if (!known)
        throw DbError(QStringLiteral("数据库驱动没有提供 %1 连接句柄").arg(QString::fromLatin1(*typeNames.begin())));
    Handle *h = *static_cast<Handle *const *>(handle.constData());
    if (!h)
        throw DbError(QStringLiteral("数据库未连接"));
    return h;
}

// ---------------------------------------------------------------- SQLite

class SqliteWriter final : public BatchInsert::Writer {
public:
    SqliteWriter(const Database &db, const QString &table, const QStringList &columns)
        : Writer(db, table, columns), m_handle(nativeHandle<sqlite3>(db, {"sqlite3*"}))
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        m_sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columnList(columns), marks.join(QLatin1Char(',')));
        const QByteArray utf8 = m_sql.toUtf8();
        if (const int rc = sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr); rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw failure(rc, message);
        }
        m_utf8.resize(columns.size());
        m_bound.resize(std::size_t(columns.size()));
    }
    ~SqliteWriter() override { release(); }

protected:
    void write(std::span<const QVariant> head, std::span<const QVariant> rest) override
    {
        // (the buffers looked up once a row, not by a detaching index per value)
        QByteArray *const utf8 = m_utf8.data();
        for (std::size_t i = 0; i < head.size(); ++i)
            bind(int(i), head[i], utf8[i], m_bound[i]);
        for (std::size_t i = 0; i < rest.size(); ++i)
            bind(int(head.size() + i), rest[i], utf8[head.size() + i], m_bound[head.size() + i]);
        step();
    }

    // A packed row's texts are bound where they lie (they stay put until the row is stepped); every
    // value is bound anew, the next row's too, as nothing of this row is held past its step.
    void write(std::span<const PackedValue> row) override
    {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const PackedValue &v = row[i];
            const int at = int(i) + 1;
            m_bound[i].kind = Bound::Unknown;
            int rc;
            switch (v.kind) {
            case PackedValue::Null: rc = sqlite3_bind_null(m_stmt, at); break;
            case PackedValue::Text:
                // (an empty text's pointer is the block's, never null: it stays a text)
                rc = sqlite3_bind_text64(m_stmt, at, v.text, v.size, SQLITE_STATIC, SQLITE_UTF8);
                break;
            case PackedValue::TextHoldingNul: RefuseNulValue(v.toVariant(), valueName(int(i))); return;
            case PackedValue::Integer: rc = sqlite3_bind_int64(m_stmt, at, v.integer); break;
            case PackedValue::Double: rc = sqlite3_bind_double(m_stmt, at, v.number); break;
            case PackedValue::Other:
            default: rc = BindSqliteValue(m_stmt, at, *v.other, m_utf8[qsizetype(i)], m_encoder); break;
            }
            if (rc == kTextHoldsNul)
                RefuseNulValue(v.toVariant(), valueName(int(i)));
            if (rc != SQLITE_OK)
                throw failure(rc, QString::fromUtf8(sqlite3_errmsg(m_handle)));
        }
        step();
    }

    void release() noexcept override
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

private:
    void step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
            sqlite3_reset(m_stmt);
            throw failure(rc, message);
        }
        sqlite3_reset(m_stmt);
    }

    // What a parameter holds from the row before: a statement keeps its values through its reset,
    // so a value the same as the one before in its column (an empty text, a zero, the unit's code
    // on every row) is left bound rather than converted and bound again.
    struct Bound {
        enum Kind : quint8 { Unknown, Null, Double, Text } kind = Unknown;
        double number = 0;
        std::u16string text;   // (a copy: nothing of the row's values is held past its add())
    };

    // As Qt's SQLite driver stores them (BindSqliteValue); text goes in as UTF-8, the database's
    // own encoding, so SQLite need not convert it.
    void bind(int i, const QVariant &value, QByteArray &utf8, Bound &bound)
    {
        // a null, a double and a text, most values of a card, are told from the value itself (as
        // BindSqliteValue reads them); the rest go to BindSqliteValue
        const QVariant::Private &held = value.data_ptr();
        const int type = held.is_null ? int(QMetaType::UnknownType) : held.typeId();
        const QString *text = type == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
        int rc;
        if (type == QMetaType::UnknownType || (text && text->isNull())) {
            if (bound.kind == Bound::Null)
                return;
            rc = sqlite3_bind_null(m_stmt, i + 1);
            bound.kind = Bound::Null;
        } else if (type == QMetaType::Double) {
            const double number = *static_cast<const double *>(value.constData());
            if (bound.kind == Bound::Double && std::memcmp(&bound.number, &number, sizeof number) == 0)
                return;
            rc = sqlite3_bind_double(m_stmt, i + 1, number);
            bound.kind = Bound::Double;
            bound.number = number;
        } else if (text) {
            const std::u16string_view units(reinterpret_cast<const char16_t *>(text->constData()), std::size_t(text->size()));
            if (bound.kind == Bound::Text && bound.text == units)
                return;
            bound.kind = Bound::Unknown;   // (the buffer is written over: bound again whatever comes)
            rc = BindSqliteValue(m_stmt, i + 1, value, utf8, m_encoder);
            if (rc == SQLITE_OK) {
                bound.kind = Bound::Text;
                bound.text.assign(units);
            }
        } else {
            bound.kind = Bound::Unknown;
            rc = BindSqliteValue(m_stmt, i + 1, value, utf8, m_encoder);
        }
        if (rc == kTextHoldsNul)
            RefuseNulValue(value, valueName(i));
        if (rc != SQLITE_OK) {
            bound.kind = Bound::Unknown;
            throw failure(rc, QString::fromUtf8(sqlite3_errmsg(m_handle)));
        }
    }

    DbError failure(int rc, const QString &message) const
    {
        return DbError::ofEngine(Engine::SQLite, QString::number(rc), message, m_sql);
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    QList<QByteArray> m_utf8;
    std::vector<Bound> m_bound;   // by column
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// ---------------------------------------------------------------- PostgreSQL

// COPY's text form: tab between values, newline after the row, \N for NULL, and backslash,
// tab, newline and carriage return escaped inside a value. The value's text is appended to `out`
// from `at` on; it is escaped there when it holds any of them.
void escapeCopyText(QByteArray &out, qsizetype at)
{
    const auto special = [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; };
    qsizetype first = at;
    while (first < out.size() && !special(out.at(first)))
        ++first;
    if (first == out.size())
        return;
    const QByteArray rest = out.mid(first);
    out.truncate(first);
    for (const char c : rest) {
        switch (c) {
        case '\\': out.append("\\\\", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\r': out.append("\\r", 2); break;
        default: out.append(c); break;
        }
    }
}

class PgWriter final : public BatchInsert::Writer {
public:
    // The rows go to the server whenever this much COPY text has gathered, so the server stores
    // them while the next ones are made.
    static constexpr qsizetype kSendBytes = 64 * 1024;

    // (Qt names the handle's type after the struct behind PGconn.)
    PgWriter(const Database &db, const QString &table, const QStringList &columns)
        : Writer(db, table, columns), m_conn(nativeHandle<PGconn>(db, {"PGconn*", "pg_conn*"}))
    {
        m_copy = QStringLiteral("copy %1 (%2) from stdin").arg(db.qualified(table), columnList(columns)).toUtf8();
        // A double bound for an integer column is rounded by the server; COPY would refuse its
        // text, so such values are rounded here the same way (half away from zero).
        QVariantList params{table};
        const QString schema = db.schemaIs(QStringLiteral("n.nspname"), params);
        const QList<QVariantMap> types = db.rows(QStringLiteral("select a.attname as column_name, t.typname as type "
                                                                "from pg_attribute a join pg_class c on c.oid = a.attrelid "
                                                                "join pg_namespace n on n.oid = c.relnamespace "
                                                                "join pg_type t on t.oid = a.atttypid "
                                                                "where c.relname = ? and %1 "
                                                                "and a.attnum > 0 and not a.attisdropped").arg(schema),
                                                 params);
        QStringList integerColumns;
        for (const QVariantMap &t : types) {
            const QString type = t.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("int4") || type == QLatin1String("int2") || type == QLatin1String("int8"))
                integerColumns << t.value(QStringLiteral("column_name")).toString();
        }
        for (const QString &c : columns)
            m_integer << integerColumns.contains(c);
        m_buffer.reserve(kSendBytes + kSendBytes / 4);
    }
    ~PgWriter() override { release(); }

protected:
    void write(std::span<const QVariant> head, std::span<const QVariant> rest) override
    {
        startRow();
        const qsizetype start = m_buffer.size();
        const std::size_t count = head.size() + rest.size();
        for (std::size_t i = 0; i < count; ++i) {
            const QVariant &value = i < head.size() ? head[i] : rest[i - head.size()];
            if (i > 0)
                m_buffer.append('\t');
            if (!append(int(i), value)) {
                m_buffer.truncate(start);
                RefuseNulValue(value, valueName(int(i)));
            }
        }
        endRow();
    }

    void write(std::span<const PackedValue> row) override
    {
        startRow();
        const qsizetype start = m_buffer.size();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const PackedValue &v = row[i];
            if (i > 0)
                m_buffer.append('\t');
            const qsizetype at = m_buffer.size();
            int written = 1;
            switch (v.kind) {
            case PackedValue::Null: written = 0; break;
            case PackedValue::Text: m_buffer.append(v.text, qsizetype(v.size)); break;
            case PackedValue::TextHoldingNul: written = kTextHoldsNul; break;
            case PackedValue::Integer:
            case PackedValue::Double:
                written = AppendPgValueText(m_buffer, v.toVariant(), m_integer.at(qsizetype(i)), m_encoder);
                break;
            case PackedValue::Other:
            default: written = AppendPgValueText(m_buffer, *v.other, m_integer.at(qsizetype(i)), m_encoder); break;
            }
            if (written == kTextHoldsNul) {
                m_buffer.truncate(start);
                RefuseNulValue(v.toVariant(), valueName(int(i)));
            }
            if (written == 0)
                m_buffer.append("\\N", 2);
            else
                escapeCopyText(m_buffer, at);
        }
        endRow();
    }

    void flush() override
    {
        if (m_failure)
            throw *m_failure;
        end();
    }

    void release() noexcept override
    {
        m_buffer.clear();
        if (m_holding)
            letGo();
        m_holding = false;
        if (!m_copying)
            return;
        m_copying = false;
        PQputCopyEnd(m_conn, "aborted");
        drain();
    }

private:
    // Before a row: what the server refused stays refused, and the rows wait for the connection
    // from the first on.
    void startRow()
    {
        if (m_failure)
            throw *m_failure;
        if (!m_holding) {
            holdConnection([this] { settle(); });
            m_holding = true;
        }
    }

    void endRow()
    {
        m_buffer.append('\n');
        if (m_buffer.size() >= kSendBytes)
            send();
    }

    // One COPY for the rows from the first add() on, open until finish() or until another
    // statement wants the connection: it sends the rows gathered and ends the COPY first (and the
    // next add() opens another), so a statement between rows sees them.
    void open()
    {
        PGresult *started = PQexec(m_conn, m_copy.constData());
        if (PQresultStatus(started) != PGRES_COPY_IN) {
            const DbError failure = sessionEnded(PgFailure(m_conn, started, QString::fromUtf8(m_copy)));
            PQclear(started);
            drain();
            throw failure;
        }
        PQclear(started);
        m_copying = true;
    }

    void send()
    {
        if (!m_copying)
            open();
        if (PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1) {
            const QString failure = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
            release();
            throw sessionEnded(DbError::ofEngine(Engine::PostgreSQL, QString(), failure, QString::fromUtf8(m_copy)));
        }
        m_buffer.resize(0);
    }

    // Sends what gathered and ends the COPY; throws what the server refused.
    void end()
    {
        if (!m_buffer.isEmpty())
            send();
        if (m_holding)
            letGo();
        m_holding = false;
        if (!m_copying)
            return;
        m_copying = false;
        std::optional<DbError> failure;
        if (PQputCopyEnd(m_conn, nullptr) != 1) {
            const QString text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
            if (!text.isEmpty())
                failure = DbError::ofEngine(Engine::PostgreSQL, QString(), text, QString::fromUtf8(m_copy));
        }
        while (PGresult *result = PQgetResult(m_conn)) {
            if (PQresultStatus(result) != PGRES_COMMAND_OK && !failure) {
                const DbError e = PgFailure(m_conn, result, QString::fromUtf8(m_copy));
                if (!e.detail().isEmpty())   // a result with no text tells no failure
                    failure = e;
            }
            PQclear(result);
        }
        if (failure)
            throw sessionEnded(*failure);
    }

    // A failure by which the server ended the session or the connection went (the server shut
    // down, the network dropped): told as the lost connection it is, as a statement's would be,
    // so the clerk reads that nothing of the transaction was written.
    DbError sessionEnded(const DbError &failure) const
    {
        const QString code = failure.code();
        const bool ended = code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01")
                           || code == QLatin1String("57P02") || code == QLatin1String("57P03");
        if (!ended && PQstatus(m_conn) != CONNECTION_BAD)
            return failure;
        const QString detail = failure.detail().isEmpty() ? failure.message() : failure.detail();
        return DbError(failureText(connectionLostText(), detail), failure.sql(), DbError::Cause::Connection);
    }

    // Another statement is about to run: the COPY ends first. What the server refused stays for
    // the next add() or finish() and ends the transaction's work, so that statement is refused
    // with it too.
    void settle() noexcept
    {
        try {
            end();
        } catch (const DbError &e) {
            m_failure = e;
            release();
            noteFailure(e);
        }
    }

    void drain()
    {
        while (PGresult *result = PQgetResult(m_conn))
            PQclear(result);
    }

    // As the bound path stores it (AppendPgValueText), escaped for COPY; false for a text holding
    // a NUL.
    bool append(int column, const QVariant &value)
    {
        const qsizetype at = m_buffer.size();
        const int written = AppendPgValueText(m_buffer, value, m_integer.at(column), m_encoder);
        if (written == kTextHoldsNul)
            return false;
        if (written == 0)
            m_buffer.append("\\N", 2);
        else
            escapeCopyText(m_buffer, at);
        return true;
    }

    PGconn *m_conn;
    QByteArray m_copy;
    QByteArray m_buffer;
    QList<bool> m_integer;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    bool m_copying = false;
    bool m_holding = false;   // rows wait to go: another statement ends them first (settle)
    std::optional<DbError> m_failure;
};

}  // namespace

// ---------------------------------------------------------------- BatchInsert

BatchInsert::BatchInsert(std::unique_ptr<Writer> writer) : m_writer(std::move(writer)) {}
BatchInsert::BatchInsert(BatchInsert &&other) noexcept = default;

BatchInsert &BatchInsert::operator=(BatchInsert &&other) noexcept
{
    if (this != &other) {
        if (m_writer)
            m_writer->abort();
        m_writer = std::move(other.m_writer);
    }
    return *this;
}

BatchInsert::~BatchInsert()
{
    if (m_writer)
        m_writer->abort();
}

void BatchInsert::add(const QVariantList &row)
{
    add(std::span<const QVariant>(row.constData(), std::size_t(row.size())));
}

void BatchInsert::add(std::span<const QVariant> row)
{
    add({}, row);
}

void BatchInsert::add(std::span<const QVariant> head, std::span<const QVariant> rest)
{
    if (!m_writer)
        throw DbError(QStringLiteral("批量写入已结束"));
    m_writer->add(head, rest);
}

void BatchInsert::add(std::span<const PackedValue> row)
{
    if (!m_writer)
        throw DbError(QStringLiteral("批量写入已结束"));
    m_writer->add(row);
}

int BatchInsert::finish()
{
    if (!m_writer)
        throw DbError(QStringLiteral("批量写入已结束"));
    return m_writer->finish();
}

int BatchInsert::count() const
{
    return m_writer ? m_writer->count() : 0;
}

int BatchInsert::depthOf(const Database &db)
{
    return db.m_impl ? db.m_impl->depth : 0;
}

void BatchInsert::noteFailure(const Database &db, const DbError &error)
{
    if (db.m_impl)
        db.noteFailure(error);
}

void BatchInsert::holdConnection(const Database &db, std::function<void()> settle) noexcept
{
    if (db.m_impl)
        db.m_impl->settle = std::move(settle);
}

void BatchInsert::settle(const Database &db)
{
    db.settleOpenWork();
}

void BatchInsert::spoil(const Database &db, const DbError &error)
{
    if (db.m_impl && db.m_impl->depth > 0 && !db.m_impl->failure)
        db.m_impl->failure = error;
}

QList<Database::Recorded> *BatchInsert::recording(const Database &db)
{
    return db.m_impl ? db.m_impl->recorded : nullptr;
}

void BatchInsert::refuseIfFailed(const Database &db)
{
    db.refuseIfFailed();
}

BatchInsert Database::batchInsert(const QString &table, const QStringList &columns, BatchUndo undo) const
{
    impl();
    // Both names reach the statement text: the table must be there and the columns its own.
    if (!Dialect::isPlainIdentifier(table))
        throw DbError(tableNotFound(table));
    const QString name = table.toLower();
    const QStringList have = this->columns(name);
    if (have.isEmpty())
        throw DbError(tableNotFound(table));
    if (columns.isEmpty())
        throw DbError(QStringLiteral("没有指定写入 %1 的字段").arg(table));
    QStringList names;
    for (const QString &c : columns) {
        const QString lower = c.trimmed().toLower();
        if (!Dialect::isPlainIdentifier(lower) || !have.contains(lower))
            throw DbError(QStringLiteral("数据表 %1 中没有字段：%2").arg(table, c));
        if (names.contains(lower))
            throw DbError(QStringLiteral("字段 %1 重复").arg(c));
        names << lower;
    }
    std::unique_ptr<BatchInsert::Writer> writer;
    if (engine() == Engine::SQLite)
        writer = std::make_unique<SqliteWriter>(*this, name, names);
    else
        writer = std::make_unique<PgWriter>(*this, name, names);
    if (undo == BatchUndo::WithCaller)
        writer->undoWithCaller();
    writer->start();
    return BatchInsert(std::move(writer));
}

}  // namespace quorin::db
