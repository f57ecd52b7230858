#include "core/db/Database.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

namespace quorin::db {

DbError::DbError(const QString &message, const QString &sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql) {}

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

Database::Impl::~Impl()
{
    if (!owned)
        return;
    const QString name = db.connectionName();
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

QString describe(const QSqlError &error)
{
    QString text = error.driverText();
    const QString dbText = error.databaseText();
    if (!dbText.isEmpty() && dbText != text)
        text = text.isEmpty() ? dbText : text + QStringLiteral(": ") + dbText;
    return text.isEmpty() ? error.text() : text;
}
}  // namespace

Database Database::open(const ConnectionConfig &config, const QString &connectionName)
{
    const QString name = connectionName.isEmpty() ? uniqueConnectionName() : connectionName;
    auto impl = std::make_shared<Impl>();
    impl->config = config;
    impl->dialect = Dialect(config.engine);
    if (config.engine == Engine::SQLite) {
        impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        impl->db.setDatabaseName(config.database);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        if (!config.options.isEmpty())
            options += QLatin1Char(';') + config.options;
        impl->db.setConnectOptions(options);
    } else {
        impl->db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        impl->db.setDatabaseName(config.database);
        if (!config.host.isEmpty())
            impl->db.setHostName(config.host);
        if (config.port > 0)
            impl->db.setPort(config.port);
        if (!config.user.isEmpty())
            impl->db.setUserName(config.user);
        QString options = QStringLiteral("connect_timeout=10");
        if (!config.options.isEmpty())
            options += QLatin1Char(';') + config.options;
        impl->db.setConnectOptions(options);
    }
    if (!impl->db.open()) {
        const QString text = describe(impl->db.lastError());
        throw DbError(text.isEmpty() ? QStringLiteral("无法打开数据库 %1").arg(config.database) : text);
    }
    Database database;
    database.m_impl = impl;
    if (config.engine == Engine::SQLite) {
        QVariant handle = impl->db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            registerSqliteFunctions(*static_cast<void *const *>(handle.constData()));
        database.execRaw(QStringLiteral("PRAGMA foreign_keys = OFF"));
    } else {
        database.execRaw(QStringLiteral("SET client_min_messages TO warning"));
        if (!config.schema.isEmpty()) {
            if (!Dialect::isPlainIdentifier(config.schema))
                throw DbError(QStringLiteral("模式名不合法：%1").arg(config.schema));
            database.execRaw(QStringLiteral("SET search_path TO %1").arg(config.schema));
        }
    }
    return database;
}

Database Database::wrap(const QSqlDatabase &db)
{
    auto impl = std::make_shared<Impl>();
    impl->db = db;
    impl->owned = false;
    const bool pg = db.driverName() == QLatin1String("QPSQL");
    impl->config.engine = pg ? Engine::PostgreSQL : Engine::SQLite;
    impl->config.database = db.databaseName();
    impl->dialect = Dialect(impl->config.engine);
    Database database;
    database.m_impl = impl;
    return database;
}

void Database::close()
{
    m_impl.reset();
}

QSqlQuery Database::prepare(const QString &sql) const
{
    if (!m_impl)
        throw DbError(QStringLiteral("数据库未连接"), sql);
    QSqlQuery query(m_impl->db);
    query.setForwardOnly(true);
    const QString text = m_impl->dialect.translate(sql);
    if (!query.prepare(text))
        throw DbError(describe(query.lastError()), text);
    return query;
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &params) const
{
    if (params.isEmpty()) {
        // Without values there is nothing to bind; PostgreSQL cannot prepare every statement (DDL).
        if (!m_impl)
            throw DbError(QStringLiteral("数据库未连接"), sql);
        QSqlQuery query(m_impl->db);
        query.setForwardOnly(true);
        const QString text = m_impl->dialect.translate(sql);
        if (!query.exec(text))
            throw DbError(describe(query.lastError()), text);
        return query;
    }
    QSqlQuery query = prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec())
        throw DbError(describe(query.lastError()), query.lastQuery());
    return query;
}

QSqlQuery Database::exec(const QString &sql, const QVariantMap &named) const
{
    QSqlQuery query = prepare(sql);
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QString key = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        query.bindValue(key, it.value());
    }
    if (!query.exec())
        throw DbError(describe(query.lastError()), query.lastQuery());
    return query;
}

int Database::execute(const QString &sql, const QVariantList &params) const
{
    return exec(sql, params).numRowsAffected();
}

int Database::execute(const QString &sql, const QVariantMap &named) const
{
    return exec(sql, named).numRowsAffected();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery query = exec(sql, params);
    if (query.next())
        return query.value(0);
    return {};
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
    QSqlQuery query = exec(sql, params);
    QList<QVariantMap> result;
    while (query.next())
        result.append(recordToMap(query.record()));
    return result;
}

QVariantMap Database::row(const QString &sql, const QVariantList &params) const
{
    QSqlQuery query = exec(sql, params);
    if (query.next())
        return recordToMap(query.record());
    return {};
}

void Database::execRaw(const QString &sql) const
{
    if (!m_impl)
        throw DbError(QStringLiteral("数据库未连接"), sql);
    QSqlQuery query(m_impl->db);
    if (!query.exec(sql))
        throw DbError(describe(query.lastError()), sql);
}

QStringList Database::tables() const
{
    QStringList result;
    if (engine() == Engine::SQLite) {
        QSqlQuery q = exec(QStringLiteral("select name from sqlite_master where type in ('table','view') and name not like 'sqlite_%'"));
        while (q.next())
            result << q.value(0).toString().toLower();
    } else {
        QSqlQuery q = exec(QStringLiteral("select table_name from information_schema.tables where table_schema = current_schema()"));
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
    return scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema() and table_name = lower(?)"),
                  {table}).toInt() > 0;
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
        QSqlQuery q = exec(QStringLiteral("select column_name from information_schema.columns where table_schema = current_schema() "
                                          "and table_name = lower(?) order by ordinal_position"),
                           {table});
        while (q.next())
            result << q.value(0).toString().toLower();
    }
    return result;
}

bool Database::fieldExists(const QString &table, const QString &column) const
{
    return columns(table).contains(column.toLower());
}

void Database::begin() const
{
    if (!m_impl)
        throw DbError(QStringLiteral("数据库未连接"));
    if (m_impl->depth == 0) {
        if (!m_impl->db.transaction())
            throw DbError(describe(m_impl->db.lastError()), QStringLiteral("BEGIN"));
    } else {
        execRaw(QStringLiteral("SAVEPOINT sp%1").arg(m_impl->depth));
    }
    ++m_impl->depth;
}

void Database::commit() const
{
    if (!m_impl || m_impl->depth == 0)
        throw DbError(QStringLiteral("没有进行中的事务"));
    --m_impl->depth;
    if (m_impl->depth == 0) {
        if (!m_impl->db.commit()) {
            const QString text = describe(m_impl->db.lastError());
            m_impl->db.rollback();
            throw DbError(text, QStringLiteral("COMMIT"));
        }
    } else {
        execRaw(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_impl->depth));
    }
}

void Database::rollback() const
{
    if (!m_impl || m_impl->depth == 0)
        return;
    --m_impl->depth;
    if (m_impl->depth == 0) {
        m_impl->db.rollback();
    } else {
        try {
            execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_impl->depth));
            execRaw(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_impl->depth));
        } catch (const DbError &) {
        }
    }
}

Transaction::Transaction(const Database &db) : m_db(db)
{
    m_db.begin();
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
