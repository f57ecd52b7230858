#include "core/db/Database.h"

#include "core/db/EngineValues.h"
#include "core/util/ReadBudget.h"

#include <QAtomicInt>
#include <QDate>
#include <QDir>
#include <QDateTime>
#include <QTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlResult>
#include <QSqlError>
#include <QStringEncoder>
#include <QUuid>
#include <QVarLengthArray>
#include <initializer_list>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <tuple>
#include <utility>

namespace quorin::db {

DbError::DbError(const QString &message, const QString &sql, Cause cause)
    : std::runtime_error(message.toStdString()), m_sql(sql), m_cause(cause)
{
    std::tie(m_sentence, m_detail) = splitFailureText(message);
}

DbError DbError::ofEngine(Engine engine, const QString &code, const QString &text, const QString &sql)
{
    const FailureKind kind = classifyFailure(engine, code, text);
    const Cause cause = kind.storage ? Cause::Storage : kind.lockWait ? Cause::LockWait : Cause::Statement;
    DbError error(failureText(kind.sentence, text), sql, cause);
    error.m_code = code;
    error.m_engine = true;
    error.m_plain = kind.plain;
    return error;
}

QString DbError::message() const
{
    return failureText(m_sentence, m_detail);
}

DbError DbError::withHead(const QString &head) const
{
    if (m_cause != Cause::Statement)
        return *this;
    DbError error = *this;
    error.m_sentence = m_plain ? head : head + QLatin1Char('\n') + m_sentence;
    error.m_plain = false;
    return error;
}

ConnectionConfig parseConnInfo(const QString &conninfo)
{
    ConnectionConfig c;
    c.engine = Engine::PostgreSQL;
    const QStringList parts = conninfo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QLatin1String("host") || key == QLatin1String("hostaddr"))
            c.host = value;
        else if (key == QLatin1String("port"))
            c.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            c.database = value;
        else if (key == QLatin1String("user"))
            c.user = value;
    }
    return c;
}

// A data change run by execute() with its values by position, prepared on the engine's own
// interface rather than through Qt's driver: the driver costs more than the engine for such a
// statement (SQLite's binds through UTF-16 and named marks; on PostgreSQL a statement text made
// per call with every value written into it). It binds what the driver binds, stored alike (see
// EngineValues.h); on PostgreSQL it is a named statement whose parameters the server typed from
// the text, as the driver's statement was. A statement of another kind, or with values of other
// types, goes the driver's way.
struct Database::NativeStatement {
    sqlite3 *sqlite = nullptr;
    sqlite3_stmt *statement = nullptr;
    QByteArray name;                          // PostgreSQL: the server's name of the statement
    QList<bool> integer;                      // PostgreSQL: the parameter is an integer
    std::weak_ptr<QList<QByteArray>> unused;  // PostgreSQL: where its name goes once it is dropped
    QList<QByteArray> values;                 // the values' text, kept until they are bound again
    QStringEncoder encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    ~NativeStatement()
    {
        if (statement)
            sqlite3_finalize(statement);
        if (const auto names = unused.lock(); names && !name.isEmpty())
            names->append(name);
    }
    // SQLite's own statement for text: one statement, its count values by "?" alone, and reading no
    // rows unless readsRows; none when the text is not fit for that (it then goes the driver's way).
    static std::unique_ptr<NativeStatement> prepareSqlite(sqlite3 *handle, const QString &text, qsizetype count,
                                                          bool readsRows);
    // binds every value, a text holding NUL refused as the driver's way refuses it
    void bindSqlite(const QVariantList &params, const QString &text);
};

// A prepared statement kept on the connection, and what it was last bound with: a call with
// another number of values (or other names) gets a fresh statement, as it would without the cache.
struct Database::CachedStatement {
    std::unique_ptr<NativeStatement> native;   // execute()'s, or else the driver's query
    bool driverOnly = false;   // prepared for execute() but not fit for the engine's own interface
    QSqlQuery query;
    QString text;   // as translated, for messages
    qsizetype params = 0;
    QStringList names;
    bool namedMarks = false;   // its "?" marks were given names (see withNamedMarks)
    bool returnsRows = false;
    bool busy = false;    // lent out: a nested call must not run it again under the reader
    bool stale = false;   // the engine refused its plan: prepare again on the next use
};

// A statement lent for one call: a kept one (finished when the call is done, so SQLite lets go
// of its read lock and PostgreSQL closes its portal), or one made for this call alone.
class Database::Lease {
public:
    explicit Lease(std::shared_ptr<CachedStatement> kept) : m_kept(std::move(kept)) { m_kept->busy = true; }
    // a native statement that ran to its end, having changed `changed` rows
    Lease(std::shared_ptr<CachedStatement> kept, int changed) : m_kept(std::move(kept)), m_changed(changed) {}
    explicit Lease(QSqlQuery own) : m_own(std::move(own)) {}
    Lease(Lease &&other) noexcept = default;
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;
    ~Lease()
    {
        if (m_kept && !m_kept->native) {
            m_kept->query.finish();
            m_kept->busy = false;
            // Qt's driver reads a query row by row and leaves what the call did not read (a count's
            // end, the rows after row()'s first) on the connection until its next statement: it
            // is read away now, so a statement sent past the driver finds the connection ready.
            if (m_pg && PQtransactionStatus(m_pg) == PQTRANS_ACTIVE)
                while (PGresult *left = PQgetResult(m_pg))
                    PQclear(left);
        }
    }
    // PostgreSQL: the connection the kept statement ran on.
    Lease &on(PGconn *connection)
    {
        m_pg = connection;
        return *this;
    }
    QSqlQuery &query() { return m_kept ? m_kept->query : *m_own; }
    int rowsAffected() { return m_kept && m_kept->native ? m_changed : query().numRowsAffected(); }

private:
    std::shared_ptr<CachedStatement> m_kept;
    int m_changed = 0;
    PGconn *m_pg = nullptr;
    std::optional<QSqlQuery> m_own;   // (a default QSqlQuery would look up the default connection)
};

// The statement of such a query and what its bound values point to.
struct LiveSqliteRead {
    sqlite3_stmt *statement = nullptr;
    std::shared_ptr<void> owner;
    ~LiveSqliteRead() { finish(); }
    void finish()
    {
        if (statement)
            sqlite3_finalize(statement);
        statement = nullptr;
        owner.reset();
    }
};

Database::Impl::~Impl()
{
    // Kept statements belong to this connection: they go before it closes.
    if (schemaProbe)
        sqlite3_finalize(schemaProbe);
    for (const std::weak_ptr<LiveSqliteRead> &live : std::as_const(liveReads))
        if (const std::shared_ptr<LiveSqliteRead> read = live.lock())
            read->finish();
    statements.clear();
    failedInTransaction.clear();
    if (!owned)
        return;
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

namespace {
QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("quorin_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The driver's text of a failure (the engine's own below the driver's head).
QString describe(const QSqlError &error)
{
    QString text = error.driverText();
    const QString dbText = error.databaseText();
    if (!dbText.isEmpty() && dbText != text)
        text = text.isEmpty() ? dbText : text + QStringLiteral(": ") + dbText;
    if (text.isEmpty())
        text = error.text();
    return text;
}

Engine engineOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

// A failure the engine reported, told by its code.
DbError engineFailure(const QSqlDatabase &db, const QSqlError &error, const QString &sql)
{
    DbError failure = DbError::ofEngine(engineOf(db), error.nativeErrorCode(), describe(error), sql);
    if (failure.cause() == DbError::Cause::Statement && isLockWaitFailure(error))   // (known by its text alone)
        return DbError(failureText(lockWaitText(), failure.detail()), sql, DbError::Cause::LockWait);
    return failure;
}

// PostgreSQL's codes of a session that the server ended or lost: connection exceptions (class
// 08) and the server shutting down or ending the session (57P01..57P03). libpq may report such a
// failure before it has noticed that the connection is closed.
bool endsTheSession(const DbError &error)
{
    if (!error.reportedByEngine())
        return false;
    const QString code = error.code();
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03");
}

// Runs a statement of the connection's own set-up. Throws DbError.
// A database from elsewhere that the engine cannot read (damaged, of another kind, a schema it
// cannot parse) is the other side's to mend: named as theirs, not as the clerk's own database to
// be restored from his backup.
DbError unreadableForeign(const ConnectionConfig &config, const DbError &failure)
{
    const QString file = config.engine == Engine::SQLite ? QDir::toNativeSeparators(config.database) : config.database;
    return DbError(failureText(QStringLiteral("无法读取外来的数据库文件，文件已损坏或不是本程序能读取的数据库：%1").arg(file),
                               failure.detail()),
                   failure.sql(), DbError::Cause::Storage);
}

void runSetUp(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw engineFailure(db, query.lastError(), sql);
}

PGconn *pgConnection(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The first word of a statement, past blanks and "--" comments.
QStringView leadingWord(const QString &sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (i + 1 < n && sql.at(i) == QLatin1Char('-') && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        break;
    }
    const qsizetype start = i;
    while (i < n && (sql.at(i).isLetter() || sql.at(i) == QLatin1Char('_')))
        ++i;
    return QStringView(sql).mid(start, i - start);
}

bool wordIn(QStringView word, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Queries and data changes are worth keeping prepared; anything else runs once.
bool keepable(const QString &text)
{
    return wordIn(leadingWord(text), {"select", "insert", "update", "delete", "with", "values", "replace"});
}

bool returnsRows(const QString &text)
{
    return wordIn(leadingWord(text), {"select", "with", "values", "pragma"});
}

// Statements after which a kept statement may no longer mean what it did.
bool changesSchema(const QString &text)
{
    return wordIn(leadingWord(text), {"create", "alter", "drop", "set", "pragma"});
}

// PostgreSQL refuses a kept plan whose tables changed shape ("cached plan must not change
// result type", SQLSTATE 0A000); the statement itself is fine once prepared again.
bool refusedPlan(const Dialect &dialect, const QSqlError &error)
{
    return dialect.engine() == Engine::PostgreSQL && error.nativeErrorCode() == QLatin1String("0A000");
}

// True for the values bindable() changes; the others are bound as they are, uncopied.
bool converted(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

// Qt 6.4 binds a value by position only after formatting a placeholder name for it, which costs
// more than the rest of the bind; by name it does not. So a kept statement bound by position has
// its "?" marks named ":v1", ":v2"... in order, when its text has no named placeholders of its
// own and as many marks as values (otherwise it stays as written, and Qt reports what is wrong).
constexpr qsizetype kNamedMarks = 256;

const QString &markName(qsizetype i)
{
    static const QStringList names = [] {
        QStringList list;
        for (qsizetype k = 1; k <= kNamedMarks; ++k)
            list << QStringLiteral(":v%1").arg(k);
        return list;
    }();
    return names.at(i);
}

// The text with its "?" marks (outside literals and comments) given the names `mark` makes, in
// order; empty when it has named placeholders of its own or another number of marks.
template <typename Mark>
QString withMarks(const QString &text, qsizetype count, Mark mark)
{
    QString out;
    out.reserve(text.size() + 3 * count);
    qsizetype marks = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto copyUntil = [&](qsizetype end) {
        out += QStringView(text).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {   // a doubled quote reads as two runs
            const qsizetype close = text.indexOf(c, i + 1);
            copyUntil(close < 0 ? n : close + 1);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char(':') && (next.isLetter() || next == QLatin1Char('_')) && !(i > 0 && text.at(i - 1) == QLatin1Char(':'))) {
            return {};   // a named placeholder of its own
        } else if (c == QLatin1Char('?')) {
            if (marks == count)
                return {};
            out += mark(marks++);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return marks == count ? out : QString();
}

QString withNamedMarks(const QString &text, qsizetype count)
{
    if (count == 0 || count > kNamedMarks)
        return {};
    return withMarks(text, count, [](qsizetype i) -> const QString & { return markName(i); });
}

// PostgreSQL's own marks: $1, $2 ...
QString withNumberedMarks(const QString &text, qsizetype count)
{
    return withMarks(text, count, [](qsizetype i) { return QStringLiteral("$%1").arg(i + 1); });
}

DbError sqliteFailure(sqlite3 *handle, const QString &sql)
{
    return DbError::ofEngine(Engine::SQLite, QString::number(sqlite3_extended_errcode(handle)),
                             QString::fromUtf8(sqlite3_errmsg(handle)), sql);
}

bool holdsNul(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->contains(QChar(0));
}

void bindAll(QSqlQuery &query, const QVariantList *params, const QVariantMap *named, bool namedMarks = false)
{
    if (named) {
        for (auto it = named->cbegin(); it != named->cend(); ++it)
            refuseNulText(it.value(), it.key());
    } else {
        for (qsizetype i = 0; i < params->size(); ++i)
            if (holdsNul(params->at(i)))   // (the value's name is made for the message alone)
                refuseNulText(params->at(i), QStringLiteral("第%1个值").arg(i + 1));
    }
    if (namedMarks) {
        for (qsizetype i = 0; i < params->size(); ++i) {
            const QVariant &value = params->at(i);
            query.bindValue(markName(i), converted(value) ? bindable(value) : value);
        }
    } else if (named) {
        for (auto it = named->cbegin(); it != named->cend(); ++it) {
            const QString key = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
            query.bindValue(key, converted(it.value()) ? bindable(it.value()) : it.value());
        }
    } else {
        for (qsizetype i = 0; i < params->size(); ++i) {
            const QVariant &value = params->at(i);
            query.bindValue(int(i), converted(value) ? bindable(value) : value);
        }
    }
}

QStringList boundNames(const QVariantMap *named)
{
    return named ? named->keys() : QStringList();
}
}  // namespace

bool isNullValue(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate *>(value.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(value.constData())->isValid();
    default:
        return false;
    }
}

DbError PgFailure(PGconn *connection, const PGresult *result, const QString &sql)
{
    QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : "").trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return DbError::ofEngine(Engine::PostgreSQL, state ? QString::fromLatin1(state) : QString(), text, sql);
}

void refuseNulText(const QVariant &value, const QString &name)
{
    if (value.typeId() != QMetaType::QString)
        return;
    if (static_cast<const QString *>(value.constData())->contains(QChar(0)))
        throw DbError(QStringLiteral("文本中含有空字符（NUL），不能写入数据库（%1）。请删去该字符后再试。").arg(name));
}

QVariant bindable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        if (isNullValue(value))
            return {};
        break;
    default:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value;
    }
}

Database Database::open(const ConnectionConfig &config, const QString &connectionName)
{
    auto impl = std::make_shared<Impl>();
    impl->config = config;
    impl->dialect = Dialect(config.engine);
    impl->name = connectionName.isEmpty() ? uniqueConnectionName() : connectionName;
    Database database;
    database.m_impl = impl;
    database.connect();
    return database;
}

void Database::connect() const
{
    Impl &d = *m_impl;
    const ConnectionConfig &config = d.config;
    if (config.engine == Engine::SQLite) {
        // SQLite's memory statistics take a process-wide lock around every allocation, and nothing
        // here reads them; the setting holds only when made before the first connection.
        static const int noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        Q_UNUSED(noMemoryStatistics)
        d.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d.name);
        d.db.setDatabaseName(config.database);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(config.lockWaitMs);
        if (!config.options.isEmpty())
            options += QLatin1Char(';') + config.options;
        d.db.setConnectOptions(options);
    } else {
        d.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d.name);
        d.db.setDatabaseName(config.database);
        if (!config.host.isEmpty())
            d.db.setHostName(config.host);
        if (config.port > 0)
            d.db.setPort(config.port);
        if (!config.user.isEmpty())
            d.db.setUserName(config.user);
        if (!config.password.isEmpty())
            d.db.setPassword(config.password);
        QString options = QStringLiteral("connect_timeout=10");
        if (!config.options.isEmpty())
            options += QLatin1Char(';') + config.options;
        d.db.setConnectOptions(options);
    }
    if (!d.db.open()) {
        const QString text = describe(d.db.lastError());
        if (text.isEmpty())
            throw DbError(QStringLiteral("无法打开数据库 %1").arg(config.database));
        throw DbError(connectionFailureText(text), {}, DbError::Cause::Connection);
    }
    if (config.engine == Engine::SQLite) {
        d.sqlite = sqliteHandleOf(d.db);
        if (d.sqlite)
            registerSqliteFunctions(d.sqlite);
    }
    if (config.foreign && config.engine == Engine::PostgreSQL) {
        // Where its tables are is read before the search path is pinned: the schema the
        // database's and the login's settings make current, unless the configuration names one.
        d.foreignSchema = config.schema;
        if (d.foreignSchema.isEmpty()) {
            QSqlQuery current(d.db);
            if (!current.exec(QStringLiteral("select pg_catalog.current_schema()")))
                throw engineFailure(d.db, current.lastError(), current.lastQuery());
            d.foreignSchema = current.next() ? current.value(0).toString() : QString();
            if (d.foreignSchema.isEmpty())
                d.foreignSchema = QStringLiteral("public");
        }
    }
    try {
        for (const QString &sql : sessionSetUp(config))
            runSetUp(d.db, sql);
    } catch (const DbError &e) {
        if (config.foreign && e.cause() == DbError::Cause::Storage)
            throw unreadableForeign(config, e);
        throw;
    }
    if (config.foreign && config.engine == Engine::PostgreSQL) {
        // no statement outlasts what reading a database of its size may take
        QSqlQuery size(d.db);
        if (!size.exec(QStringLiteral("select pg_catalog.pg_database_size(pg_catalog.current_database())")))
            throw engineFailure(d.db, size.lastError(), size.lastQuery());
        const qint64 bytes = size.next() ? size.value(0).toLongLong() : 0;
        runSetUp(d.db, QStringLiteral("SET statement_timeout = %1").arg(qMax<qint64>(1, ReadLimits().millisFor(bytes))));
    }
}

QString Database::qualified(const QString &table) const
{
    const QString &schema = m_impl->foreignSchema;
    if (schema.isEmpty())
        return table;
    QString quoted = schema;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QStringLiteral("\".") + table;
}

QString Database::schemaIs(const QString &column, QVariantList &params) const
{
    if (m_impl->foreignSchema.isEmpty())
        return column + QStringLiteral(" = current_schema()");
    params << m_impl->foreignSchema;
    return column + QStringLiteral(" = ?");
}

QStringList Database::sessionSetUp(const ConnectionConfig &config)
{
    if (config.engine == Engine::SQLite) {
        return {QStringLiteral("PRAGMA foreign_keys = OFF"),
                // What a save that a power cut interrupts leaves rests on these two: a rollback journal
                // beside the file and every commit flushed to disk before it returns. They are the
                // library's defaults, set here so that another build of the library, or a file another
                // program left in another journal mode, cannot weaken them.
                QStringLiteral("PRAGMA journal_mode = DELETE"), QStringLiteral("PRAGMA synchronous = FULL"),
                // Reads map the file rather than copy every page through a system call: a ledger or a
                // statistic reads tens of thousands of pages scattered over the card tables.
                QStringLiteral("PRAGMA mmap_size = 1073741824")};
    }
    QStringList setUp{QStringLiteral("SET client_min_messages TO warning")};
    if (config.foreign) {
        // The other side's operators, functions and casts never resolve in a statement of ours
        // (pg_temp is named last, so that no temporary name comes before the catalogue's), and
        // a row security policy of theirs ends the statement rather than running.
        setUp << QStringLiteral("SET search_path TO pg_catalog, pg_temp") << QStringLiteral("SET row_security TO off");
    } else if (!config.schema.isEmpty()) {
        if (!Dialect::isPlainIdentifier(config.schema))
            throw DbError(QStringLiteral("模式名不合法：%1").arg(config.schema));
        setUp << QStringLiteral("SET search_path TO %1").arg(config.schema);
    }
    setUp << QStringLiteral("SET lock_timeout = %1").arg(config.lockWaitMs)
          // No query is compiled to machine code: the lists and reports read many rows once, and the
          // server spent seconds compiling such a statement (a list of a million cards: 3 s of its
          // 8) for a run that it then sped up by less. A server older than the setting has none to turn off.
          << QStringLiteral("select set_config('jit', 'off', false) from pg_settings where name = 'jit'");
    return setUp;
}

bool Database::connectionBroken() const
{
    const Impl &d = *m_impl;
    if (d.dialect.engine() != Engine::PostgreSQL)
        return false;
    PGconn *connection = pgConnection(d.db);
    return !connection || PQstatus(connection) == CONNECTION_BAD;
}

void Database::abandon() const
{
    Impl &d = *m_impl;
    if (!d.owned)   // (a wrapped connection is its owner's to close)
        return;
    // The driver goes first: a statement freed while it is there would be sent to the server.
    d.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d.name);
    d.statements.clear();
    d.unusedServerStatements->clear();   // (gone with the session)
    d.failedInTransaction.clear();
    d.lost = true;
}

void Database::reopen() const
{
    abandon();
    connect();
    m_impl->lost = false;
}

template <typename Call>
auto Database::reconnecting(Call &&call) const -> decltype(call())
{
    Impl &d = impl();
    if (d.callRunning || d.dialect.engine() != Engine::PostgreSQL || !d.owned)
        return call();
    struct Guard {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{d.callRunning};
    d.callRunning = true;
    if (d.lost || connectionBroken()) {
        if (d.depth > 0)
            throw DbError(connectionLostText(), {}, DbError::Cause::Connection);
        reopen();
    }
    for (int attempt = 1;; ++attempt) {
        try {
            return call();
        } catch (const DbError &e) {
            if (!endsTheSession(e) && !connectionBroken())
                throw;
            const QString driverText = e.detail().isEmpty() ? e.message() : e.detail();
            if (d.depth > 0) {
                d.lost = true;
                throw DbError(failureText(connectionLostText(), driverText), e.sql(), DbError::Cause::Connection);
            }
            if (attempt > 1)   // opened again and lost at once: the server is as good as gone
                throw DbError(connectionFailureText(driverText), e.sql(), DbError::Cause::Connection);
            reopen();
        }
    }
}

template <typename Call>
auto Database::guarded(Call &&call) const -> decltype(call())
{
    settleOpenWork();
    refuseIfFailed();
    try {
        return reconnecting(std::forward<Call>(call));
    } catch (const DbError &e) {
        noteFailure(e);
        if (m_impl->config.foreign && e.cause() == DbError::Cause::Storage)
            throw unreadableForeign(m_impl->config, e);
        throw;
    }
}

void Database::noteFailure(const DbError &error) const
{
    Impl &d = *m_impl;
    if (d.depth == 0 || d.failure)
        return;
    bool drops = error.cause() == DbError::Cause::Connection || error.cause() == DbError::Cause::Storage;
    if (!drops && !error.reportedByEngine())
        return;   // the layer's own refusal, before the engine saw the statement
    if (!drops && d.dialect.engine() == Engine::SQLite) {
        // SQLite undoes a refused statement alone and the transaction goes on, unless it gave the
        // transaction up (it is then back in autocommit)
        drops = d.sqlite && sqlite3_get_autocommit(d.sqlite) != 0;
        if (!drops)
            return;
    }
    d.failure = error;
    d.dropped = drops;
}

void Database::refuseIfFailed() const
{
    const Impl &d = impl();
    if (d.depth == 0)
        return;
    // SQLite back in autocommit inside a transaction gave it up, whatever ended it: a statement
    // now would be written on its own
    if (!d.failure && d.sqlite && sqlite3_get_autocommit(d.sqlite) != 0) {
        d.failure = DbError(transactionAbandonedText(), {}, DbError::Cause::Storage);
        d.dropped = true;
    }
    if (d.failure)
        throw *d.failure;
}

void Database::rollbackTo(int depth) const
{
    reconnecting([&] {
        for (const QString &sql : {QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth), QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth)}) {
            QSqlQuery query(m_impl->db);
            if (!query.exec(sql))
                throw engineFailure(m_impl->db, query.lastError(), sql);
        }
    });
}

bool Database::transactionFailed() const
{
    return m_impl && m_impl->depth > 0 && (m_impl->failure || m_impl->lost);
}

bool Database::mayPassOver(const DbError &error) const
{
    return error.cause() == DbError::Cause::Statement && !transactionFailed();
}

Database Database::wrap(const QSqlDatabase &db)
{
    auto impl = std::make_shared<Impl>();
    impl->db = db;
    impl->name = db.connectionName();
    impl->owned = false;
    const bool pg = db.driverName() == QLatin1String("QPSQL");
    impl->config.engine = pg ? Engine::PostgreSQL : Engine::SQLite;
    impl->config.database = db.databaseName();
    impl->dialect = Dialect(impl->config.engine);
    impl->sqlite = sqliteHandleOf(db);
    Database database;
    database.m_impl = impl;
    return database;
}

bool Database::isValid() const
{
    return m_impl && (m_impl->db.isOpen() || (m_impl->owned && m_impl->dialect.engine() == Engine::PostgreSQL));
}

void Database::close()
{
    m_impl.reset();
}

Database::Impl &Database::impl(const QString &sql) const
{
    if (!m_impl)
        throw DbError(QStringLiteral("数据库未连接"), sql);
    return *m_impl;
}

QSqlQuery Database::prepare(const QString &sql) const
{
    Impl &d = impl(sql);
    QSqlQuery query(d.db);
    query.setForwardOnly(true);
    const QString text = d.dialect.translate(sql);
    beforePrepare(text);
    if (!query.prepare(text))
        throw engineFailure(d.db, query.lastError(), text);
    return query;
}

// SQLite prepares a statement again by itself when the schema changed under it, but Qt's
// driver sizes a row by the statement's columns before it steps: a query whose columns grew in
// between ("select *" of a table another connection altered) would run past that row. The
// connection only notices such a change when a statement steps, so a statement prepared right
// after it is made against the old schema too. Before a query is prepared or a kept one runs,
// the schema version on disk is compared with the one last seen; when it moved on, the kept
// queries go and the connection reads the new schema at once. Inside a transaction once is
// enough: from then on its read lock keeps other connections from changing the schema.
bool Database::schemaMovedOn() const
{
    Impl &d = *m_impl;
    if (d.depth > 0 && d.schemaCheckedInTransaction)
        return false;
    if (!d.schemaProbe) {
        const QVariant handle = d.db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite3_prepare_v2(*static_cast<sqlite3 *const *>(handle.constData()), "PRAGMA schema_version", -1, &d.schemaProbe, nullptr);
        if (!d.schemaProbe)
            return false;
    }
    int version = -1;
    if (sqlite3_step(d.schemaProbe) == SQLITE_ROW)
        version = sqlite3_column_int(d.schemaProbe, 0);
    sqlite3_reset(d.schemaProbe);
    if (d.depth > 0 && version >= 0)
        d.schemaCheckedInTransaction = true;
    if (version >= 0 && version == d.knownSchema)
        return false;
    d.knownSchema = version;
    // statements that return no rows are safe to prepare again
    d.statements.removeIf([](const std::shared_ptr<CachedStatement> &c) { return c->returnsRows; });
    // A statement that reads the schema table finds it changed when it steps, and SQLite then
    // loads the new schema.
    sqlite3_stmt *reload = nullptr;
    if (sqlite3_prepare_v2(sqlite3_db_handle(d.schemaProbe), "select count(*) from sqlite_master", -1, &reload, nullptr) == SQLITE_OK)
        sqlite3_step(reload);
    sqlite3_finalize(reload);
    return true;
}

void Database::beforePrepare(const QString &text) const
{
    if (m_impl->dialect.engine() == Engine::SQLite && returnsRows(text))
        schemaMovedOn();
}

void Database::ran(const QString &text) const
{
    if (!changesSchema(text))
        return;
    m_impl->statements.clear();
    if (m_impl->depth > 0)
        m_impl->schemaChangedInTransaction = true;
}

namespace {

bool allPlain(const QVariantList &params);

// A column's type as Qt's SQLite driver names it: by the declared type of the column it comes
// from, else by the kind of value its first row holds.
QMetaType sqliteFieldType(sqlite3_stmt *statement, int column, bool hasRow)
{
    if (const char *declared = sqlite3_column_decltype(statement, column)) {
        const QString type = QString::fromUtf8(declared).toLower();
        if (type == u"integer" || type == u"int")
            return QMetaType::fromType<int>();
        if (type == u"double" || type == u"float" || type == u"real" || type.startsWith(u"numeric"))
            return QMetaType::fromType<double>();
        if (type == u"blob")
            return QMetaType::fromType<QByteArray>();
        if (type == u"boolean" || type == u"bool")
            return QMetaType::fromType<bool>();
        return QMetaType::fromType<QString>();
    }
    switch (hasRow ? sqlite3_column_type(statement, column) : SQLITE_NULL) {
    case SQLITE_INTEGER: return QMetaType::fromType<int>();   // the values themselves read as 64-bit integers
    case SQLITE_FLOAT: return QMetaType::fromType<double>();
    case SQLITE_BLOB: return QMetaType::fromType<QByteArray>();
    case SQLITE_TEXT: return QMetaType::fromType<QString>();
    default: return QMetaType();
    }
}

// The rows of a query read forward straight from SQLite's statement. Qt's driver makes every
// value of a row into a QVariant kept in its row cache, and each value() copies it again; a list
// of a million cards spends more there than SQLite spends finding and sorting them. This reads a
// value only when asked for, as the driver would give it (Database::sqliteColumnValue). The
// statement is finalized once the rows are done, so SQLite lets go of it before the connection
// closes; it holds its read lock until then, as the driver's query does.
class SqliteRows final : public QSqlResult {
public:
    // `read`'s statement bound and stepped once (`hasRow` its first step's answer).
    SqliteRows(const QSqlDriver *driver, std::shared_ptr<LiveSqliteRead> read, bool hasRow, const QString &text)
        : QSqlResult(driver), m_read(std::move(read)), m_pending(hasRow)
    {
        sqlite3_stmt *statement = m_read->statement;
        setQuery(text);
        setForwardOnly(true);
        setSelect(true);
        setActive(true);
        const int columns = sqlite3_column_count(statement);
        for (int i = 0; i < columns; ++i) {
            QSqlField field(QString::fromUtf8(sqlite3_column_name(statement, i)).remove(u'"'),
                            sqliteFieldType(statement, i, hasRow));
            if (const char *table = sqlite3_column_table_name(statement, i))
                field.setTableName(QString::fromUtf8(table));
            field.setSqlType(hasRow ? sqlite3_column_type(statement, i) : -1);
            m_record.append(field);
        }
        if (!hasRow)
            release();
    }
    ~SqliteRows() override { release(); }

protected:
    QVariant data(int column) override
    {
        if (!m_read->statement || column < 0 || column >= m_record.count())
            return {};
        return Database::sqliteColumnValue(m_read->statement, column);
    }
    bool isNull(int column) override
    {
        return !m_read->statement || column < 0 || column >= m_record.count()
               || sqlite3_column_type(m_read->statement, column) == SQLITE_NULL;
    }
    bool reset(const QString &) override { return false; }
    bool fetch(int row) override
    {
        // forward only: the next row and no other
        return row == at() + 1 && fetchNext();
    }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchLast() override { return false; }
    bool fetchNext() override
    {
        if (!m_read->statement) {
            return false;
        } else if (m_pending) {
            m_pending = false;
        } else {
            const int rc = sqlite3_step(m_read->statement);
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE)
                    setLastError(QSqlError(QStringLiteral("Unable to fetch row"),
                                           QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_read->statement))),
                                           QSqlError::ConnectionError, QString::number(rc)));
                release();
                return false;
            }
        }
        setAt(at() + 1);
        return true;
    }
    int size() override { return -1; }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override { return m_record; }
    void detachFromResultSet() override { release(); }

private:
    void release()
    {
        m_read->finish();
        m_pending = false;
    }

    std::shared_ptr<LiveSqliteRead> m_read;   // its statement null once finished (by the connection's close too)
    bool m_pending = false;   // the first step found a row not yet handed out
    QSqlRecord m_record;
};

}  // namespace

QSqlQuery Database::exec(const QString &sql, const QVariantList &params) const
{
    return guarded([&] {
        Impl &d = impl(sql);
        if (d.recorded)
            d.recorded->append({sql, params, {}, false, params.isEmpty() ? Sent::Text : Sent::Once});
        const QString text = d.dialect.translate(sql);
        if (d.dialect.engine() == Engine::SQLite && d.sqlite && allPlain(params) && returnsRows(text)) {
            // a query read past the driver (see SqliteRows); what does not fit goes the driver's way
            if (std::shared_ptr<NativeStatement> native = NativeStatement::prepareSqlite(d.sqlite, text, params.size(), true)) {
                native->bindSqlite(params, text);
                const int rc = sqlite3_step(native->statement);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    throw sqliteFailure(d.sqlite, text);
                auto read = std::make_shared<LiveSqliteRead>();
                read->statement = std::exchange(native->statement, nullptr);
                read->owner = native;
                d.liveReads.removeIf([](const std::weak_ptr<LiveSqliteRead> &live) { return live.expired(); });
                d.liveReads.append(read);
                ran(text);
                return QSqlQuery(new SqliteRows(d.db.driver(), std::move(read), rc == SQLITE_ROW, text));
            }
        }
        beforePrepare(text);
        QSqlQuery query(d.db);
        query.setForwardOnly(true);
        if (params.isEmpty()) {
            // Without values there is nothing to bind; PostgreSQL cannot prepare every statement (DDL).
            if (!query.exec(text))
                throw engineFailure(d.db, query.lastError(), text);
        } else {
            if (!query.prepare(text))
                throw engineFailure(d.db, query.lastError(), text);
            bindAll(query, &params, nullptr);
            if (!query.exec()) {
                keepFailed(query);
                throw engineFailure(impl().db, query.lastError(), query.lastQuery());
            }
        }
        ran(text);
        return query;
    });
}

QSqlQuery Database::exec(const QString &sql, const QVariantMap &named) const
{
    return guarded([&] {
        if (impl(sql).recorded)
            impl().recorded->append({sql, {}, named, false, Sent::Once});
        QSqlQuery query = prepare(sql);
        bindAll(query, nullptr, &named);
        if (!query.exec()) {
            keepFailed(query);
            throw engineFailure(impl().db, query.lastError(), query.lastQuery());
        }
        ran(query.lastQuery());
        return query;
    });
}

void Database::keepFailed(const QSqlQuery &query) const
{
    if (m_impl->depth > 0 && m_impl->dialect.engine() == Engine::PostgreSQL)
        m_impl->failedInTransaction.append(query);
}

void Database::transactionEnded() const
{
    Impl &d = *m_impl;
    d.schemaChangedInTransaction = false;
    d.schemaCheckedInTransaction = false;
    d.failure.reset();
    d.dropped = false;
    if (d.lost || connectionBroken())
        abandon();   // (which drops the failed queries without a word to the server)
    d.failedInTransaction.clear();
}

Database::Lease Database::run(const QString &sql, const QVariantList *params, const QVariantMap *named, bool change) const
{
    Impl &d = impl(sql);
    const qsizetype count = named ? named->size() : params->size();
    const bool nativeWanted = change && !named;
    if (d.depth == 0)
        releaseUnusedServerStatements();
    std::shared_ptr<CachedStatement> kept;
    std::shared_ptr<CachedStatement> *found = d.statements.find(sql);
    if (found && (*found)->returnsRows && d.dialect.engine() == Engine::SQLite && schemaMovedOn())
        found = nullptr;   // it was dropped
    if (found) {
        const CachedStatement &c = **found;
        // a native statement serves execute() alone; execute() tries a native one for a text
        // another call kept
        const bool fits = c.native ? nativeWanted : !nativeWanted || c.driverOnly;
        if (fits && !c.busy && !c.stale && c.params == count && c.names == boundNames(named))
            kept = *found;
    }
    bool fresh = false;
    if (!kept) {
        const QString text = d.dialect.translate(sql);
        // PostgreSQL prepares no statement without values the way it was always run (it cannot
        // prepare DDL); and what is not a query or a data change is not worth keeping.
        if (!keepable(text) || (count == 0 && d.dialect.engine() == Engine::PostgreSQL))
            return Lease(named ? exec(sql, *named) : exec(sql, *params));
        beforePrepare(text);
        auto statement = std::make_shared<CachedStatement>();
        statement->text = text;
        statement->params = count;
        statement->names = boundNames(named);
        statement->returnsRows = returnsRows(text);
        if (nativeWanted && !statement->returnsRows) {
            bool later = false;
            statement->native = prepareNative(text, count, later);
            if (later)
                return Lease(exec(sql, *params));
            statement->driverOnly = !statement->native;
        }
        if (!statement->native) {
            statement->query = QSqlQuery(d.db);
            statement->query.setForwardOnly(true);
            const QString marked = named ? QString() : withNamedMarks(text, count);
            statement->namedMarks = !marked.isEmpty();
            if (!statement->query.prepare(statement->namedMarks ? marked : text))
                throw engineFailure(d.db, statement->query.lastError(), text);
        }
        kept = d.statements.insert(sql, std::move(statement));
        fresh = true;
    }
    // (a statement that goes to exec() instead is recorded there)
    if (d.recorded)
        d.recorded->append({sql, params ? *params : QVariantList(), named ? *named : QVariantMap(), false, Sent::Kept});
    if (kept->native) {
        std::optional<int> changed;
        try {
            changed = runNative(*kept->native, kept->text, *params);
        } catch (const DbError &e) {
            if (!fresh && d.dialect.engine() == Engine::PostgreSQL && e.code() == QLatin1String("0A000")) {
                kept->stale = true;   // as below
                if (d.depth == 0)
                    return run(sql, params, named, change);
            }
            throw;
        }
        if (!changed) {
            if (d.recorded)
                d.recorded->removeLast();
            return Lease(exec(sql, *params));
        }
        return Lease(std::move(kept), *changed);
    }
    QSqlQuery &query = kept->query;
    bindAll(query, params, named, kept->namedMarks);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        if (!fresh && refusedPlan(d.dialect, error)) {
            kept->stale = true;
            // Outside a transaction the refusal spoiled nothing: prepare again and run once more.
            // Inside one PostgreSQL accepts nothing more until a rollback; the next use prepares again.
            if (d.depth == 0)
                return run(sql, params, named);
        }
        throw engineFailure(d.db, error, kept->text);
    }
    Lease lease(std::move(kept));
    if (d.dialect.engine() == Engine::PostgreSQL)
        lease.on(pgConnection(d.db));
    return lease;
}

int Database::execute(const QString &sql, const QVariantList &params) const
{
    Lease lease = guarded([&] { return run(sql, &params, nullptr, true); });
    return lease.rowsAffected();
}

namespace {

// Only values of plain types are bound through an engine's own interface; any other goes the driver's way.
bool allPlain(const QVariantList &params)
{
    for (const QVariant &value : params)
        if (!IsPlainValue(value))
            return false;
    return true;
}

}  // namespace

std::unique_ptr<Database::NativeStatement> Database::NativeStatement::prepareSqlite(sqlite3 *handle, const QString &text,
                                                                                    qsizetype count, bool readsRows)
{
    auto native = std::make_unique<NativeStatement>();
    const QByteArray utf8 = text.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &native->statement, &tail) != SQLITE_OK)
        throw sqliteFailure(handle, text);
    native->sqlite = handle;
    if (!native->statement || (tail && QByteArray(tail).trimmed().size() > 0)
        || (!readsRows && sqlite3_column_count(native->statement) > 0)
        || sqlite3_bind_parameter_count(native->statement) != count)
        return nullptr;
    for (int i = 1; i <= count; ++i)
        if (sqlite3_bind_parameter_name(native->statement, i))
            return nullptr;
    native->values.resize(count);
    return native;
}

void Database::NativeStatement::bindSqlite(const QVariantList &params, const QString &text)
{
    for (int i = 0; i < params.size(); ++i) {
        const int rc = BindSqliteValue(statement, i + 1, params.at(i), values[i], encoder);
        if (rc == kTextHoldsNul)
            refuseNulText(params.at(i), QStringLiteral("第%1个值").arg(i + 1));
        if (rc != SQLITE_OK)
            throw sqliteFailure(sqlite, text);
    }
}

std::unique_ptr<Database::NativeStatement> Database::prepareNative(const QString &text, qsizetype count, bool &later) const
{
    Impl &d = *m_impl;
    if (d.dialect.engine() == Engine::SQLite) {
        if (!d.sqlite)
            return nullptr;
        return NativeStatement::prepareSqlite(d.sqlite, text, count, false);
    }
    PGconn *connection = pgConnection(d.db);
    if (!connection || count == 0)
        return nullptr;
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE) {   // the driver reads a result
        later = true;
        return nullptr;
    }
    const QString numbered = withNumberedMarks(text, count);
    if (numbered.isEmpty())
        return nullptr;
    if (d.depth == 0)
        releaseUnusedServerStatements();
    auto native = std::make_unique<NativeStatement>();
    native->values.resize(count);
    const QByteArray name = "quorin_s" + QByteArray::number(++d.serverStatements);
    PGresult *prepared = PQprepare(connection, name.constData(), numbered.toUtf8().constData(), int(count), nullptr);
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
        const DbError failure = PgFailure(connection, prepared, text);
        PQclear(prepared);
        throw failure;
    }
    PQclear(prepared);
    native->name = name;
    native->unused = d.unusedServerStatements;
    // the types the server gave the parameters: a double for an integer is rounded, as the server
    // rounds one the driver wrote into the statement
    PGresult *described = PQdescribePrepared(connection, name.constData());
    if (PQresultStatus(described) != PGRES_COMMAND_OK) {
        const DbError failure = PgFailure(connection, described, text);
        PQclear(described);
        throw failure;
    }
    for (int i = 0; i < count; ++i) {
        const Oid type = PQparamtype(described, i);
        native->integer << (type == 20 || type == 21 || type == 23);   // int8, int2, int4
    }
    PQclear(described);
    return native;
}

std::optional<int> Database::runNative(NativeStatement &native, const QString &text, const QVariantList &params) const
{
    if (!allPlain(params))
        return std::nullopt;
    const auto refuseNul = [&](int i) { refuseNulText(params.at(i), QStringLiteral("第%1个值").arg(i + 1)); };
    if (native.statement) {
        sqlite3_stmt *statement = native.statement;
        native.bindSqlite(params, text);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const DbError failure = sqliteFailure(native.sqlite, text);
            sqlite3_reset(statement);
            throw failure;
        }
        sqlite3_reset(statement);
        return sqlite3_changes(native.sqlite);
    }
    PGconn *connection = pgConnection(m_impl->db);
    if (!connection || PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        return std::nullopt;
    QVarLengthArray<const char *, 32> values(params.size());
    for (int i = 0; i < params.size(); ++i) {
        QByteArray &buffer = native.values[i];
        buffer.resize(0);
        const int written = AppendPgValueText(buffer, params.at(i), native.integer.at(i), native.encoder);
        if (written == kTextHoldsNul)
            refuseNul(i);
        values[i] = written ? buffer.constData() : nullptr;
    }
    PGresult *result = PQexecPrepared(connection, native.name.constData(), int(params.size()), values.constData(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const DbError failure = PgFailure(connection, result, text);
        PQclear(result);
        throw failure;
    }
    const int changed = QByteArray(PQcmdTuples(result)).toInt();
    PQclear(result);
    return changed;
}

// A column of the row SQLite stepped to, as Qt's SQLite driver reads it: integers as 64-bit
// integers, reals as doubles, blobs as byte arrays, text through SQLite's own UTF-16, and NULL as
// a null text.
QVariant Database::sqliteColumnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default: {
        // SQLite keeps text as UTF-8: decoded here at once rather than turned into UTF-16 by
        // SQLite and copied again. Only text that is not valid UTF-8 (which SQLite and Qt repair
        // each in their own way) takes SQLite's UTF-16, as the driver reads it.
        const QUtf8StringView utf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                   sqlite3_column_bytes(statement, column));
        if (utf8.isEmpty())
            return QVariant(QStringLiteral(""));   // empty, not null
        if (utf8.isValidUtf8())
            return QVariant(QString::fromUtf8(utf8));
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
        return QVariant(QString(text, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar))));
    }
    }
}

namespace {

// The row as recordToMap makes it of the driver's record.
QVariantMap sqliteRowMap(sqlite3_stmt *statement, const QStringList &names)
{
    QVariantMap map;
    for (int i = 0; i < names.size(); ++i)
        map.insert(names.at(i), Database::sqliteColumnValue(statement, i));
    return map;
}

}  // namespace

// The driver costs a query of rows() more than SQLite does when it carries many values (a
// statistic's list of chosen units): each value is copied, named and converted to UTF-16, and
// every column of every row goes through a record. A query with values by position alone, of
// plain types, is kept as a statement of SQLite's own, bound as execute()'s data changes are
// (EngineValues.h), its columns read as the driver reads them. It needs no look at the schema
// version before it runs: SQLite prepares it again by itself when the schema changed, and its
// columns are counted at each row.
bool Database::readNative(const QString &sql, const QVariantList &params,
                          const std::function<bool(sqlite3_stmt *, const QStringList &)> &row) const
{
    Impl &d = impl(sql);
    if (d.dialect.engine() != Engine::SQLite || !d.sqlite)
        return false;
    if (!allPlain(params))
        return false;
    const qsizetype count = params.size();
    std::shared_ptr<CachedStatement> kept;
    if (std::shared_ptr<CachedStatement> *found = d.statements.find(sql)) {
        const CachedStatement &c = **found;
        if (!c.native || !c.returnsRows)
            return false;   // kept for the driver, or for execute()
        if (c.params == count)
            kept = *found;
    }
    if (!kept) {
        const QString text = d.dialect.translate(sql);
        if (!keepable(text) || !returnsRows(text))
            return false;
        std::unique_ptr<NativeStatement> native = NativeStatement::prepareSqlite(d.sqlite, text, count, true);
        if (!native)
            return false;
        auto statement = std::make_shared<CachedStatement>();
        statement->native = std::move(native);
        statement->text = text;
        statement->params = count;
        statement->returnsRows = true;
        kept = d.statements.insert(sql, std::move(statement));
    }
    if (d.recorded)
        d.recorded->append({sql, params, {}, false, Sent::Kept});
    NativeStatement &native = *kept->native;
    sqlite3_stmt *statement = native.statement;
    struct Reset {
        sqlite3_stmt *statement;
        ~Reset() { sqlite3_reset(statement); }
    } reset{statement};
    native.bindSqlite(params, kept->text);
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        if (names.size() != columns) {
            names.clear();
            for (int i = 0; i < columns; ++i)
                names << QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"')).toLower();
        }
        if (!row(statement, names))
            return true;
    }
    if (rc != SQLITE_DONE)
        throw sqliteFailure(d.sqlite, kept->text);
    return true;
}

sqlite3 *Database::sqliteHandle() const
{
    return sqliteHandleOf(m_impl->db);
}

void Database::releaseUnusedServerStatements() const
{
    Impl &d = *m_impl;
    if (d.unusedServerStatements->isEmpty())
        return;
    PGconn *connection = pgConnection(d.db);
    if (!connection || PQtransactionStatus(connection) != PQTRANS_IDLE)
        return;
    for (const QByteArray &name : std::as_const(*d.unusedServerStatements))
        PQclear(PQexec(connection, "deallocate " + name));
    d.unusedServerStatements->clear();
}

void Database::settleOpenWork() const
{
    if (m_impl && m_impl->settle) {
        const std::function<void()> settle = m_impl->settle;   // (which lets go of the connection)
        settle();
    }
}

int Database::execute(const QString &sql, const QVariantMap &named) const
{
    Lease lease = guarded([&] { return run(sql, nullptr, &named); });
    return lease.query().numRowsAffected();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    QVariant value;
    if (guarded([&] {
            return readNative(sql, params, [&](sqlite3_stmt *statement, const QStringList &) {
                value = sqliteColumnValue(statement, 0);
                return false;
            });
        }))
        return value;
    Lease lease = guarded([&] { return run(sql, &params, nullptr); });
    QSqlQuery &query = lease.query();
    if (query.next())
        return query.value(0);
    return {};
}

bool Database::eachNativeRow(const QString &sql, const QVariantList &params,
                             const std::function<void(sqlite3_stmt *)> &row) const
{
    return guarded([&] {
        return readNative(sql, params, [&](sqlite3_stmt *statement, const QStringList &) {
            row(statement);
            return true;
        });
    });
}

bool Database::eachNativeRow(const QString &sql, const QVariantList &params,
                             const std::function<void(const NativeRow &)> &row) const
{
    if (engine() == Engine::PostgreSQL) {
        bool handed = false;   // rows went to the caller: a connection lost after them is not run again
        return guarded([&] {
            if (handed)
                throw DbError(connectionLostText(), sql, DbError::Cause::Connection);
            return readPostgres(sql, params, [&](const NativeRow &view) {
                handed = true;
                row(view);
            });
        });
    }
    NativeRow view;
    return guarded([&] {
        return readNative(sql, params, [&](sqlite3_stmt *statement, const QStringList &) {
            view.m_sqlite = statement;
            row(view);
            return true;
        });
    });
}

namespace {

// A column's kind by its PostgreSQL type.
NativeRow::Kind pgKind(Oid type)
{
    switch (type) {
    case 20: case 21: case 23: case 26:   // int8, int2, int4, oid
        return NativeRow::Kind::Integer;
    case 700: case 701: case 1700:        // float4, float8, numeric
        return NativeRow::Kind::Real;
    case 18: case 19: case 25: case 1042: case 1043:   // char, name, text, bpchar, varchar
        return NativeRow::Kind::Text;
    default:
        return NativeRow::Kind::Other;
    }
}

}  // namespace

// The query goes to the server as an unnamed statement with its values in their text form (as
// execute()'s own statements bind them, typed by the server from the text) and comes back in
// single-row mode: one result per row, read in place. A failure, or a callback that throws, reads
// what is left of the result first, so the connection is ready for the next statement.
bool Database::readPostgres(const QString &sql, const QVariantList &params,
                            const std::function<void(const NativeRow &)> &row) const
{
    Impl &d = impl(sql);
    if (!allPlain(params))
        return false;
    PGconn *connection = pgConnection(d.db);
    if (!connection || PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        return false;
    const qsizetype count = params.size();
    const QString text = d.dialect.translate(sql);
    if (!returnsRows(text))
        return false;
    const QString numbered = count ? withNumberedMarks(text, count) : text;
    if (numbered.isEmpty())
        return false;
    if (d.depth == 0)
        releaseUnusedServerStatements();
    if (d.recorded)   // an unnamed statement: planned for this call's values
        d.recorded->append({sql, params, {}, false, count ? Sent::Once : Sent::Text});

    const auto check = [&](PGresult *result) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            const DbError failure = PgFailure(connection, result, text);
            PQclear(result);
            throw failure;
        }
        return result;
    };
    QList<bool> integer(count, false);
    if (count) {
        PQclear(check(PQprepare(connection, "", numbered.toUtf8().constData(), int(count), nullptr)));
        PGresult *described = check(PQdescribePrepared(connection, ""));
        for (int i = 0; i < count; ++i) {
            const Oid type = PQparamtype(described, i);
            integer[i] = type == 20 || type == 21 || type == 23;
        }
        PQclear(described);
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QList<QByteArray> buffers(count);
    QVarLengthArray<const char *, 32> values(count);
    for (int i = 0; i < count; ++i) {
        const int written = AppendPgValueText(buffers[i], params.at(i), integer.at(i), encoder);
        if (written == kTextHoldsNul)
            refuseNulText(params.at(i), QStringLiteral("第%1个值").arg(i + 1));
        values[i] = written ? buffers[i].constData() : nullptr;
    }
    const bool sent = count ? PQsendQueryPrepared(connection, "", int(count), values.constData(), nullptr, nullptr, 0)
                            : PQsendQueryParams(connection, numbered.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (!sent)
        throw PgFailure(connection, nullptr, text);
    PQsetSingleRowMode(connection);

    struct Drain {
        PGconn *connection;
        ~Drain()
        {
            while (PGresult *left = PQgetResult(connection))
                PQclear(left);
        }
    } drain{connection};
    QList<NativeRow::Kind> kinds;
    NativeRow view;
    view.m_pgKinds = &kinds;
    std::optional<DbError> failure;
    while (PGresult *result = PQgetResult(connection)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_SINGLE_TUPLE && !failure) {
            if (kinds.isEmpty()) {
                for (int i = 0; i < PQnfields(result); ++i)
                    kinds << pgKind(PQftype(result, i));
            }
            view.m_pg = result;
            struct Clear {
                PGresult *result;
                ~Clear() { PQclear(result); }
            } clear{result};
            row(view);
            continue;
        }
        if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE && !failure)
            failure = PgFailure(connection, result, text);
        PQclear(result);
    }
    if (failure)
        throw *failure;
    return true;
}

int NativeRow::columnCount() const
{
    return m_sqlite ? sqlite3_column_count(m_sqlite) : PQnfields(m_pg);
}

NativeRow::Kind NativeRow::kind(int column) const
{
    if (m_sqlite) {
        switch (sqlite3_column_type(m_sqlite, column)) {
        case SQLITE_INTEGER: return Kind::Integer;
        case SQLITE_FLOAT: return Kind::Real;
        case SQLITE_TEXT: return Kind::Text;
        case SQLITE_NULL: return Kind::Null;
        default: return Kind::Other;
        }
    }
    return PQgetisnull(m_pg, 0, column) ? Kind::Null : m_pgKinds->at(column);
}

QByteArrayView NativeRow::pgBytes(int column) const
{
    return QByteArrayView(PQgetvalue(m_pg, 0, column), PQgetlength(m_pg, 0, column));
}

QString NativeRow::text(int column) const
{
    switch (kind(column)) {
    case Kind::Null:
        return {};
    case Kind::Text:
        if (m_sqlite) {
            const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_sqlite, column));
            return QString(text, sqlite3_column_bytes16(m_sqlite, column) / qsizetype(sizeof(QChar)));
        }
        return QString::fromUtf8(pgBytes(column));
    case Kind::Integer:
        return m_sqlite ? QString::number(sqlite3_column_int64(m_sqlite, column)) : QString::fromLatin1(pgBytes(column));
    default:
        return value(column).toString();
    }
}

double NativeRow::figure(int column) const
{
    switch (kind(column)) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
    case Kind::Real:
        if (m_sqlite)
            return sqlite3_column_double(m_sqlite, column);
        return pgBytes(column).toByteArray().toDouble();
    default:
        return value(column).toDouble();
    }
}

qint64 NativeRow::integer(int column) const
{
    switch (kind(column)) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        if (m_sqlite)
            return sqlite3_column_int64(m_sqlite, column);
        return pgBytes(column).toByteArray().toLongLong();
    default:
        return value(column).toLongLong();
    }
}

QVariant NativeRow::value(int column) const
{
    if (m_sqlite)
        return Database::sqliteColumnValue(m_sqlite, column);
    // as Qt's PostgreSQL driver reads its types (decimals as doubles, its default precision); a
    // NULL is a null value of the column's type
    const Oid type = PQftype(m_pg, column);
    const bool null = PQgetisnull(m_pg, 0, column);
    // read from the result's own bytes: a list of a million rows makes no copy of each value first
    const QByteArrayView bytes = null ? QByteArrayView() : pgBytes(column);
    switch (type) {
    case 16: return null ? QVariant(QMetaType::fromType<bool>()) : QVariant(bytes == "t");
    case 20: case 26: return null ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(bytes.toLongLong());
    case 21: case 23: return null ? QVariant(QMetaType::fromType<int>()) : QVariant(bytes.toInt());
    case 700: case 701: case 1700: return null ? QVariant(QMetaType::fromType<double>()) : QVariant(bytes.toDouble());
    case 1082: return null ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    case 1114: case 1184:
        return null ? QVariant(QMetaType::fromType<QDateTime>())
                    : QVariant(QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    case 1083: return null ? QVariant(QMetaType::fromType<QTime>()) : QVariant(QTime::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    case 17: return null ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(QByteArray::fromHex(bytes.toByteArray().mid(2)));   // bytea's hex form
    default: return null ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(bytes));
    }
}

QVariantMap recordToMap(const QSqlRecord &record)
{
    QVariantMap map;
    for (int i = 0; i < record.count(); ++i)
        map.insert(record.fieldName(i).toLower(), record.value(i));
    return map;
}

QList<QVariantMap> Database::rows(const QString &sql, const QVariantList &params) const
{
    QList<QVariantMap> read;
    if (guarded([&] {
            return readNative(sql, params, [&](sqlite3_stmt *statement, const QStringList &names) {
                read.append(sqliteRowMap(statement, names));
                return true;
            });
        }))
        return read;
    Lease lease = guarded([&] { return run(sql, &params, nullptr); });
    QSqlQuery &query = lease.query();
    QList<QVariantMap> result;
    while (query.next())
        result.append(recordToMap(query.record()));
    return result;
}

QVariantMap Database::row(const QString &sql, const QVariantList &params) const
{
    QVariantMap first;
    if (guarded([&] {
            return readNative(sql, params, [&](sqlite3_stmt *statement, const QStringList &names) {
                first = sqliteRowMap(statement, names);
                return false;
            });
        }))
        return first;
    Lease lease = guarded([&] { return run(sql, &params, nullptr); });
    QSqlQuery &query = lease.query();
    if (query.next())
        return recordToMap(query.record());
    return {};
}

void Database::execRaw(const QString &sql) const
{
    guarded([&] {
        Impl &d = impl(sql);
        if (d.recorded)
            d.recorded->append({sql, {}, {}, true, Sent::Text});
        beforePrepare(sql);
        QSqlQuery query(d.db);
        if (!query.exec(sql))
            throw engineFailure(d.db, query.lastError(), sql);
        ran(sql);
    });
}

void Database::recordStatements(QList<Recorded> *into) const
{
    impl().recorded = into;
}

QStringList Database::cachedStatements() const
{
    return m_impl ? m_impl->statements.keys() : QStringList();
}

void Database::dropCachedStatements() const
{
    if (m_impl)
        m_impl->statements.clear();
}

QStringList Database::tables() const
{
    QStringList result;
    if (engine() == Engine::SQLite) {
        QSqlQuery q = exec(QStringLiteral("select name from sqlite_master where type in ('table','view') and name not like 'sqlite_%'"));
        while (q.next())
            result << q.value(0).toString().toLower();
    } else {
        // the catalog itself: the information_schema views cost the server some milliseconds a call
        QVariantList params;
        const QString schema = schemaIs(QStringLiteral("n.nspname"), params);
        QSqlQuery q = exec(QStringLiteral("select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                          "where %1 and c.relkind in ('r','v','p','f')").arg(schema), params);
        while (q.next())
            result << q.value(0).toString().toLower();
    }
    return result;
}

bool Database::tableExists(const QString &table) const
{
    if (engine() == Engine::SQLite)
        return scalar(QStringLiteral("select count(*) from sqlite_master where type in ('table','view') and lower(name) = lower(?)"),
                      {table}).toInt() > 0;
    QVariantList params{table};
    const QString schema = schemaIs(QStringLiteral("n.nspname"), params);
    return scalar(QStringLiteral("select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                 "where c.relname = lower(?) and c.relkind in ('r','v','p','f') and %1").arg(schema),
                  params).toInt() > 0;
}

QStringList Database::columns(const QString &table) const
{
    QStringList result;
    if (engine() == Engine::SQLite) {
        QSqlQuery q = exec(QStringLiteral("select name from pragma_table_info(?)"), {table.toLower()});
        while (q.next())
            result << q.value(0).toString().toLower();
        if (result.isEmpty()) {
            // pragma_table_info matches the stored name exactly; retry with the stored spelling.
            const QVariant stored = scalar(QStringLiteral("select name from sqlite_master where type in ('table','view') and lower(name) = lower(?)"), {table});
            if (stored.isValid() && stored.toString() != table.toLower()) {
                QSqlQuery q2 = exec(QStringLiteral("select name from pragma_table_info(?)"), {stored.toString()});
                while (q2.next())
                    result << q2.value(0).toString().toLower();
            }
        }
    } else {
        QVariantList params{table};
        const QString schema = schemaIs(QStringLiteral("n.nspname"), params);
        QSqlQuery q = exec(QStringLiteral("select a.attname from pg_attribute a join pg_class c on c.oid = a.attrelid "
                                          "join pg_namespace n on n.oid = c.relnamespace "
                                          "where c.relname = lower(?) and %1 and c.relkind in ('r','v','p','f') "
                                          "and a.attnum > 0 and not a.attisdropped order by a.attnum").arg(schema),
                           params);
        while (q.next())
            result << q.value(0).toString().toLower();
    }
    return result;
}

bool Database::fieldExists(const QString &table, const QString &column) const
{
    return columns(table).contains(column.toLower());
}

void Database::begin(TransactionStart start) const
{
    if (!m_impl)
        throw DbError(QStringLiteral("数据库未连接"));
    if (m_impl->depth == 0) {
        guarded([&] {
            m_impl->schemaCheckedInTransaction = false;
            if (start == TransactionStart::Writing && engine() == Engine::SQLite) {
                // Qt's driver ends it with its own COMMIT or ROLLBACK, as a transaction it began
                runSetUp(m_impl->db, QStringLiteral("BEGIN IMMEDIATE"));
                return;
            }
            if (!m_impl->db.transaction())
                throw engineFailure(m_impl->db, m_impl->db.lastError(), QStringLiteral("BEGIN"));
        });
    } else {
        execRaw(QStringLiteral("SAVEPOINT sp%1").arg(m_impl->depth));
    }
    ++m_impl->depth;
}

void Database::commit() const
{
    if (!m_impl || m_impl->depth == 0)
        throw DbError(QStringLiteral("没有进行中的事务"));
    settleOpenWork();
    Impl &d = *m_impl;
    if (d.failure) {
        // nothing of failed work is committed: it ends as its rollback would end it
        const DbError failure = *d.failure;
        rollback();
        throw failure;
    }
    --d.depth;
    if (d.depth == 0) {
        const bool schemaChanged = d.schemaChangedInTransaction;
        std::optional<DbError> failure;
        if (d.lost || connectionBroken()) {
            failure = DbError(connectionLostText(), QStringLiteral("COMMIT"), DbError::Cause::Connection);
        } else if (!d.db.commit()) {
            const DbError error = engineFailure(d.db, d.db.lastError(), QStringLiteral("COMMIT"));
            if (endsTheSession(error) || connectionBroken()) {
                d.lost = d.owned;
                failure = DbError(failureText(connectionLostText(), error.detail()), QStringLiteral("COMMIT"), DbError::Cause::Connection);
            } else {
                failure = error;
                d.db.rollback();
            }
        }
        if (failure) {
            if (schemaChanged)
                d.statements.clear();
            transactionEnded();
            throw *failure;
        }
        transactionEnded();
    } else {
        execRaw(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(d.depth));
    }
}

void Database::rollback() const
{
    if (!m_impl || m_impl->depth == 0)
        return;
    settleOpenWork();
    Impl &d = *m_impl;
    --d.depth;
    if (d.depth == 0) {
        // (a lost connection took its transaction along; SQLite refuses, harmlessly, the rollback of
        // a transaction it gave up by itself)
        if (!d.lost && !connectionBroken())
            d.db.rollback();
    } else if (!d.dropped) {
        try {
            rollbackTo(d.depth);
            d.failure.reset();   // its savepoint came before the failure: the work may go on
        } catch (const DbError &e) {
            // The savepoint is gone with the transaction (SQLite gave it up, the connection went):
            // nothing of the transaction can be kept, and nothing more may run in it.
            if (!d.failure)
                d.failure = e.cause() == DbError::Cause::Connection
                                ? e
                                : DbError(failureText(transactionAbandonedText(), e.detail().isEmpty() ? e.message() : e.detail()),
                                          e.sql(), DbError::Cause::Storage);
            d.dropped = true;
        }
    }
    // Statements prepared against a schema change that was just undone would fail on PostgreSQL.
    if (d.schemaChangedInTransaction)
        d.statements.clear();
    if (d.depth == 0)
        transactionEnded();
}

Transaction::Transaction(const Database &db, TransactionStart start) : m_db(db)
{
    m_db.begin(start);
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    m_db.commit();
}

}  // namespace quorin::db
