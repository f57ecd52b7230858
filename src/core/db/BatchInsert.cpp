// Batch inserts: the engine's own fast path under the layer's name checks, value conversion and
// transactions. SQLite: one statement prepared on the connection's handle, bound, stepped and
// reset per row. PostgreSQL: rows gathered as COPY text and sent a block at a time.
#include "core/db/Database.h"

#include <QLocale>
#include <QSqlDriver>
#include <QStringEncoder>
#include <cmath>
#include <initializer_list>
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

    // Opens the batch's transaction, or its savepoint inside the caller's.
    void start()
    {
        m_db.begin();
        m_depth = BatchInsert::depthOf(m_db);
        m_open = true;
    }

    void add(const QVariantList &row)
    {
        if (!m_open)
            throw DbError(QStringLiteral("批量写入 %1 已结束").arg(m_table));
        if (row.size() != m_columns.size()) {
            abort();
            throw DbError(QStringLiteral("写入 %1 的一行有 %2 个值，应为 %3 个").arg(m_table).arg(row.size()).arg(m_columns.size()));
        }
        try {
            // the rows go to the engine past the layer's statements: none after the transaction failed
            BatchInsert::refuseIfFailed(m_db);
            // the column's name is made only for the message: a row of plain values makes no text
            for (qsizetype i = 0; i < row.size(); ++i)
                if (row.at(i).typeId() == QMetaType::QString && static_cast<const QString *>(row.at(i).constData())->contains(QChar(0)))
                    refuseNulText(row.at(i), m_table + QLatin1Char('.') + m_columns.at(i));
            write(row);
        } catch (const DbError &e) {
            fail(e);
            throw;
        } catch (...) {
            abort();
            throw;
        }
        ++m_count;
    }

    int finish()
    {
        if (!m_open)
            throw DbError(QStringLiteral("批量写入 %1 已结束").arg(m_table));
        try {
            BatchInsert::refuseIfFailed(m_db);
            flush();
        } catch (const DbError &e) {
            fail(e);
            throw;
        } catch (...) {
            abort();
            throw;
        }
        release();
        if (BatchInsert::depthOf(m_db) != m_depth) {
            abort();
            throw DbError(QStringLiteral("批量写入 %1 期间开始的事务未结束").arg(m_table));
        }
        m_open = false;
        m_db.commit();
        return m_count;
    }

    // Undoes the batch: its transaction or savepoint, and whatever was opened inside it since.
    void abort() noexcept
    {
        if (!m_open)
            return;
        m_open = false;
        release();
        try {
            while (BatchInsert::depthOf(m_db) >= m_depth)
                m_db.rollback();
        } catch (...) {
        }
    }

    int count() const { return m_count; }

private:
    // A failure of the engine ends the transaction as a statement's would, before the batch is undone.
    void fail(const DbError &error)
    {
        BatchInsert::noteFailure(m_db, error);
        abort();
    }

protected:
    virtual void write(const QVariantList &row) = 0;
    virtual void flush() {}
    virtual void release() noexcept {}

    Database m_db;
    QString m_table;
    QStringList m_columns;

private:
    int m_depth = 0;
    int m_count = 0;
    bool m_open = false;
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
    }
    ~SqliteWriter() override { release(); }

protected:
    void write(const QVariantList &row) override
    {
        for (int i = 0; i < row.size(); ++i)
            bind(i, row.at(i));
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
            sqlite3_reset(m_stmt);
            throw failure(rc, message);
        }
        sqlite3_reset(m_stmt);
    }

    void release() noexcept override
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

private:
    // As Qt's SQLite driver stores them: integers as integers, floating point as double, byte
    // arrays as blobs, everything else as its text. Values are bound from the row itself, which
    // lives until the row is stepped; text goes in as UTF-8, the database's own encoding, so
    // SQLite need not convert it.
    void bind(int i, const QVariant &value)
    {
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(value.constData());
            rc = text.isNull() ? sqlite3_bind_null(m_stmt, i + 1) : bindText(i, text);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, i + 1, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, i + 1, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
            rc = bytes.isNull() ? sqlite3_bind_null(m_stmt, i + 1)
                                : sqlite3_bind_blob64(m_stmt, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
            break;
        }
        default: {
            const QVariant converted = bindable(value);
            if (isNullValue(converted))
                rc = sqlite3_bind_null(m_stmt, i + 1);
            else if (converted.typeId() == QMetaType::Int)   // a bool
                rc = sqlite3_bind_int64(m_stmt, i + 1, converted.toLongLong());
            else
                rc = bindText(i, converted.toString());
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw failure(rc, QString::fromUtf8(sqlite3_errmsg(m_handle)));
    }

    DbError failure(int rc, const QString &message) const
    {
        return DbError::ofEngine(Engine::SQLite, QString::number(rc), message, m_sql);
    }

    // The text stays in the column's buffer until the column is bound again.
    int bindText(int i, QStringView text)
    {
        QByteArray &buffer = m_utf8[i];
        buffer.resize(m_encoder.requiredSpace(text.size()));
        const char *end = m_encoder.appendToBuffer(buffer.data(), text);
        return sqlite3_bind_text64(m_stmt, i + 1, buffer.constData(), sqlite3_uint64(end - buffer.constData()), SQLITE_STATIC, SQLITE_UTF8);
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    QList<QByteArray> m_utf8;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// ---------------------------------------------------------------- PostgreSQL

// COPY's text form: tab between values, newline after the row, \N for NULL, and backslash,
// tab, newline and carriage return escaped inside a value.
void appendCopyText(QByteArray &out, const QByteArray &utf8)
{
    const char *p = utf8.constData();
    const char *end = p + utf8.size();
    const char *plain = p;
    for (; p < end; ++p) {
        const char c = *p;
        const char *escape = nullptr;
        switch (c) {
        case '\\': escape = "\\\\"; break;
        case '\t': escape = "\\t"; break;
        case '\n': escape = "\\n"; break;
        case '\r': escape = "\\r"; break;
        default: continue;
        }
        out.append(plain, p - plain);
        out.append(escape, 2);
        plain = p + 1;
    }
    out.append(plain, end - plain);
}

class PgWriter final : public BatchInsert::Writer {
public:
    // Rows are sent when this much COPY text has gathered (and at finish()).
    static constexpr qsizetype kBlockBytes = 1 << 20;

    // (Qt names the handle's type after the struct behind PGconn.)
    PgWriter(const Database &db, const QString &table, const QStringList &columns)
        : Writer(db, table, columns), m_conn(nativeHandle<PGconn>(db, {"PGconn*", "pg_conn*"}))
    {
        m_copy = QStringLiteral("copy %1 (%2) from stdin").arg(table, columnList(columns)).toUtf8();
        // A double bound for an integer column is rounded by the server; COPY would refuse its
        // text, so such values are rounded here the same way (half away from zero).
        const QList<QVariantMap> types = db.rows(QStringLiteral("select a.attname as column_name, t.typname as type "
                                                                "from pg_attribute a join pg_class c on c.oid = a.attrelid "
                                                                "join pg_namespace n on n.oid = c.relnamespace "
                                                                "join pg_type t on t.oid = a.atttypid "
                                                                "where n.nspname = current_schema() and c.relname = ? "
                                                                "and a.attnum > 0 and not a.attisdropped"),
                                                 {table});
        QStringList integerColumns;
        for (const QVariantMap &t : types) {
            const QString type = t.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("int4") || type == QLatin1String("int2") || type == QLatin1String("int8"))
                integerColumns << t.value(QStringLiteral("column_name")).toString();
        }
        for (const QString &c : columns)
            m_integer << integerColumns.contains(c);
        m_buffer.reserve(kBlockBytes + kBlockBytes / 4);
    }

protected:
    void write(const QVariantList &row) override
    {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                m_buffer.append('\t');
            append(i, bindable(row.at(i)));
        }
        m_buffer.append('\n');
        if (m_buffer.size() >= kBlockBytes)
            flush();
    }

    // One COPY per block, ended before the call returns, so the connection is free for other
    // statements between add() calls.
    void flush() override
    {
        if (m_buffer.isEmpty())
            return;
        PGresult *started = PQexec(m_conn, m_copy.constData());
        if (PQresultStatus(started) != PGRES_COPY_IN) {
            const QString message = resultError(started);
            const QString code = stateOf(started);
            PQclear(started);
            drain();
            throw DbError::ofEngine(Engine::PostgreSQL, code, message, QString::fromUtf8(m_copy));
        }
        PQclear(started);
        QString failure;
        QString code;
        if (PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1)
            failure = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        if (PQputCopyEnd(m_conn, failure.isEmpty() ? nullptr : "aborted") != 1 && failure.isEmpty())
            failure = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        while (PGresult *result = PQgetResult(m_conn)) {
            if (PQresultStatus(result) != PGRES_COMMAND_OK && failure.isEmpty()) {
                failure = resultError(result);
                code = stateOf(result);
            }
            PQclear(result);
        }
        m_buffer.clear();
        if (!failure.isEmpty())
            throw DbError::ofEngine(Engine::PostgreSQL, code, failure, QString::fromUtf8(m_copy));
    }

private:
    QString resultError(const PGresult *result) const
    {
        QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn)).trimmed();
        return text.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : text;
    }

    static QString stateOf(const PGresult *result)
    {
        const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return state ? QString::fromLatin1(state) : QString();
    }

    void drain()
    {
        while (PGresult *result = PQgetResult(m_conn))
            PQclear(result);
    }

    // As the bound path stores it (Qt's PostgreSQL driver writes bound values as literals).
    void append(int column, const QVariant &value)
    {
        if (isNullValue(value)) {
            m_buffer.append("\\N", 2);
            return;
        }
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            m_buffer.append(QByteArray::number(value.toLongLong()));
            return;
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
            m_buffer.append(QByteArray::number(value.toULongLong()));
            return;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            if (std::isnan(d))
                m_buffer.append("NaN");
            else if (std::isinf(d))
                m_buffer.append(d < 0 ? "-Infinity" : "Infinity");
            else if (m_integer.at(column))
                m_buffer.append(QByteArray::number(static_cast<qlonglong>(std::llround(d))));
            else if (d == 0)
                m_buffer.append('0');
            else   // the server reads a bound double as a numeric literal, which a text column keeps in this form
                m_buffer.append(QString::number(d, 'f', QLocale::FloatingPointShortest).toLatin1());
            return;
        }
        case QMetaType::QByteArray: {
            // bytea's hex form; its backslash doubled for COPY
            m_buffer.append("\\\\x", 3);
            m_buffer.append(static_cast<const QByteArray *>(value.constData())->toHex());
            return;
        }
        default:
            appendCopyText(m_buffer, value.toString().toUtf8());
            return;
        }
    }

    PGconn *m_conn;
    QByteArray m_copy;
    QByteArray m_buffer;
    QList<bool> m_integer;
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

void BatchInsert::refuseIfFailed(const Database &db)
{
    db.refuseIfFailed();
}

BatchInsert Database::batchInsert(const QString &table, const QStringList &columns) const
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
    writer->start();
    return BatchInsert(std::move(writer));
}

}  // namespace quorin::db
